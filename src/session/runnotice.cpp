#include "session/runnotice.h"

#include "notify/notifier.h"

namespace kelvorn::session {

QList<notify::WatchHit> RunWatchHits(GuildSession&, const RunReport&) {
    return {};
}

void AnnounceRun(GuildSession& session, RunReport& report, bool guarded) {
    core::GuildStore* store = session.store();
    if (report.failed || guarded || !store)
        return;
    const notify::NoticeResult result =
        notify::AnnounceRun(session.state(), *store, report.run,
                            RunWatchHits(session, report), session.noticeLimits());
    report.notice = result.line;
    session.setNoticeLine(result.line);
}

} // namespace kelvorn::session
