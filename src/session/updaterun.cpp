// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/updaterun.h"

#include "core/commandwords.h"
#include "core/members.h"
#include "core/messages.h"
#include "core/pagetext.h"
#include "core/sharedtexts.h"
#include "roster/characterupdate.h"
#include "roster/guildinfo.h"
#include "roster/rostercharacter.h"
#include "session/guildroster.h"
#include "session/memberchanges.h"
#include "session/runfailure.h"
#include "session/runnotice.h"

#include <QCoreApplication>
#include <QDateTime>
#include <algorithm>
#include <vector>

namespace kelvorn::session {
using namespace core;

namespace {

// A stored row as the run found it before writing, kept for tens of
// thousands of rows at once: texts with a mark for missing ones, and the
// rows' repeated races and classes sharing one copy each.
struct StoredRow {
    enum Missing : quint8 {
        NoName = 1,
        NoLastName = 2,
        NoRace = 4,
        NoClass = 8,
        NoLevel = 16,
        NoRank = 32,
        NoRealmPoints = 64
    };
    qint64 rowId = 0;
    QString name, lastName, race, characterClass;
    qint64 level = 0, rank = 0, realmPoints = 0;
    quint8 missing = 0;

    bool hasName() const { return (missing & NoName) == 0; }
    StoredValues before() const {
        const auto text = [this](const QString& value, Missing flag) {
            return (missing & flag) ? QVariant() : QVariant(value);
        };
        const auto number = [this](qint64 value, Missing flag) {
            return (missing & flag) ? QVariant() : QVariant(qlonglong(value));
        };
        return {text(lastName, NoLastName),  text(race, NoRace),
                text(characterClass, NoClass), number(level, NoLevel),
                number(rank, NoRank),        number(realmPoints, NoRealmPoints)};
    }
};

// The rows as they stand before the run, in the table's own order. The run
// changes the table as it goes, so it does not walk a live cursor.
std::vector<StoredRow> storedRows(GuildStore& store) {
    std::vector<StoredRow> rows;
    rows.reserve(size_t(std::max(store.memberCount(), 0)));
    SharedTexts texts;
    store.forEachMemberInStorageOrder([&](Member&& m) {
        StoredRow row;
        row.rowId = m.key;
        const auto text = [&row](std::optional<QString>& value, QString& into,
                                 StoredRow::Missing flag) {
            if (value)
                into = std::move(*value);
            else
                row.missing |= flag;
        };
        const auto number = [&row](const std::optional<qint64>& value, qint64& into,
                                   StoredRow::Missing flag) {
            if (value)
                into = *value;
            else
                row.missing |= flag;
        };
        text(m.name, row.name, StoredRow::NoName);
        text(m.lastName, row.lastName, StoredRow::NoLastName);
        text(m.race, row.race, StoredRow::NoRace);
        text(m.characterClass, row.characterClass, StoredRow::NoClass);
        row.race = texts.shared(row.race);
        row.characterClass = texts.shared(row.characterClass);
        number(m.level, row.level, StoredRow::NoLevel);
        number(m.rank, row.rank, StoredRow::NoRank);
        number(m.realmPoints, row.realmPoints, StoredRow::NoRealmPoints);
        rows.push_back(std::move(row));
    });
    return rows;
}

QString unlistedQuestion(const QString& name, const QString& lastName, const QString& guild) {
    // One pass over the markers: a name holding "%2" stays as it is.
    return QCoreApplication::translate("UpdateRun",
                                       "%1 wurde nicht in der XML Datei gefunden,\r\ndann ist %2 "
                                       "wohl auch kein Mitglied mehr der Gilde %3.\r\n\r\nSoll "
                                       "ich %2 von der Liste streichen?")
        .arg(TrimBlanks(name + QLatin1Char(' ') + lastName), name, guild);
}

// Yes for a character the roster no longer lists: a main character's alts go
// to a new main character, as the info panel's deletion does (with its own
// question); any other row is removed alone. Either way it becomes a former
// member. True when it was removed.
bool removeCharacter(DepartureDecisions& decisions, GuildStore& store, const StoredRow& row,
                     const HistoryContext& history, bool& failed) {
    const QString& name = row.name;
    if (!AltNames(store, name, false).isEmpty()) {
        const DeletionPlan plan = PlanDeletion(
            store, commands::DeletePrefix + TrimBlanks(name + QLatin1Char(' ') + row.lastName));
        if (!decisions.handOverAlts(plan.question))
            return false;
        failed = !ExecuteDeletion(store, plan, LeftHow::Roster, history);
        return !failed;
    }
    failed = !store.moveRowToFormer(row.rowId, name, LeftHow::Roster, history);
    return !failed;
}

// The listed row's changes with their history rows.
bool writeListed(GuildStore& store, const StoredRow& row, const roster::RosterCharacter& character,
                 const HistoryContext& history) {
    const roster::MemberUpdate update = roster::MemberUpdateFor(character);
    if (history.enabled)
        for (const HistoryEvent& change :
             MemberChanges(row.name, row.before(), update, history.moment))
            if (!store.recordEvent(change, history.run))
                return false;
    return store.updateMember(row.rowId, update);
}

// Whether the run may remove characters: not when the roster looks broken,
// unless the decisions say so (the unattended run's fail it).
bool removalsAllowed(GuildSession& session, DepartureDecisions& decisions, UpdateReport& report) {
    if (!LooksBroken(report.count, MaxLeaverPercent(session.state())))
        return true;
    const QString guild = session.state().guildName();
    const DepartureDecisions::BrokenRoster choice =
        decisions.brokenRoster(BrokenRosterQuestion(guild, report.count));
    if (choice == DepartureDecisions::BrokenRoster::Remove)
        return true;
    report.guarded = true;
    if (choice == DepartureDecisions::BrokenRoster::Fail) {
        report.failed = true;
        report.messages << BrokenRosterLine(guild, report.count);
    }
    return false;
}

} // namespace

bool WriteGuildInfo(GuildSession& session, const QString& roster, QString* failure) {
    return roster::UpdateGuildInfo(session.state(), roster, failure) !=
           roster::GuildInfoResult::WriteFailed;
}

bool UpdateWithinTransaction(GuildSession& session, GuildStore& store,
                             const roster::RosterIndex& roster, const HistoryContext& history,
                             UpdateReport& report, DepartureDecisions* supplied) {
    DepartureDecisions& decisions = supplied ? *supplied : session.departureDecisions();
    // Every row looked up first: the guard judges the roster as a whole.
    // Only where each listed character stands is kept; it is read when its
    // row is written.
    const std::vector<StoredRow> rows = storedRows(store);
    std::vector<qsizetype> listedAt(rows.size(), -1);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (!rows[i].hasName())
            continue;
        const qsizetype start = roster.findCharacter(rows[i].name);
        if (start >= 0 && roster.namesACharacter(start))
            listedAt[i] = start;
        ++report.count.stored;
        report.count.listed += listedAt[i] >= 0 ? 1 : 0;
    }
    const bool mayRemove = removalsAllowed(session, decisions, report);

