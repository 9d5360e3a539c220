// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/guildstore.h"
#include "core/sqlite.h"

namespace kelvorn::core {

// The guild store over one SQLite connection (owned by the caller). The
// tables' text columns compare with NOCASE, which this program's connection
// makes German and case-blind.
class SqliteGuildStore final : public GuildStore {
public:
    explicit SqliteGuildStore(SqlConnection& connection) : m_connection(connection) {}

    // Creates the member and rank tables (with the ten rank rows) in an empty
    // database, and adds what a database of an older version lacks: the
    // history tables and the column of the roster's last-login word. False
    // when a statement failed (a read-only file keeps working for reading).
    bool prepareSchema();

    SqlConnection& connection() { return m_connection; }

    // German for the common causes (locked, full, read-only, damaged).
    QString errorText() const override { return m_connection.errorTextGerman(); }
    bool begin() override;
    bool commit() override;
    void rollback() override;

    std::vector<Member> members(const MemberOrder& order) override;
    std::vector<Member> membersInStorageOrder() override;
    QStringList memberNames() override;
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
    // `expected`: how many rows are likely, so the list is made that long
    // at once instead of growing (and moving every member) as it fills.
    std::vector<Member> readMembers(const QString& where, const QString& orderBy,
                                    const QVariantList& values, int expected = 0);

    SqlConnection& m_connection;
};

} // namespace kelvorn::core
