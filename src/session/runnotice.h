// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "notify/digest.h"
#include "session/guildsession.h"

#include <QList>

namespace kelvorn::session {

// The watch-list hits of a run (marked players taken over or restored by
// it), told with its notice.
QList<notify::WatchHit> RunWatchHits(GuildSession& session, const RunReport& report);

// After an update or import run: the guild's notice of what the run recorded
// (with any kept from before), unless the run failed or the guard against a
// broken roster tripped. A failed delivery sets the report's notice and the
// session's notice line; nothing else of the report changes.
void AnnounceRun(GuildSession& session, RunReport& report, bool guarded);

} // namespace kelvorn::session
