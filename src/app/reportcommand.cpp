// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/reportcommand.h"

#include "session/officerreports.h"

#include <QCoreApplication>
#include <cstdio>

namespace kelvorn::app {

int RunOfficerReport(session::GuildSession& session, const QString& word) {
    session::OfficerReport report;
    // A word the report list does not know ends the command at once with ExitUsage, before the
    // database is touched.
    if (!session::OfficerReportFromWord(word, &report))
        return ExitUsage;
    core::GuildState& state = session.state();
    // An unopenable database is reported here, not in a message box.
    const bool wasSilent = state.silentMode();
    // Silence covers only the opening of the store. The earlier mode comes back right after, so
    // the report itself runs as the caller set it.
    state.setSilentMode(true);
    // Without a guild name the store is not asked for at all, so a null store stands for either
    // case.
    core::GuildStore* store = state.guildName().isEmpty() ? nullptr : session.store();
    state.setSilentMode(wasSilent);
    if (!store) {
        std::fputs(QCoreApplication::translate(
                       "Report",
                       "Es ist keine Gilde gewählt oder ihre Datenbank lässt sich nicht "
                       "öffnen; es gibt keine Liste. Starten Sie Kelvorn einmal mit Fenster und "
                       "wählen Sie eine Gilde.\n")
                       .toLocal8Bit()
                       .constData(),
                   stderr);
        return ExitFailed;
    }
    // The run's moment is passed in, so the list reckons from the session's run time.
    const QString text =
        session::OfficerReportText(report, state, *store, session.runMoment());
    std::fputs(text.toLocal8Bit().constData(), stdout);
    std::fflush(stdout);
    return ExitOk;
}

} // namespace kelvorn::app
