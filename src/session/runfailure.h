// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "session/guildsession.h"

namespace kelvorn::session {

// A database step of a run failed: one German message recorded in the
// report, which is marked failed, and told through the session's notice.
void ReportDatabaseFailure(GuildSession& session, RunReport& report);

} // namespace kelvorn::session
