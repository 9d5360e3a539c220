// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/unattended.h"

#include "session/runlog.h"

#include <QCoreApplication>

#include <cstdio>

namespace kelvorn::app {
namespace {

void printError(const QString& line) {
    std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
}

} // namespace

int FinishUnattendedRun(const core::GuildState& state, const session::MacroReport& report,
                        const QStringList& printedLines, bool quiet) {
    QStringList errors = printedLines;
    for (const QString& message : report.messages) {
        if (errors.contains(message.simplified()))
            continue;
        printError(message.simplified());
        errors << message.simplified();
    }
    if (report.failed && errors.isEmpty()) {
        const QString line =
            QCoreApplication::translate("Unattended", "Der automatische Lauf ist fehlgeschlagen.");
        printError(line);
        errors << line;
    }
    // Warnings are heard like errors but leave the status as it is.
    QStringList warnings;
    for (const QString& warning : report.warnings) {
        printError(warning.simplified());
        warnings << warning.simplified();
    }
    // A notice that could not be delivered is told, but fails nothing.
    QStringList notices;
    if (!report.import.notice.isEmpty()) {
        notices << report.import.notice.simplified();
        printError(notices.last());
    }
    const bool runFailed = report.failed || !errors.isEmpty();
    const QString summary = session::MacroSummaryLine(state, report);
    // A run whose log is lost has not done all it should.
    const bool logged =
        session::AppendRunLog(state, errors + warnings + notices + QStringList{summary});
    if (!logged)
        printError(QCoreApplication::translate("Unattended",
                                               "Das Protokoll %1 konnte nicht geschrieben werden.")
                       .arg(session::RunLogPath(state)));
    const int status = runFailed || !logged ? ExitFailed : ExitOk;
    if (!quiet || status != ExitOk) {
        std::fprintf(stdout, "%s\n", summary.toLocal8Bit().constData());
        std::fflush(stdout);
    }
    return status;
}

int RunUnattended(session::GuildSession& session, const StandardErrorDialogs& dialogs,
                  bool quiet) {
    const core::GuildState& state = session.state();
    if (state.guildName().isEmpty() || state.guildURL().isEmpty()) {
        // No guild to run for, and no window to choose one in.
        printError(QCoreApplication::translate(
            "Unattended",
            "Es ist keine Gilde gewählt; der automatische Lauf endet. Starten Sie Kelvorn "
            "einmal mit Fenster und wählen Sie eine Gilde."));
        return ExitFailed;
    }
    // The database is opened before the run is silent, so one that cannot
    // be opened is told as at any other start; then nothing tells of a
    // failure but the run's report, printed below.
    session.store();
    core::GuildState& silentState = session.state();
    silentState.setSilentMode(true);
    const session::MacroReport report = session::RunMacro(session, true);
    silentState.setSilentMode(false);
    return FinishUnattendedRun(state, report, dialogs.lines(), quiet);
}

} // namespace kelvorn::app
