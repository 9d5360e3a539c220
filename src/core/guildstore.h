// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/guildrecords.h"
#include "core/officerrecords.h"

#include <QHash>

#include <QList>
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

namespace kelvorn::core {

// The one owner of a guild's data: every read and write of members, rank
// titles, history, former members and runs goes through it. An engine
// implements it (SqliteGuildStore; a server database may follow) and is
// tested against the same cases.
//
// Rules every engine keeps:
// - Text comparison (finding by name, MainChar matches, the "tiv" filters)
//   is German and ignores letter case, umlauts included: "ÄRWIN" finds
//   "ärwin"; "ß" is not "ss". Comparison with "=" is whole text; blanks count.
// - Ordering of text columns follows the same comparison; numbers order as
//   numbers; missing values (NULL) come first in ascending order and last in
//   descending order. Equal values keep the order of MemberOrder's tie-break
//   (name ascending), then the storage order.
// - The storage order (Member::key ascending) is the order rows were added.
// - Writes outside a transaction take effect at once; inside one they land
//   together at commit() or not at all.
// - A method that writes returns false when the engine refused it; the
//   failure's text is then in errorText().
class GuildStore {
public:
    virtual ~GuildStore() = default;

    // The text of the last failure: German for the causes a person can act
    // on (locked, disk full, read-only, damaged), else the engine's own.
    virtual QString errorText() const = 0;

    // One write transaction, taken at once: false when another writer holds
    // the database. Not nested.
    virtual bool begin() = 0;
    virtual bool commit() = 0;
    virtual void rollback() = 0;

    // Members ---------------------------------------------------------------

    // Every member in that order.
    virtual std::vector<Member> members(const MemberOrder& order) = 0;
    // Every member in storage order.
    virtual std::vector<Member> membersInStorageOrder() = 0;
    // The stored names in storage order (rows without a name left out): a
    // look at who is stored, without reading every value.
    virtual QStringList memberNames() {
        QStringList names;
        for (const Member& member : membersInStorageOrder())
            if (member.name)
                names << *member.name;
        return names;
    }
    // The members with a name, in the order members({}) gives them (by name,
    // equal names in storage order), with only what the member list shows.
    virtual std::vector<MemberListEntry> memberListEntries() {
        std::vector<Member> members = this->members({});
        std::vector<MemberListEntry> entries;
        entries.reserve(members.size());
        for (Member& m : members)
            if (m.name)
                entries.push_back({std::move(*m.name), m.lastName.value_or(QString()),
                                   m.mainChar.value_or(QString()), m.lastOn.value_or(QString()),
                                   m.characterClass.value_or(QString())});
        return entries;
    }
    virtual int memberCount() = 0;
    // Whether the row of that key is still stored.
    virtual bool containsKey(qint64 key) = 0;
    // The first stored member of exactly that name (letter case ignored).
    virtual std::optional<Member> findMember(const QString& name) = 0;
    // The members whose MainChar is that name, by name or in storage order.
    virtual std::vector<Member> altsOf(const QString& mainName, bool byName) = 0;
    // The main characters the chooser offers (MainChar a single blank), by
    // name, without the one of that name.
    virtual std::vector<Member> mainCharsExcept(const QString& name) = 0;
    // Main characters (MainChar a single blank or empty) whose last login is
    // not an inactive one (no "tiv" in it; a missing one counts as inactive).
    virtual int activeMainCount() = 0;
    // A new row: the name, rank -1, a single blank as main character.
    virtual bool addMember(const QString& name) = 0;
    // Writes the update into the row of that key; its MainChar becomes a
    // single blank when it is missing, empty or only blanks. The name stays.
    virtual bool updateMember(qint64 key, const MemberUpdate& update) = 0;
    // Sets MainChar of the members of that name (whole name, case ignored).
    virtual bool setMainChar(const QString& name, const QString& mainChar) = 0;
    // Sets MainChar of the members whose MainChar is oldMain.
    virtual bool moveAlts(const QString& oldMain, const QString& newMain) = 0;

    // Moves every member of that name to the former members, with the moment
    // and how it left, and records the event (left for the roster, deleted by
    // hand) when a row moved. With history off the rows are only deleted.
    virtual bool moveToFormer(const QString& name, LeftHow how, const HistoryContext& history) = 0;
    // The same for the row of that key, named `name` in the event.
    virtual bool moveRowToFormer(qint64 key, const QString& name, LeftHow how,
                                 const HistoryContext& history) = 0;

