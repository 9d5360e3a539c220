// SPDX-License-Identifier: GPL-3.0-or-later
// `kelvorn`: does what needs no window itself and hands the rest to the
// window program. It links no window library, so the unattended run and the
// other window-free commands start without loading (and binding) them.
#include "app/commandline.h"
#include "app/windowfree.h"
#include "app/windowprogram.h"

#include <QStringList>

#include <optional>

using namespace kelvorn;

int main(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const app::CommandLine line = app::parseCommandLine(arguments);
    const QString version = QStringLiteral(KELVORN_VERSION);
    if (const std::optional<int> status =
            app::AnswerWithoutWork(argc, argv, arguments, line, version))
        return *status;
    if (app::RunsWithoutWindow(line, app::DisplayPresent()))
        return app::RunWindowFree(argc, argv, line, version);
    return app::HandOverToWindowProgram(argc, argv, line, KELVORN_WINDOW_PROGRAM_FROM_BIN);
}
