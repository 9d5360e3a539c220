// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/history.h"

#include <sqlite3.h>

#include <cstring>

namespace kelvorn::core {
namespace {

// The kinds as stored: plain words, so the table reads without the program.
struct KindKey {
    HistoryKind kind;
    const char* key;
};
// One entry per kind that has a stored word; keyOf, kindOf and kindOfUtf8 search it from the top,
// so the first match wins. A kind without an entry is stored as an empty word by keyOf.
constexpr KindKey kKindKeys[] = {
    {HistoryKind::Joined, "joined"},   {HistoryKind::Left, "left"},
    {HistoryKind::Deleted, "deleted"}, {HistoryKind::Restored, "restored"},
    {HistoryKind::Level, "level"},     {HistoryKind::Rank, "rank"},
    {HistoryKind::RealmPoints, "rp"},  {HistoryKind::Class, "class"},
    {HistoryKind::Race, "race"},       {HistoryKind::LastName, "lastname"},
};

QString keyOf(HistoryKind kind) {
    for (const KindKey& k : kKindKeys)
        if (k.kind == kind)
            return QString::fromLatin1(k.key);
    return {};
}

// A word that no entry matches, including an empty one, falls back to Joined. A row with an
// unknown Kind is therefore read as a join, and CountRunEvent counts it as one.
HistoryKind kindOf(const QString& key) {
    for (const KindKey& k : kKindKeys)
        if (key == QLatin1String(k.key))
            return k.kind;
    return HistoryKind::Joined;
}

// The kind of a stored word as SQLite gives its bytes, without a string.
HistoryKind kindOfUtf8(QByteArrayView word) {
    for (const KindKey& k : kKindKeys) {
        const QByteArrayView key(k.key);
        if (word.size() == key.size() &&
            std::memcmp(word.data(), key.data(), size_t(key.size())) == 0)
            return k.kind;
    }
    return HistoryKind::Joined;
}

// readEvents reads columns 0 to 4 by position, so this order must match the order of the
// HistoryEvent initializer there.
const QString kEventColumns = QStringLiteral("[Name], Moment, Kind, OldValue, NewValue");

// Steps the query to its end and turns each row into one event, in the order the query returns
// them.
QList<HistoryEvent> readEvents(SqlQuery& query) {
    QList<HistoryEvent> events;
    while (query.next())
        events.append({query.value(0).toString(), query.value(1).toString(),
                       kindOf(query.value(2).toString()), query.value(3).toString(),
                       query.value(4).toString()});
    return events;
}

// Takes the first column of the first row as a number; a query that yields no row counts as 0.
int countOf(SqlConnection& connection, const QString& sql, const QVariantList& values) {
    SqlQuery query(connection, sql, values);
    return query.next() ? query.value(0).toInt() : 0;
}

} // namespace

QString HistoryKindWord(HistoryKind kind) {
    return keyOf(kind);
}

HistoryKind HistoryKindOfWord(const QString& word) {
    return kindOf(word);
}

// An empty moment means the caller gave none. The current time is then formatted the same way as
// stored moments.
QString HistoryContext::momentOrNow() const {
    return moment.isEmpty() ? HistoryMoment(QDateTime::currentDateTime()) : moment;
}

// Gives local time to the second with no zone, 19 characters, which fits Moment text(19). All
// fields are fixed-width and zero-padded, so comparing these texts orders them in time.
// EventsSince relies on that for Moment>=? and ORDER BY Moment.
QString HistoryMoment(const QDateTime& moment) {
    return moment.toLocalTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
}

// A stored text that does not parse as an ISO moment is shown unchanged rather than dropped.
QString HistoryMomentText(const QString& moment) {
    const QDateTime parsed = QDateTime::fromString(moment, Qt::ISODate);
    return parsed.isValid() ? parsed.toString(QStringLiteral("dd.MM.yyyy HH:mm")) : moment;
}

// The statements run in order and stop at the first failure, leaving the earlier ones in place. IF
// NOT EXISTS makes a repeated call change nothing.
bool EnsureHistoryTables(SqlConnection& connection) {
    const char* statements[] = {
        "CREATE TABLE IF NOT EXISTS tblHistory (ID INTEGER PRIMARY KEY, "
        "[Name] text(50) COLLATE NOCASE, Moment text(19), Kind text(20), OldValue text(50), "
        "NewValue text(50), Run long)",
        "CREATE INDEX IF NOT EXISTS idxHistoryName ON tblHistory ([Name])",
        "CREATE INDEX IF NOT EXISTS idxHistoryRun ON tblHistory (Run)",
        "CREATE TABLE IF NOT EXISTS tblRuns (ID INTEGER PRIMARY KEY, Moment text(19))",
        "CREATE TABLE IF NOT EXISTS tblFormer (ID INTEGER PRIMARY KEY, "
        "[Name] text(50) COLLATE NOCASE, LastName text(50) COLLATE NOCASE, "
        "Race text(50) COLLATE NOCASE, [Class] text(50) COLLATE NOCASE, [Level] long, "
        "Rank long, RP long, MainChar text(50) COLLATE NOCASE, LastOn text(50) COLLATE NOCASE, "
        "LeftAt text(19), LeftHow text(10))",
        "CREATE INDEX IF NOT EXISTS idxFormerName ON tblFormer ([Name])",
    };
    for (const char* sql : statements)
        if (!connection.execute(QString::fromLatin1(sql)))
            return false;
    return true;
}

// The row id is read straight after the insert on the same connection. 0 names no run: RecordEvent
// stores a run of 0 or less as NULL.
qint64 StartRun(SqlConnection& connection, const QString& moment) {
    if (!connection.execute(QStringLiteral("INSERT INTO tblRuns (Moment) VALUES (?)"), {moment}))
        return 0;
    return sqlite3_last_insert_rowid(connection.handle());
}

// Null old and new values are bound as SQL NULL, while empty non-null strings stay empty text. A
// run of 0 or less, such as a failed StartRun, leaves Run NULL, so the event belongs to no run.
// The six placeholders are the five event columns plus Run.
bool RecordEvent(SqlConnection& connection, const HistoryEvent& event, qint64 run) {
    return connection.execute(QStringLiteral("INSERT INTO tblHistory (") + kEventColumns +
                                  QStringLiteral(", Run) VALUES (?, ?, ?, ?, ?, ?)"),
                              {event.name, event.moment, keyOf(event.kind),
                               event.oldValue.isNull() ? QVariant() : QVariant(event.oldValue),
                               event.newValue.isNull() ? QVariant() : QVariant(event.newValue),
                               run > 0 ? QVariant(run) : QVariant()});
}

// IDs grow with each insert, so ORDER BY ID DESC gives newest first. SQLite reads a negative LIMIT
// as no limit, so a limit below 0 returns every event.
QList<HistoryEvent> CharacterHistory(SqlConnection& connection, const QString& name, int limit) {
    SqlQuery query(connection,
                   QStringLiteral("SELECT ") + kEventColumns +
                       QStringLiteral(" FROM tblHistory WHERE [Name]=? COLLATE GERMAN_NOCASE "
                                      "ORDER BY ID DESC LIMIT ?"),
                   {name, limit});
    return readEvents(query);
}

// Uses the same name match as CharacterHistory, so the count agrees with what an unlimited
// CharacterHistory returns.
int CharacterHistoryCount(SqlConnection& connection, const QString& name) {
    return countOf(connection, QStringLiteral("SELECT COUNT(*) FROM tblHistory WHERE [Name]=? COLLATE GERMAN_NOCASE"),
                   {name});
}

// Stops at the first row instead of counting the table.
bool HasHistory(SqlConnection& connection) {
    SqlQuery query(connection, QStringLiteral("SELECT 1 FROM tblHistory LIMIT 1"));
    return query.next();
}

// Ordering by ID gives the order of insertion within the run.
QList<HistoryEvent> RunEvents(SqlConnection& connection, qint64 run) {
    SqlQuery query(connection,
                   QStringLiteral("SELECT ") + kEventColumns +
                       QStringLiteral(" FROM tblHistory WHERE Run=? ORDER BY ID"),
                   {run});
    return readEvents(query);
}

// Moments compare as text, which matches time order given HistoryMoment's format. Events in the
// same second are ordered by ID, so the newest still comes first.
QList<HistoryEvent> EventsSince(SqlConnection& connection, const QString& moment) {
    SqlQuery query(connection,
                   QStringLiteral("SELECT ") + kEventColumns +
                       QStringLiteral(" FROM tblHistory WHERE Moment>=? "
                                      "ORDER BY Moment DESC, ID DESC"),
                   {moment});
    return readEvents(query);
}

// The last run is the one with the highest ID in tblRuns. With no run at all, exists stays false.
// A run that recorded no events gives exists true with all counts at zero.
RunSummary LastRunSummary(SqlConnection& connection) {
    RunSummary summary;
    qint64 run = 0;
    {
        SqlQuery last(connection,
                      QStringLiteral("SELECT ID, Moment FROM tblRuns ORDER BY ID DESC LIMIT 1"));
        if (!last.next())
            return summary;
        run = last.value(0).toLongLong();
        summary.moment = last.value(1).toString();
    }
    summary.exists = true;
    // A run writes its rows in one transaction, so they lie together: they
    // are read along the table from the run's first to its last row rather
    // than each looked up through the run's index ("+Run" keeps that index
    // out; the test still leaves out any other row in between).
    qint64 first = 0;
    qint64 lastRow = 0;
    {
        // Both subqueries use ?1, so the single bound run number serves both. MIN is NULL when the
        // run has no rows; the column type check below catches that before any number is read.
        SqlQuery range(connection,
                       QStringLiteral("SELECT (SELECT MIN(ID) FROM tblHistory WHERE Run=?1), "
                                      "(SELECT MAX(ID) FROM tblHistory WHERE Run=?1)"),
                       {run});
        if (!range.next() || range.columnType(0) == SQLITE_NULL)
            return summary;
        first = range.value(0).toLongLong();
        lastRow = range.value(1).toLongLong();
    }
    // BETWEEN includes both ends, so the run's first and last rows are read too.
    SqlQuery events(connection,
                    QStringLiteral("SELECT Kind, OldValue, NewValue FROM tblHistory "
                                   "WHERE ID BETWEEN ? AND ? AND +Run=?"),
                    {first, lastRow, run});
    while (events.next()) {
        const HistoryKind kind = kindOfUtf8(events.utf8At(0));
        // Only a level's values count; the others are not read at all.
        if (kind == HistoryKind::Level)
            CountRunEvent(summary, kind, events.value(1).toLongLong(),
                          events.value(2).toLongLong());
        else
            CountRunEvent(summary, kind, 0, 0);
    }
    return summary;
}

// Kind words go through kindOf, so an unknown word counts as a join.
void CountRunEvent(RunSummary& summary, const QString& kindWord, qint64 oldValue,
                   qint64 newValue) {
    CountRunEvent(summary, kindOf(kindWord), oldValue, newValue);
}

// Deleted, RealmPoints, Class, Race and LastName fall to default and count nothing. A level counts
// only when it rises: old 49 and new 50 adds a level-up, while 50 to 49 or an unchanged value adds
// none. For the other kinds, LastRunSummary passes zeros, which are ignored.
void CountRunEvent(RunSummary& summary, HistoryKind kind, qint64 oldValue, qint64 newValue) {
    switch (kind) {
    case HistoryKind::Joined:
        ++summary.joined;
        break;
    case HistoryKind::Restored:
        ++summary.restored;
        break;
    case HistoryKind::Left:
        ++summary.left;
        break;
    case HistoryKind::Level:
        if (newValue > oldValue)
            ++summary.levelUps;
        break;
    case HistoryKind::Rank:
        ++summary.rankChanges;
        break;
    default:
        break;
    }
}

} // namespace kelvorn::core