    // Rank titles -----------------------------------------------------------

    // Every rank row in storage order.
    virtual std::vector<RankTitleRow> rankTitles() = 0;
    // The title of the first row of that number; empty when none.
    virtual QString rankTitle(qint64 id) = 0;
    // An empty title stores none.
    virtual bool setRankTitle(qint64 id, const QString& title) = 0;

    // History and runs ------------------------------------------------------

    // A new run at that moment; its number, 0 on failure.
    virtual qint64 startRun(const QString& moment) = 0;
    virtual bool recordEvent(const HistoryEvent& event, qint64 run) = 0;
    // The events of one character, newest first; limit < 0: all.
    virtual QList<HistoryEvent> characterHistory(const QString& name, int limit) = 0;
    virtual int characterHistoryCount(const QString& name) = 0;
    virtual bool hasHistory() = 0;
    // Every event from that moment on (ISO 8601 text), newest first.
    virtual QList<HistoryEvent> eventsSince(const QString& moment) = 0;
    virtual RunSummary lastRunSummary() = 0;
    // The events of one run, in the order they were recorded.
    virtual QList<HistoryEvent> runEvents(qint64 run) = 0;

    // Former members --------------------------------------------------------

    // By name, the most recent departure first among equal names.
    virtual QList<FormerMember> formerMembers() = 0;
    virtual int formerMemberCount() = 0;
    // The most recent former row of that name; 0 when none.
    virtual qint64 newestFormerId(const QString& name) = 0;
    // The main character the most recent former row of that name had when it
    // left; empty for a main character or when there is none.
    virtual QString formerMainCharacter(const QString& name) = 0;
    // Moves the former row back and records the event (its new value says
    // how: kByImport or kByHand). Its main character is kept when that
    // character is still stored (or its main character, when it has become an
    // alt meanwhile); otherwise it becomes its own main character. A name
    // that is stored again is not restored.
    virtual Restoration restoreFormer(qint64 formerId, const QString& how,
                                      const HistoryContext& history) = 0;

    // Run snapshots and the officer's lists -----------------------------------

    // Fills the snapshot of that run: characters, active characters and
    // active players from the members as they stand, joined (joined and
    // restored events), left, levels and realm points gained from the run's
    // events. Called again for the same run it counts anew. Databases of an
    // older version keep their past runs' counts of characters unknown.
    virtual bool recordRunSnapshot(qint64 run) = 0;
    // Every run with its snapshot, oldest first.
    virtual QList<RunSnapshot> runSnapshots() = 0;
    // The moment of the first run; empty before any.
    virtual QString firstRunMoment() = 0;
    // Case-folded name -> the newest (or oldest) moment of its events of
    // those kinds.
    virtual QHash<QString, QString> eventMomentsByName(const QList<HistoryKind>& kinds,
                                                       bool newest) = 0;
    // The levels and realm points the character gained from that moment on.
    virtual Gains gainsSince(const QString& name, const QString& moment) = 0;

    // Watch list "Nicht wieder aufnehmen" --------------------------------------

    // Marks a player (a mark of that name in any letter case gets the new
    // reason); false when the name is blank.
    virtual bool markPlayer(const QString& name, const QString& reason, const QString& moment) = 0;
    virtual bool unmarkPlayer(const QString& name) = 0;
    // The mark of that name; an empty name when there is none.
    virtual WatchEntry watchMark(const QString& name) = 0;
    // Every mark, by name.
    virtual QList<WatchEntry> watchList() = 0;
    // The characters that run took over or restored that are marked, or whose
    // main character is marked (their own mark first), in the order recorded.
    virtual QList<WatchHit> watchHitsOfRun(qint64 run) = 0;
};

// One write transaction on a store, rolled back unless committed.
class StoreTransaction final {
public:
    explicit StoreTransaction(GuildStore& store) : m_store(store), m_active(store.begin()) {}
    ~StoreTransaction() {
        if (m_active)
            m_store.rollback();
    }
    StoreTransaction(const StoreTransaction&) = delete;
    StoreTransaction& operator=(const StoreTransaction&) = delete;

    bool isActive() const { return m_active; }
    bool commit() {
        if (!m_active)
            return false;
        m_active = !m_store.commit();
        return !m_active;
    }

private:
    GuildStore& m_store;
    bool m_active;
};

} // namespace kelvorn::core
