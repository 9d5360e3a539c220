// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "session/guildsession.h"

namespace kelvorn::session {

// Seconds without news after which a roster download fails: the environment
// variable KELVORN_TIMEOUT, else Settings/TimeOut of the program settings
// file, else 30. A value that is no whole number above 0 is not taken.
int DownloadTimeOutSeconds(const core::GuildState& state);

// Sets the session's downloader to that time-out.
void ApplyDownloadTimeOut(GuildSession& session);

} // namespace kelvorn::session
