// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/guildbyname.h"

#include "app/exitstatus.h"
#include "core/messages.h"
#include "core/settings.h"
#include "session/downloadtimeout.h"
#include "session/guildchoice.h"

#include <cstdio>

namespace kelvorn::app {

void ConfigureSession(session::GuildSession& session, const CommandLine& line) {
    core::GuildState& state = session.state();
    state.setHeraldURL(
        core::resolveHeraldURL(line.herald, core::programSettingsPath(state)));
    session::ApplyDownloadTimeOut(session);
    // A failure met outside a report goes through the installed dialogs (a
    // line on standard error without a window), none while silent; a window
    // over the session brings its own.
    session.setFailureNotice([&state](const QString& message) {
        if (!state.silentMode())
            core::showWarning(message);
    });
}

int ChooseGuildFromCommandLine(session::GuildSession& session, const CommandLine& line) {
    // Every failure of the choice is in its report, printed below; nothing
    // else tells of it meanwhile.
    core::GuildState& state = session.state();
    const bool wasSilent = state.silentMode();
    state.setSilentMode(true);
    const session::GuildChoiceReport report =
        session::ChooseGuildByName(session, line.server, line.realm, line.guild);
    state.setSilentMode(wasSilent);
    if (!report.failed)
        return ExitOk;
    for (const QString& message : report.messages)
        std::fprintf(stderr, "%s\n", message.simplified().toLocal8Bit().constData());
    // The lists fetched for the choice leave nothing behind.
    session.rosterRequests().deleteLocalCopies();
    return ExitUsage;
}

} // namespace kelvorn::app