    bool failed = false;
    for (std::size_t i = 0; i < rows.size() && !failed; ++i) {
        const StoredRow& row = rows[i];
        const bool listed = listedAt[i] >= 0;
        if (row.hasName() && listed) {
            failed = !writeListed(store, row, roster::ReadCharacterAt(roster, listedAt[i]), history);
            report.updated += failed ? 0 : 1;
        } else if (row.hasName() && mayRemove && store.containsKey(row.rowId)) {
            const MessageAnswer choice = decisions.removeDeparted(
                unlistedQuestion(row.name, row.lastName, session.state().guildName()));
            if (choice == MessageAnswer::Cancel) {
                report.cancelled = true;
                break;
            }
            if (choice == MessageAnswer::Yes &&
                removeCharacter(decisions, store, row, history, failed))
                ++report.removed;
        }
    }
    return !failed;
}

UpdateReport UpdateCharacters(GuildSession& session, const roster::RosterIndex& roster,
                              qint64 run, DepartureDecisions* decisions) {
    UpdateReport report;
    GuildStore* store = session.store();
    if (!store) {
        report.failed = true;
        return report;
    }
    if (roster.text().isEmpty())
        return report;

    StoreTransaction transaction(*store);
    if (!transaction.isActive()) {
        ReportDatabaseFailure(session, report);
        return report;
    }
    HistoryContext history;
    history.enabled = session.recordsHistory();
    history.moment = HistoryMoment(session.runMoment());
    history.run = run;
    bool failed = false;
    if (history.enabled && history.run <= 0) {
        history.run = store->startRun(history.moment);
        failed = history.run <= 0;
    }
    failed = failed || !UpdateWithinTransaction(session, *store, roster, history, report, decisions);
    if (!failed && history.run > 0 && session.recordsSnapshots())
        failed = !store->recordRunSnapshot(history.run);
    if (failed || !transaction.commit()) {
        ReportDatabaseFailure(session, report);
        report.updated = 0;
        report.removed = 0;
    } else {
        report.run = history.run;
    }
    return report;
}

UpdateReport RunUpdate(GuildSession& session, DepartureDecisions* decisions) {
    UpdateReport report;
    if (!session.store()) {
        report.failed = true;
        return report;
    }
    const GuildRosterFetch fetch = FetchGuildRoster(session);
    if (fetch.failed()) {
        report.failed = true;
        report.messages = fetch.messages;
        return report;
    }
    report = UpdateCharacters(session, roster::RosterIndex(fetch.text), 0, decisions);
    QString failure;
    if (!WriteGuildInfo(session, fetch.text, &failure)) {
        report.failed = true;
        report.messages << failure;
    }
    AnnounceRun(session, report, report.guarded);
    return report;
}

} // namespace kelvorn::session
