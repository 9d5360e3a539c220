// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/guildstore.h"
#include "core/pgconnection.h"

#include <QDateTime>

#include <functional>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

namespace kelvorn::core {

// The guild store on a PostgreSQL server: one guild's schema in a database
// that may hold several guilds (see pgguildschema.h), over one connection
// owned by the caller. It gives what the SQLite store gives for every
// operation; on top of that, for several officers at once:
//
// - A write transaction (begin(), and every write outside one) first takes
//   the guild's transaction-scoped advisory lock, waiting up to the busy
//   time-out (SqlConnection::busyTimeout()); then it fails with a German
//   message and nothing is changed. So update and import runs of one guild,
//   and edits by hand, never interleave.
// - Hand edits (main character, moving alts, rank titles, adding by hand,
//   deleting and restoring by hand) are checked against the row versions
//   this store last read: a row another officer changed or removed since then
//   is not touched; the edit fails, errorText() says in German who changed
//   the row and when, and wasStale() is true. Reading the rows again (the
//   view reloading) makes their versions current.
// - History rows and runs carry the officer's name.
class PgGuildStore final : public GuildStore {
public:
    // The guild of that name on the connection's database; created (schema,
    // tables, rank rows) when missing and `create` is set. Null with *error
    // (German) set when the server refuses or, without `create`, holds no such guild.
    static std::unique_ptr<PgGuildStore> open(PgConnection& connection, const QString& guildName,
                                              const QString& officer, bool create,
                                              QString* error);

    qint64 guildId() const { return m_guildId; }
    PgConnection& connection() { return m_connection; }
    // Whether the last failure was an edit refused on a stale view.
    bool wasStale() const { return m_stale; }

    QString errorText() const override;
    bool begin() override;
    bool commit() override;
    void rollback() override;

    std::vector<Member> members(const MemberOrder& order) override;
    std::vector<Member> membersInStorageOrder() override;
    std::vector<MemberListEntry> memberListEntries() override;
    int memberCount() override;
    bool containsKey(qint64 key) override;
    std::optional<Member> findMember(const QString& name) override;
    std::vector<Member> altsOf(const QString& mainName, bool byName) override;
    std::vector<Member> mainCharsExcept(const QString& name) override;
    int activeMainCount() override;
    bool addMember(const QString& name) override;
    bool updateMember(qint64 key, const MemberUpdate& update) override;
    bool setMainChar(const QString& name, const QString& mainChar) override;
    bool moveAlts(const QString& oldMain, const QString& newMain) override;
    bool moveToFormer(const QString& name, LeftHow how, const HistoryContext& history) override;
    bool moveRowToFormer(qint64 key, const QString& name, LeftHow how,
                         const HistoryContext& history) override;

    std::vector<RankTitleRow> rankTitles() override;
    QString rankTitle(qint64 id) override;
    bool setRankTitle(qint64 id, const QString& title) override;

    qint64 startRun(const QString& moment) override;
    bool recordEvent(const HistoryEvent& event, qint64 run) override;
    QList<HistoryEvent> characterHistory(const QString& name, int limit) override;
    int characterHistoryCount(const QString& name) override;
    bool hasHistory() override;
    QList<HistoryEvent> eventsSince(const QString& moment) override;
    RunSummary lastRunSummary() override;
    QList<HistoryEvent> runEvents(qint64 run) override;

    QList<FormerMember> formerMembers() override;
    int formerMemberCount() override;
    qint64 newestFormerId(const QString& name) override;
    QString formerMainCharacter(const QString& name) override;
    Restoration restoreFormer(qint64 formerId, const QString& how,
                              const HistoryContext& history) override;

    // Run snapshots and the watch list (marks carry no row version: the
    // newest reason wins).
    bool recordRunSnapshot(qint64 run) override;
    QList<RunSnapshot> runSnapshots() override;
    QString firstRunMoment() override;
    QHash<QString, QString> eventMomentsByName(const QList<HistoryKind>& kinds,
                                               bool newest) override;
    Gains gainsSince(const QString& name, const QString& moment) override;
    bool markPlayer(const QString& name, const QString& reason, const QString& moment) override;
    bool unmarkPlayer(const QString& name) override;
    WatchEntry watchMark(const QString& name) override;
    QList<WatchEntry> watchList() override;
    QList<WatchHit> watchHitsOfRun(qint64 run) override;

private:
    PgGuildStore(PgConnection& connection, qint64 guildId, const QString& guildName,
                 const QString& officer);

    // A row as this store last read it.
    struct Seen {
        qint64 version = 0;
        QString name;
    };
    // Who last changed a row, and when.
    struct LastChange {
        QString officer;
        QDateTime moment;
    };

    std::vector<Member> readMembers(const QString& where, const QString& orderBy,
                                    const QVariantList& values);
    int countOf(const QString& sql, const QVariantList& values = {});
    bool fail(const QString& message, bool stale = false);
    // Runs `change` in the caller's transaction, or in one of its own
    // (locked, committed when it returns true).
    bool write(const std::function<bool()>& change);
    // The connection, after the writes gathered so far have been sent.
    PgConnection& db();
    // Sends the gathered member updates and history rows, each kind as one
    // statement. Inside a transaction a run's many small writes are gathered
    // instead of costing a round trip each; anything else sends them first,
    // so every statement sees them, and commit() fails when they failed.
    bool flushPending();
    // False (stale) when a member row of that condition has changed since
    // it was read, or a row read under that name is gone.
    bool checkMembers(const QString& condition, const QVariant& value, const QString& goneName);
    void rememberMembers(const QString& condition, const QVariantList& values);
    LastChange lastChangeOfName(const QString& name);

    PgConnection& m_connection;
    qint64 m_guildId;
    QString m_guildName;
    QString m_officer;
    QString m_error;
    bool m_stale = false;
    bool m_inTransaction = false;
    std::unordered_map<qint64, Seen> m_seenMembers;
    std::unordered_map<qint64, Seen> m_seenRanks;   // by the row's position
    std::unordered_map<qint64, QString> m_seenFormer; // former id -> name
    std::vector<std::pair<qint64, MemberUpdate>> m_pendingUpdates;
    std::vector<std::pair<HistoryEvent, qint64>> m_pendingEvents; // with the run
    bool m_flushFailed = false;
};

// Takes the guild's write lock for the open transaction, waiting up to
// timeoutMs. Empty text when taken; else the German message (the lock is busy
// beyond the time-out, naming who holds it when the server tells, or the
// server failed).
QString pgLockGuildWrites(PgConnection& connection, qint64 guildId, const QString& guildName,
                          int timeoutMs);

// "Der Char „Name“ wurde inzwischen von Officer am 13.12.2026 um 10:05 Uhr
// geändert. ..." and its kin: the message of a refused stale edit.
QString pgStaleEditMessage(const QString& what, const QString& officer, const QDateTime& moment,
                           bool removed);

} // namespace kelvorn::core
