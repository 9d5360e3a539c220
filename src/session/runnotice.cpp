// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/runnotice.h"

#include "core/guildstore.h"
#include "notify/notifier.h"

namespace kelvorn::session {

// Without a store, or with no recorded run (a run number of 0 or less), the list stays empty.
// Otherwise each hit of that run is copied into the notify form.
QList<notify::WatchHit> RunWatchHits(GuildSession& session, const RunReport& report) {
    core::GuildStore* store = session.store();
    QList<notify::WatchHit> hits;
    if (!store || report.run <= 0)
        return hits;
    for (const core::WatchHit& hit : store->watchHitsOfRun(report.run))
        hits << notify::WatchHit{hit.character, hit.player, hit.reason};
    return hits;
}

void AnnounceRun(GuildSession& session, RunReport& report, bool guarded) {
    core::GuildStore* store = session.store();
    // A failed run, a tripped guard or a missing store sends no notice and leaves the report
    // unchanged.
    if (report.failed || guarded || !store)
        return;
    const notify::NoticeResult result = notify::AnnounceRun(
        session.state(), *store, report.run, RunWatchHits(session, report), session.noticeLimits());
    // The result's line goes to both the report and the session, so later callers read the same
    // text.
    report.notice = result.line;
    session.setNoticeLine(result.line);
}

} // namespace kelvorn::session
