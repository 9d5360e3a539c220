// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/windowprogram.h"

#include "app/exitstatus.h"
#include "app/programlanguage.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace kelvorn::app {
namespace {

// The name looked for beside this program, and the name shown in the failure line when no
// executable program was found.
const QString kWindowProgram = QStringLiteral("kelvorn-window");

} // namespace

QByteArray WindowProgramTunables(const QByteArray& current) {
    static const QByteArray hugePages = QByteArrayLiteral("glibc.malloc.hugetlb=1");
    // No tunables set, or only blanks: the huge-page tunable alone, e.g. "" gives
    // "glibc.malloc.hugetlb=1".
    if (current.trimmed().isEmpty())
        return hugePages;
    // Tunables are separated by colons; any hugetlb setting the caller made, whatever its value,
    // leaves the text unchanged.
    for (const QByteArray& tunable : current.split(':'))
        if (tunable.startsWith("glibc.malloc.hugetlb="))
            return current;
    // E.g. "glibc.malloc.arena_max=2" becomes "glibc.malloc.arena_max=2:glibc.malloc.hugetlb=1".
    return current + ':' + hugePages;
}

int HandOverToWindowProgram(int& argc, char** argv, const CommandLine& line, const char* fromBin) {
    // The folder of the running executable, read through /proc/self/exe with links resolved.
    const QString folder =
        QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath()).path();
    QString program;
    // The installed place is tried first, cleaned so that ".." parts of `fromBin` collapse; the
    // first executable candidate wins.
    for (const QString& candidate :
         {QDir::cleanPath(folder + QLatin1Char('/') + QString::fromUtf8(fromBin)),
          folder + QLatin1Char('/') + kWindowProgram}) {
        if (QFileInfo(candidate).isExecutable()) {
            program = candidate;
            break;
        }
    }
    // The arguments go over unchanged, the program's name among them: the
    // window system names the windows' class after it.
    int error = ENOENT;
    if (!program.isEmpty()) {
        // Set before execv so the new process image starts with it; execv passes on this
        // environment.
        qputenv("GLIBC_TUNABLES", WindowProgramTunables(qgetenv("GLIBC_TUNABLES")));
        ::execv(QFile::encodeName(program).constData(), argv);
        // execv returns only when it failed; on success nothing below runs.
        error = errno;
    }
    // An application object is made only on this failure path, for the translated message.
    QCoreApplication application(argc, argv);
    InstallProgramLanguage(application, line);
    std::fprintf(stderr, "%s\n",
                 QCoreApplication::translate(
                     "CommandLine", "Das Programm für die Fenster (%1) konnte nicht gestartet "
                                    "werden: %2")
                     .arg(program.isEmpty() ? kWindowProgram : QDir::toNativeSeparators(program),
                          QString::fromLocal8Bit(std::strerror(error)))
                     .toLocal8Bit()
                     .constData());
    return ExitFailed;
}

} // namespace kelvorn::app
