#include "app/unattended.h"

#include "session/runlog.h"

#include <cstdio>

namespace kelvorn::app {

int FinishUnattendedRun(const core::GuildState& state, const session::MacroReport& report,
                        const QStringList& printedLines) {
    QStringList errors = printedLines;
    for (const QString& message : report.messages) {
        if (errors.contains(message.simplified()))
            continue;
        std::fprintf(stderr, "%s\n", message.simplified().toLocal8Bit().constData());
        errors << message.simplified();
    }
    if (report.failed && errors.isEmpty()) {
        const QString line = QStringLiteral("Der automatische Lauf ist fehlgeschlagen.");
        std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
        errors << line;
    }
    // Warnings are heard like errors but leave the status as it is.
    QStringList warnings;
    for (const QString& warning : report.warnings) {
        std::fprintf(stderr, "%s\n", warning.simplified().toLocal8Bit().constData());
        warnings << warning.simplified();
    }
    const QString summary = session::MacroSummaryLine(state, report);
    std::fprintf(stdout, "%s\n", summary.toLocal8Bit().constData());
    std::fflush(stdout);
    if (!session::AppendRunLog(state, errors + warnings + QStringList{summary}))
        std::fprintf(stderr, "%s\n",
                     QStringLiteral("Das Protokoll %1 konnte nicht geschrieben werden.")
                         .arg(session::RunLogPath(state))
                         .toLocal8Bit()
                         .constData());
    return report.failed || !errors.isEmpty() ? ExitFailed : ExitOk;
}

} // namespace kelvorn::app
