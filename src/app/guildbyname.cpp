// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/guildbyname.h"

#include "app/exitstatus.h"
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
}

int ChooseGuildFromCommandLine(session::GuildSession& session, const CommandLine& line) {
    const session::GuildChoiceReport report =
        session::ChooseGuildByName(session, line.server, line.realm, line.guild);
    if (!report.failed)
        return ExitOk;
    for (const QString& message : report.messages)
        std::fprintf(stderr, "%s\n", message.simplified().toLocal8Bit().constData());
    // The lists fetched for the choice leave nothing behind.
    session.rosterRequests().deleteLocalCopies();
    return ExitUsage;
}

} // namespace kelvorn::app
