// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "session/guildsession.h"

namespace kelvorn::app {

// Ends the session, which stores the chosen guild; a store that failed is
// told as the command line tells its messages, unless the run is silent.
void EndSession(session::GuildSession& session);

} // namespace kelvorn::app
