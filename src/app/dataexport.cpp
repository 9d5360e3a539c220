// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/dataexport.h"

#include "export/memberdata.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cstdio>

namespace kelvorn::app {
namespace {

// simplified() folds line breaks and runs of white space into single spaces, so each message stays
// one line on standard error, in the local 8-bit encoding.
void printLine(const QString& text) {
    std::fprintf(stderr, "%s\n", text.simplified().toLocal8Bit().constData());
}

} // namespace

int RunDataExport(session::GuildSession& session, const QString& csvPath, const QString& jsonPath) {
    core::GuildState& state = session.state();
    // Without a chosen guild or an open store, the function returns before any file is touched.
    if (state.guildName().isEmpty() || !session.store()) {
        printLine(QCoreApplication::translate(
            "DataExport",
            "Es ist keine Gilde gewählt; es wurden keine Daten gespeichert. Starten Sie "
            "Kelvorn einmal mit Fenster und wählen Sie eine Gilde."));
        return ExitFailed;
    }
    // The failure goes to standard error here, not into a message box.
    const exporter::ExportOptions options = exporter::ReadExportOptions(state);
    // Each requested file is tried even after another fails; one failure makes the status
    // ExitFailed. With both paths empty, nothing is written and the result is ExitOk.
    int status = ExitOk;
    const struct {
        QString path;
        exporter::DataFormat format;
    } files[] = {{csvPath, exporter::DataFormat::Csv}, {jsonPath, exporter::DataFormat::Json}};
    for (const auto& file : files) {
        if (file.path.isEmpty())
            continue;
        const exporter::PageWriteResult result = exporter::WriteMemberData(
            state, session.store(), options, file.format, QFileInfo(file.path).absoluteFilePath());
        if (!result.ok) {
            printLine(result.error);
            status = ExitFailed;
        }
    }
    return status;
}

} // namespace kelvorn::app
