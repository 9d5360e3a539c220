// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/commandline.h"

#include "session/guildsession.h"

namespace kelvorn::app {

// The session's roster service address (--herald, KELVORN_HERALD, the
// program settings) and download time-out, as the command line sets them.
void ConfigureSession(session::GuildSession& session, const CommandLine& line);

// --server/--realm/--guild: chooses the guild by its names and stores it at
// once in the program settings file. ExitOk when chosen; otherwise every
// message is one German line on standard error, the lists fetched for the
// choice are removed, no file is changed, and the status is ExitUsage.
int ChooseGuildFromCommandLine(session::GuildSession& session, const CommandLine& line);

} // namespace kelvorn::app
