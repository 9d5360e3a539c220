// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/guildmovecommand.h"

#include "core/officer.h"
#include "core/pgconnection.h"
#include "core/pgguildmove.h"

#include <QCoreApplication>

#include <cstdio>

namespace kelvorn::app {

// Moves the guild under the current officer's name; moveGuildToServer returns a failure text, and
// an empty one means the move went through.
int RunGuildMove(session::GuildSession& session, const QString& connectionLine) {
    const core::GuildState& state = session.state();
    const QString failure =
        core::moveGuildToServer(state, connectionLine, core::OfficerName(state));
    // Any failure text is printed as it stands, with a line break added, and is the whole report
    // of the failed move.
    if (!failure.isEmpty()) {
        std::fputs((failure + QLatin1Char('\n')).toLocal8Bit().constData(), stderr);
        return ExitFailed;
    }
    std::fputs((QCoreApplication::translate("GuildMove",
                                            "Die Gilde %1 liegt jetzt auf dem Datenbankserver %2.")
                    .arg(state.guildName(), core::pgServerLabel(connectionLine)) +
                QLatin1Char('\n'))
                   .toLocal8Bit()
                   .constData(),
               stdout);
    // The line is flushed at once rather than left in the buffer until the program ends.
    std::fflush(stdout);
    return ExitOk;
}

} // namespace kelvorn::app
