// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/sqliteguildstore.h"

#include "core/formermembers.h"
#include "core/history.h"
#include "core/pagetext.h"
#include "core/runsnapshot.h"
#include "core/sqltransaction.h"
#include "core/textcompare.h"
#include "core/vocabulary.h"
#include "core/watchlist.h"

#include <QCollator>

#include <sqlite3.h>

#include <algorithm>
#include <array>

namespace kelvorn::core {
namespace {

// The column that keeps the roster's own last-login word; older databases
// gain it when they are opened.
const QString kRosterLastOnColumn = QStringLiteral("RosterLastOn");

// The nine columns of tblMembers as pages number them (1 to 9).
const std::array<const char*, 9> kColumnNames = {"Name", "LastName", "Race",     "Class", "Level",
                                                 "Rank", "RP",       "MainChar", "LastOn"};

std::optional<QString> textOf(const QVariant& value) {
    return value.isValid() ? std::optional<QString>(value.toString()) : std::nullopt;
}

std::optional<qint64> numberOf(const QVariant& value) {
    return value.isValid() ? std::optional<qint64>(value.toLongLong()) : std::nullopt;
}

bool createTables(SqlConnection& connection) {
    bool ok = connection.execute(QStringLiteral("BEGIN"));
    ok = ok && connection.execute(QStringLiteral(
                   "CREATE TABLE tblMembers ([Name] text(50) COLLATE NOCASE, "
                   "LastName text(50) COLLATE NOCASE, Race text(50) COLLATE NOCASE, "
                   "[Class] text(50) COLLATE NOCASE, [Level] long, Rank long, RP long, "
                   "MainChar text(50) COLLATE NOCASE, LastOn text(50) COLLATE NOCASE)"));
    ok = ok && connection.execute(QStringLiteral(
                   "CREATE TABLE tblRanks ([ID] long, [Name] text(50) COLLATE NOCASE)"));
    for (int n = 0; ok && n <= 9; ++n)
        ok = connection.execute(QStringLiteral("INSERT INTO tblRANKS ([ID]) VALUES (?)"), {n});
    ok = ok && connection.execute(QStringLiteral("COMMIT"));
    if (!ok)
        connection.execute(QStringLiteral("ROLLBACK"));
    return ok;
}

bool hasNoTables(SqlConnection& connection) {
    SqlQuery tables(connection, QStringLiteral("SELECT name FROM sqlite_master WHERE type=?"),
                    {QStringLiteral("table")});
    return tables.isValid() && !tables.next();
}

bool hasColumn(SqlConnection& connection, const QString& table, const QString& column) {
    SqlQuery query(connection,
                   QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" LIMIT 0"));
    for (int i = 0; i < query.columnCount(); ++i)
        if (query.columnName(i).compare(column, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Earlier versions built the NOCASE indexes in the program's German order,
// which SQLite's own tools take for damage ("row missing from index") and
// which a REINDEX by any other tool would undo. They are rebuilt once in
// SQLite's order; user_version 1 records that it is done.
constexpr int kIndexesInSqliteOrder = 1;

bool rebuildTextIndexes(SqlConnection& connection) {
    {
        SqlQuery version(connection, QStringLiteral("PRAGMA user_version"));
        if (!version.next())
            return false;
        if (version.value(0).toInt() >= kIndexesInSqliteOrder)
            return true;
    }
    // A read-only file stays as it is; its lookups still work, by the table.
    SqlTransaction transaction(connection);
    return transaction.isActive() && connection.execute(QStringLiteral("REINDEX NOCASE")) &&
           connection.execute(
               QStringLiteral("PRAGMA user_version=%1").arg(kIndexesInSqliteOrder)) &&
           transaction.commit();
}

// What each distinct text of a column gives, worked out once: looked up by
// the UTF-8 bytes SQLite hands over, a repeated text is not even converted.
template <typename T> class ByDistinctText final {
public:
    template <typename Compute> const T& get(QByteArrayView bytes, Compute compute) {
        auto found = m_values.constFind(QByteArray::fromRawData(bytes.data(), bytes.size()));
        if (found == m_values.cend())
            found = m_values.insert(bytes.toByteArray(), compute());
        return found.value();
    }

private:
    QHash<QByteArray, T> m_values;
};

// Texts read once per distinct value: the few classes and last logins of a
// guild, and its main characters' names, each become one shared string.
class TextPool final {
public:
    QString take(const SqlQuery& query, int column) {
        if (query.columnType(column) != SQLITE_TEXT)
            return query.textAt(column);
        return m_texts.get(query.utf8At(column), [&] { return query.textAt(column); });
    }

private:
    ByDistinctText<QString> m_texts;
};

int countOf(SqlConnection& connection, const QString& sql, const QVariantList& values = {}) {
    SqlQuery query(connection, sql, values);
    return query.next() ? query.value(0).toInt() : 0;
}

} // namespace

int Member::activity() const {
    return lastOn ? LastOnLevel(*lastOn) : 0;
}

bool Member::isMain() const {
    return TrimBlanks(mainChar.value_or(QString())).isEmpty();
}

bool SqliteGuildStore::prepareSchema() {
    // A database without tables is what a creation cut short leaves; it is
    // completed rather than used empty.
    bool ok = !hasNoTables(m_connection) || createTables(m_connection);
    // A database of an older version gains the history tables and the
    // roster's word; the member and rank tables keep their columns.
    ok = EnsureHistoryTables(m_connection) && ok;
    // And the run snapshots' columns and the watch list.
    ok = ok && EnsureSnapshotColumns(m_connection);
    ok = EnsureWatchTable(m_connection) && ok;
    if (!hasColumn(m_connection, QStringLiteral("tblMembers"), kRosterLastOnColumn))
        ok = m_connection.execute(QStringLiteral("ALTER TABLE tblMembers ADD COLUMN ") +
                                  kRosterLastOnColumn + QStringLiteral(" text(50)")) &&
             ok;
    return rebuildTextIndexes(m_connection) && ok;
}

bool SqliteGuildStore::begin() {
    return m_connection.execute(QStringLiteral("BEGIN IMMEDIATE"));
}

bool SqliteGuildStore::commit() {
    return m_connection.execute(QStringLiteral("COMMIT"));
}

void SqliteGuildStore::rollback() {
    m_connection.execute(QStringLiteral("ROLLBACK"));
}

std::vector<Member> SqliteGuildStore::readMembers(const QString& where, const QString& orderBy,
                                                  const QVariantList& values, int expected) {
    std::vector<Member> members;
    members.reserve(size_t(std::max(expected, 0)));
    visitMembers(where, orderBy, values,
                 [&members](Member&& member) { members.push_back(std::move(member)); });
    return members;
}

void SqliteGuildStore::visitMembers(const QString& where, const QString& orderBy,
                                    const QVariantList& values,
                                    const std::function<void(Member&&)>& take) {
    SqlQuery query(m_connection,
                   QStringLiteral("SELECT rowid, * FROM tblMembers") + where +
                       QStringLiteral(" ORDER BY ") + orderBy,
                   values);
    // Columns found by name once: the table may hold them in any order.
    std::array<int, 9> at;
    at.fill(-1);
    int rosterAt = -1;
    for (int i = 1; i < query.columnCount(); ++i) {
        const QString name = query.columnName(i);
        for (size_t c = 0; c < kColumnNames.size(); ++c)
            if (at[c] < 0 && name.compare(QLatin1String(kColumnNames[c]), Qt::CaseInsensitive) == 0)
                at[c] = i;
        if (name.compare(kRosterLastOnColumn, Qt::CaseInsensitive) == 0)
            rosterAt = i;
    }
    while (query.next()) {
        Member m;
        m.key = query.value(0).toLongLong();
        m.name = textOf(query.value(at[0]));
        m.lastName = textOf(query.value(at[1]));
        m.race = textOf(query.value(at[2]));
        m.characterClass = textOf(query.value(at[3]));
        m.level = numberOf(query.value(at[4]));
        m.rank = numberOf(query.value(at[5]));
        m.realmPoints = numberOf(query.value(at[6]));
        m.mainChar = textOf(query.value(at[7]));
        m.lastOn = textOf(query.value(at[8]));
        m.rosterLastOn = query.value(rosterAt).toString();
        take(std::move(m));
    }
}

std::vector<Member> SqliteGuildStore::members(const MemberOrder& order) {
    const int column = (order.column >= 1 && order.column <= 9) ? order.column : 1;
    // Column numbers of the select list: rowid comes first.
    // Text sorts as a German reader expects (GERMAN_NOCASE), numbers as numbers.
    QString orderBy = QStringLiteral("%1 COLLATE GERMAN_NOCASE %2")
                          .arg(column + 1)
                          .arg(order.descending ? QLatin1String("DESC") : QLatin1String("ASC"));
    if (column != 1 || order.descending)
        orderBy += QStringLiteral(", 2 COLLATE GERMAN_NOCASE ASC");
    return readMembers(QString(), orderBy, {}, memberCount());
}

std::vector<MemberListEntry> SqliteGuildStore::memberListEntries() {
    // Read in storage order and sorted here, with one sort key per name:
    // ordering in SQL would convert both names for every comparison.
    SqlQuery query(m_connection,
                   QStringLiteral("SELECT [Name], LastName, MainChar, LastOn, [Class] "
                                  "FROM tblMembers ORDER BY rowid"));
    if (!query.isValid())
        return GuildStore::memberListEntries();
    std::vector<MemberListEntry> entries;
    entries.reserve(size_t(std::max(memberCount(), 0)));
    TextPool lastNames, mains, lastOns, classes;
    while (query.next()) {
        const int nameType = query.columnType(0);
        if (nameType == SQLITE_NULL)
            continue;
        // Numbers and binary values sort apart from text; SQLite orders those.
        if (nameType != SQLITE_TEXT)
            return GuildStore::memberListEntries();
        entries.push_back({query.textAt(0), lastNames.take(query, 1), mains.take(query, 2),
                           lastOns.take(query, 3), classes.take(query, 4)});
    }
    // By name, equal names in storage order: the order SQLite's sorter keeps.
    const std::vector<int> order =
        TextOrder(entries.size(), [&](size_t i) -> const QString& { return entries[i].name; });
    std::vector<MemberListEntry> sorted;
    sorted.reserve(entries.size());
    for (int index : order)
        sorted.push_back(std::move(entries[size_t(index)]));
    return sorted;
}

std::vector<Member> SqliteGuildStore::membersInStorageOrder() {
    return readMembers(QString(), QStringLiteral("rowid"), {}, memberCount());
}

void SqliteGuildStore::forEachMemberInStorageOrder(const std::function<void(Member&&)>& take) {
    visitMembers(QString(), QStringLiteral("rowid"), {}, take);
}

QStringList SqliteGuildStore::memberNames() {
    QStringList names;
    names.reserve(memberCount());
    SqlQuery query(m_connection,
                   QStringLiteral("SELECT [Name] FROM tblMembers WHERE [Name] IS NOT NULL "
                                  "ORDER BY rowid"));
    while (query.next())
        names << query.value(0).toString();
    return names;
}

int SqliteGuildStore::memberCount() {
    return countOf(m_connection, QStringLiteral("SELECT COUNT(*) FROM tblMembers"));
}

bool SqliteGuildStore::containsKey(qint64 key) {
    SqlQuery query(m_connection, QStringLiteral("SELECT 1 FROM tblMembers WHERE rowid=?"), {key});
    return query.next();
}

std::optional<Member> SqliteGuildStore::findMember(const QString& name) {
    std::vector<Member> found =
        readMembers(QStringLiteral(" WHERE [Name]=? COLLATE GERMAN_NOCASE"),
                    QStringLiteral("rowid LIMIT 1"), {name});
    if (found.empty())
        return std::nullopt;
    return std::move(found.front());
}

std::vector<Member> SqliteGuildStore::altsOf(const QString& mainName, bool byName) {
    return readMembers(QStringLiteral(" WHERE [MainChar]=? COLLATE GERMAN_NOCASE"),
                       byName ? QStringLiteral("2 COLLATE GERMAN_NOCASE ASC")
                              : QStringLiteral("rowid"),
                       {mainName});
}

std::vector<Member> SqliteGuildStore::mainCharsExcept(const QString& name) {
    return readMembers(QStringLiteral(" WHERE MainChar=? COLLATE GERMAN_NOCASE AND "
                                      "[Name]<>? COLLATE GERMAN_NOCASE"),
                       QStringLiteral("2 COLLATE GERMAN_NOCASE ASC"), {QStringLiteral(" "), name});
}

int SqliteGuildStore::activeMainCount() {
    // Counted here, each distinct main character and last login judged once:
    // in SQL the comparison and LIKE would convert both texts on every row.
    // The rule is the SQL one: MainChar a single blank or empty by the
    // store's comparison (a NULL or a number never is), and a last login
    // that is not NULL and not LIKE "%tiv%".
    SqlQuery query(m_connection, QStringLiteral("SELECT MainChar, LastOn FROM tblMembers"));
    ByDistinctText<bool> isMain, isActive;
    const QString blank = QStringLiteral(" ");
    const QString inactive = QStringLiteral("%tiv%");
    int count = 0;
    while (query.next()) {
        if (query.columnType(0) != SQLITE_TEXT || query.columnType(1) == SQLITE_NULL)
            continue;
        const bool main = isMain.get(query.utf8At(0), [&] {
            const QString text = query.textAt(0);
            return textCollator().compare(text, blank) == 0 ||
                   textCollator().compare(text, QString()) == 0;
        });
        if (!main)
            continue;
        const QByteArrayView lastOn = query.utf8At(1);
        if (isActive.get(lastOn,
                         [&] { return !LikeMatches(inactive, QString::fromUtf8(lastOn)); }))
            ++count;
    }
    return count;
}

bool SqliteGuildStore::addMember(const QString& name) {
    return m_connection.execute(
        QStringLiteral("INSERT INTO tblMembers ([Name], Rank, MainChar) VALUES (?, -1, ?)"),
        {name, QStringLiteral(" ")});
}

bool SqliteGuildStore::updateMember(qint64 key, const MemberUpdate& update) {
    // MainChar is judged from the row as it is now: a deletion earlier in the
    // run may have handed this character to a new main character.
    return m_connection.execute(
        QStringLiteral("UPDATE tblMembers SET LastName=?, Race=COALESCE(?, Race), "
                       "[Class]=COALESCE(?, [Class]), [Level]=COALESCE(?, [Level]), "
                       "RP=COALESCE(?, RP), Rank=COALESCE(?, Rank), LastOn=COALESCE(?, LastOn), "
                       "MainChar=CASE WHEN TRIM(IFNULL(MainChar, ''), ' ')='' THEN ' ' "
                       "ELSE MainChar END, ") +
            kRosterLastOnColumn + QStringLiteral("=COALESCE(?, ") + kRosterLastOnColumn +
            QStringLiteral(") WHERE rowid=?"),
        {update.lastName, update.race, update.characterClass, update.level, update.realmPoints,
         update.rank, update.lastOn, update.rosterLastOn, key});
}

bool SqliteGuildStore::setMainChar(const QString& name, const QString& mainChar) {
    return m_connection.execute(
        QStringLiteral("UPDATE tblMembers SET Mainchar=? WHERE [Name]=? COLLATE GERMAN_NOCASE"),
        {mainChar, name});
}

bool SqliteGuildStore::moveAlts(const QString& oldMain, const QString& newMain) {
    return m_connection.execute(
        QStringLiteral("UPDATE tblMembers SET Mainchar=? WHERE [MainChar]=? COLLATE GERMAN_NOCASE"),
        {newMain, oldMain});
}

bool SqliteGuildStore::moveToFormer(const QString& name, LeftHow how,
                                    const HistoryContext& history) {
    return MoveToFormer(m_connection, name, how, history);
}

bool SqliteGuildStore::moveRowToFormer(qint64 key, const QString& name, LeftHow how,
                                       const HistoryContext& history) {
    return MoveRowToFormer(m_connection, key, name, how, history);
}

std::vector<RankTitleRow> SqliteGuildStore::rankTitles() {
    std::vector<RankTitleRow> rows;
    SqlQuery query(m_connection,
                   QStringLiteral("SELECT [ID], [Name] FROM tblRanks ORDER BY rowid"));
    while (query.next())
        rows.push_back({numberOf(query.value(0)), textOf(query.value(1))});
    return rows;
}

QString SqliteGuildStore::rankTitle(qint64 id) {
    SqlQuery query(m_connection, QStringLiteral("SELECT [Name] FROM tblRanks WHERE [ID]=?"), {id});
    return query.next() ? query.value(0).toString() : QString();
}

bool SqliteGuildStore::setRankTitle(qint64 id, const QString& title) {
    return m_connection.execute(QStringLiteral("UPDATE tblRanks Set [Name]=? WHERE [ID]=?"),
                                {title.isEmpty() ? QVariant() : QVariant(title), id});
}

qint64 SqliteGuildStore::startRun(const QString& moment) {
    return StartRun(m_connection, moment);
}

bool SqliteGuildStore::recordEvent(const HistoryEvent& event, qint64 run) {
    return RecordEvent(m_connection, event, run);
}

QList<HistoryEvent> SqliteGuildStore::characterHistory(const QString& name, int limit) {
    return CharacterHistory(m_connection, name, limit);
}

int SqliteGuildStore::characterHistoryCount(const QString& name) {
    return CharacterHistoryCount(m_connection, name);
}

bool SqliteGuildStore::hasHistory() {
    return HasHistory(m_connection);
}

QList<HistoryEvent> SqliteGuildStore::eventsSince(const QString& moment) {
    return EventsSince(m_connection, moment);
}

RunSummary SqliteGuildStore::lastRunSummary() {
    return LastRunSummary(m_connection);
}

QList<HistoryEvent> SqliteGuildStore::runEvents(qint64 run) {
    return RunEvents(m_connection, run);
}

QList<FormerMember> SqliteGuildStore::formerMembers() {
    return FormerMembers(m_connection);
}

int SqliteGuildStore::formerMemberCount() {
    return FormerMemberCount(m_connection);
}

qint64 SqliteGuildStore::newestFormerId(const QString& name) {
    return NewestFormerId(m_connection, name);
}

QString SqliteGuildStore::formerMainCharacter(const QString& name) {
    return FormerMainCharacter(m_connection, name);
}

Restoration SqliteGuildStore::restoreFormer(qint64 formerId, const QString& how,
                                            const HistoryContext& history) {
    return RestoreFormer(m_connection, formerId, how, history);
}

// The dashboard's statements live beside the tables they read
// (core/runsnapshot.cpp, core/watchlist.cpp).

bool SqliteGuildStore::recordRunSnapshot(qint64 run) {
    return RecordRunSnapshot(m_connection, run);
}

QList<RunSnapshot> SqliteGuildStore::runSnapshots() {
    return RunSnapshots(m_connection);
}

QString SqliteGuildStore::firstRunMoment() {
    return FirstRunMoment(m_connection);
}

QHash<QString, QString> SqliteGuildStore::eventMomentsByName(const QList<HistoryKind>& kinds,
                                                             bool newest) {
    QStringList words;
    for (HistoryKind kind : kinds)
        words << HistoryKindWord(kind);
    return EventMomentsByName(m_connection, words, newest);
}

Gains SqliteGuildStore::gainsSince(const QString& name, const QString& moment) {
    return GainsSince(m_connection, name, moment);
}

bool SqliteGuildStore::markPlayer(const QString& name, const QString& reason,
                                  const QString& moment) {
    return MarkPlayer(m_connection, name, reason, moment);
}

bool SqliteGuildStore::unmarkPlayer(const QString& name) {
    return UnmarkPlayer(m_connection, name);
}

WatchEntry SqliteGuildStore::watchMark(const QString& name) {
    return WatchMark(m_connection, name);
}

QList<WatchEntry> SqliteGuildStore::watchList() {
    return WatchList(m_connection);
}

QList<WatchHit> SqliteGuildStore::watchHitsOfRun(qint64 run) {
    return WatchHitsOfRun(m_connection, run);
}

} // namespace kelvorn::core
