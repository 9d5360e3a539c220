// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/importrun.h"

#include "core/commandwords.h"
#include "core/guildstore.h"
#include "core/history.h"
#include "core/settings.h"
#include "core/textcompare.h"
#include "roster/characterimport.h"
#include "session/guildroster.h"
#include "session/leaverguard.h"
#include "session/runfailure.h"
#include "session/runnotice.h"

#include <QCollator>
#include <QDateTime>

#include <algorithm>
#include <set>
#include <vector>

namespace kelvorn::session {
using namespace core;

namespace {

// Names compared as the store compares them, without asking the store once
// per roster name: the given ones sorted once, the few added during the
// import beside them.
class NameSet final {
public:
    explicit NameSet(const QStringList& names) {
        m_sorted.reserve(size_t(names.size()));
        for (const QString& name : names)
            m_sorted.push_back(textCollator().sortKey(name));
        std::sort(m_sorted.begin(), m_sorted.end(), Less());
    }
    bool contains(const QString& name) const {
        const QCollatorSortKey key = textCollator().sortKey(name);
        return std::binary_search(m_sorted.begin(), m_sorted.end(), key, Less()) ||
               m_added.count(key) > 0;
    }
    void insert(const QString& name) { m_added.insert(textCollator().sortKey(name)); }

private:
    struct Less {
        bool operator()(const QCollatorSortKey& a, const QCollatorSortKey& b) const {
            return a.compare(b) < 0;
        }
    };
    std::vector<QCollatorSortKey> m_sorted;
    std::set<QCollatorSortKey, Less> m_added;
};

QStringList formerNames(GuildStore& store) {
    QStringList names;
    for (const FormerMember& former : store.formerMembers())
        names << former.name;
    return names;
}

// A returning former member comes back with its record; anyone else is new.
bool takeOver(GuildStore& store, const QString& name, const NameSet& formers,
              const HistoryContext& history) {
    const qint64 former =
        history.enabled && formers.contains(name) ? store.newestFormerId(name) : 0;
    if (former > 0)
        return store.restoreFormer(former, kByImport, history).result == RestoreResult::Restored;
    return store.addMember(name) &&
           (!history.enabled || store.recordEvent({name, history.momentOrNow(), HistoryKind::Joined,
                                                   QString(), kByImport},
                                                  history.run));
}

// Takes the candidates not stored yet (by first word, any letter case; of two
// characters with one first name only the first) into the store, in the
// caller's transaction. A write that fails stops the import and sets failed.
QStringList importCandidates(GuildStore& store, const QStringList& candidates,
                             const HistoryContext& history, bool& failed) {
    QStringList imported;
    NameSet stored(store.memberNames());
    const NameSet formers(history.enabled ? formerNames(store) : QStringList());
    for (const QString& fullName : candidates) {
        const QString name = fullName.section(QLatin1Char(' '), 0, 0);
        if (stored.contains(name))
            continue;
        if (!takeOver(store, name, formers, history)) {
            failed = true;
            break;
        }
        stored.insert(name);
        imported << fullName;
    }
    return imported;
}

} // namespace

ImportReport RunImport(GuildSession& session, bool all, DepartureDecisions* decisions) {
    if (!session.store()) {
        ImportReport report;
        report.failed = true;
        return report;
    }
    const GuildRosterFetch fetch = FetchGuildRoster(session);
    if (fetch.failed()) {
        ImportReport report;
        report.failed = true;
        report.messages = fetch.messages;
        return report;
    }
    ImportReport report = ImportFromRoster(session, fetch.text, all, decisions);
    AnnounceRun(session, report, report.update.guarded);
    return report;
}

namespace {

void fail(GuildSession& session, ImportReport& report, const QString& message) {
    report.failed = true;
    report.messages << message;
    session.tell(message);
}

} // namespace

ImportReport ImportFromRoster(GuildSession& session, const QString& rosterText, bool all,
                              DepartureDecisions* decisions) {
    ImportReport report;
    GuildStore* store = session.store();
    if (!store || rosterText.isEmpty()) {
        report.failed = true;
        return report;
    }
    const roster::RosterIndex roster(rosterText);
    // A roster without a single character while the guild has some is
    // broken, as the update run's guard judges it: nothing changes.
    if (roster.characterCount() == 0) {
        int stored = 0;
        for (const Member& member : store->membersInStorageOrder())
            stored += member.name ? 1 : 0;
        if (stored > 0) {
            fail(session, report, BrokenRosterLine(session.state().guildName(), {stored, 0}));
            return report;
        }
    }
    // The facts first: a settings file that cannot take them stops the run
    // before the database changes.
    QString failure;
    if (!WriteGuildInfo(session, rosterText, &failure)) {
        report.failed = true;
        report.messages << failure;
        return report;
    }
    // The import and the update run that follows are one run in the history
    // and one transaction: a run stopped at any point leaves the database as
    // it was before it.
    HistoryContext history;
    history.enabled = session.recordsHistory();
    history.moment = HistoryMoment(session.runMoment());
    const QStringList candidates = roster::ImportCandidates(roster, all);
    StoreTransaction transaction(*store);
    bool failed = !transaction.isActive();
    if (!failed && history.enabled) {
        history.run = store->startRun(history.moment);
        failed = history.run <= 0;
    }
    if (!failed)
        report.imported = importCandidates(*store, candidates, history, failed);
    if (!failed && !report.imported.isEmpty()) {
        failed = !UpdateWithinTransaction(session, *store, roster, history, report.update, decisions);
        report.messages << report.update.messages;
        report.failed = report.update.failed;
    }
    if (!failed && history.run > 0 && session.recordsSnapshots())
        failed = !store->recordRunSnapshot(history.run);
    if (failed || !transaction.commit()) {
        report.imported.clear();
        report.update.updated = 0;
        report.update.removed = 0;
        ReportDatabaseFailure(session, report);
    } else {
        // The import and its update share this run; the notice reads its events.
        report.run = history.run;
        report.update.run = history.run;
    }
    // Marked players are taken over as usual (the roster is the truth); the
    // run says so.
    if (!report.imported.isEmpty()) {
        report.watchHits = store->watchHitsOfRun(history.run);
        for (const WatchHit& hit : std::as_const(report.watchHits))
            report.warnings << WatchWarningLine(hit);
    }
    return report;
}

QString StoredImportCommand(const GuildState& state) {
    const QString stored = ProgramSettings(state).value(ProgramKey::LastImport);
    return stored.isEmpty() ? commands::ImportActive : stored;
}

SettingsWrite RememberImportCommand(const GuildState& state, const QString& command) {
    return ProgramSettings(state).store(ProgramKey::LastImport, command);
}

} // namespace kelvorn::session
