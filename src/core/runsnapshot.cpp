// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/runsnapshot.h"

#include "core/pagetext.h"
#include "core/vocabulary.h"

#include <QHash>
#include <QSet>

namespace kelvorn::core {
namespace {

// The added columns, in the order of RunSnapshot.
const char* const kColumns[] = {"Characters", "ActiveChars", "ActivePlayers", "Joined",
                                "LeftGuild",  "LevelUps",    "RPGained"};

// The counts a run's history rows give, for the row of tblRuns in the
// statement (a correlated subquery per column).
const QString kEventCounts = QStringLiteral(
    "Joined=(SELECT COUNT(*) FROM tblHistory h WHERE h.Run=tblRuns.ID "
    "AND h.Kind IN ('joined', 'restored')), "
    "LeftGuild=(SELECT COUNT(*) FROM tblHistory h WHERE h.Run=tblRuns.ID AND h.Kind='left'), "
    "LevelUps=(SELECT COALESCE(SUM(MAX(CAST(NewValue AS INTEGER)-CAST(OldValue AS INTEGER), 0)), 0) "
    "FROM tblHistory h WHERE h.Run=tblRuns.ID AND h.Kind='level'), "
    "RPGained=(SELECT COALESCE(SUM(CAST(NewValue AS INTEGER)-CAST(OldValue AS INTEGER)), 0) "
    "FROM tblHistory h WHERE h.Run=tblRuns.ID AND h.Kind='rp')");

QStringList existingColumns(SqlConnection& connection) {
    QStringList names;
    SqlQuery query(connection, QStringLiteral("PRAGMA table_info(tblRuns)"));
    while (query.next())
        names << query.value(1).toString();
    return names;
}

// The three member counts of a snapshot, taken from tblMembers as it stands.
struct MemberCounts {
    int characters = 0, activeChars = 0, activePlayers = 0;
};

// A player is a main character with its alts, active when any of its
// characters is; an alt whose main character is not stored still counts
// under that name.
MemberCounts countMembers(SqlConnection& connection) {
    MemberCounts counts;
    QHash<QString, bool> players; // case-folded main name -> active
    // Rows with a null Name are left out, so they add to none of the three counts.
    SqlQuery query(connection,
                   QStringLiteral("SELECT [Name], MainChar, LastOn FROM tblMembers "
                                  "WHERE [Name] IS NOT NULL"));
    while (query.next()) {
        ++counts.characters;
        const bool active = IsActiveLastOn(query.value(2).toString());
        counts.activeChars += active ? 1 : 0;
        const QString main = TrimBlanks(query.value(1).toString());
        // Case folding merges spellings of one player. Example: alt "Bora" with MainChar " Ardan "
        // trims to "Ardan" and gets the key "ardan". The main Ardan has an empty MainChar, so it
        // falls back to its own name and gets the same key. Both count as one player.
        const QString player = (main.isEmpty() ? query.value(0).toString() : main).toCaseFolded();
        // operator[] inserts false for a new player, so a player whose characters are all inactive
        // stays in the hash but adds nothing. The OR keeps a player active once any of its
        // characters is.
        bool& playerActive = players[player];
        playerActive = playerActive || active;
    }
    for (bool active : std::as_const(players))
        counts.activePlayers += active ? 1 : 0;
    return counts;
}

} // namespace

bool EnsureSnapshotColumns(SqlConnection& connection) {
    const QStringList existing = existingColumns(connection);
    if (existing.isEmpty())
        return false;
    bool added = false;
    for (const char* column : kColumns) {
        const QString name = QString::fromLatin1(column);
        // SQLite column names are case-insensitive, so an existing "joined" counts as Joined and
        // is not added twice.
        if (existing.contains(name, Qt::CaseInsensitive))
            continue;
        if (!connection.execute(QStringLiteral("ALTER TABLE tblRuns ADD COLUMN ") + name +
                                QStringLiteral(" long")))
            return false;
        added = true;
    }
    // Once, when the columns arrive: the past runs' counts from their history.
    if (added)
        return connection.execute(QStringLiteral("UPDATE tblRuns SET ") + kEventCounts);
    return true;
}

bool RecordRunSnapshot(SqlConnection& connection, qint64 run) {
    // Ids of zero or below are refused without touching the database.
    if (run <= 0)
        return false;
    const MemberCounts counts = countMembers(connection);
    // The three counts bind to the first three placeholders and run to WHERE ID=?, since
    // kEventCounts itself holds no placeholders.
    return connection.execute(QStringLiteral("UPDATE tblRuns SET Characters=?, ActiveChars=?, "
                                             "ActivePlayers=?, ") +
                                  kEventCounts + QStringLiteral(" WHERE ID=?"),
                              {counts.characters, counts.activeChars, counts.activePlayers, run});
}

QList<RunSnapshot> RunSnapshots(SqlConnection& connection) {
    QList<RunSnapshot> runs;
    QString sql = QStringLiteral("SELECT ID, Moment");
    for (const char* column : kColumns)
        sql += QStringLiteral(", ") + QString::fromLatin1(column);
    // Ordering by Moment, then ID, keeps runs with the same moment in id order. Columns 2 to 8
    // follow kColumns, which matches RunSnapshot's order. They stay QVariants, so the null
    // character counts of older runs remain distinct from 0.
    SqlQuery query(connection, sql + QStringLiteral(" FROM tblRuns ORDER BY Moment, ID"));
    while (query.next())
        runs.append({query.value(0).toLongLong(), query.value(1).toString(), query.value(2),
                     query.value(3), query.value(4), query.value(5), query.value(6),
                     query.value(7), query.value(8)});
    return runs;
}

QString FirstRunMoment(SqlConnection& connection) {
    SqlQuery query(connection, QStringLiteral("SELECT MIN(Moment) FROM tblRuns"));
    // MIN over an empty table still yields one row holding NULL, which toString turns into an
    // empty string. The fallback covers a failed query.
    return query.next() ? query.value(0).toString() : QString();
}

QHash<QString, QString> EventMomentsByName(SqlConnection& connection, const QStringList& kinds,
                                           bool newest) {
    QHash<QString, QString> moments;
    // An empty kind list returns an empty hash without querying.
    if (kinds.isEmpty())
        return moments;
    QStringList marks;
    QVariantList values;
    for (const QString& kind : kinds) {
        marks << QStringLiteral("?");
        values << kind;
    }
    SqlQuery query(connection, QStringLiteral("SELECT [Name], ") +
                                   (newest ? QStringLiteral("MAX") : QStringLiteral("MIN")) +
                                   QStringLiteral("(Moment) FROM tblHistory WHERE Kind IN (") +
                                   marks.join(QStringLiteral(", ")) +
                                   QStringLiteral(") GROUP BY [Name] COLLATE GERMAN_NOCASE"),
                   values);
    while (query.next())
        moments.insert(query.value(0).toString().toCaseFolded(), query.value(1).toString());
    return moments;
}

Gains GainsSince(SqlConnection& connection, const QString& name, const QString& moment) {
    Gains gains;
    // Moment>= includes events at the given moment itself. Unlike LevelUps in the snapshot, level
    // drops here subtract, because the differences are summed signed.
    SqlQuery query(connection,
                   QStringLiteral("SELECT Kind, COALESCE(SUM(CAST(NewValue AS INTEGER)-"
                                  "CAST(OldValue AS INTEGER)), 0) FROM tblHistory WHERE "
                                  "[Name]=? COLLATE GERMAN_NOCASE AND Moment>=? AND Kind IN ('level', 'rp') "
                                  "GROUP BY Kind"),
                   {name, moment});
    while (query.next())
        (query.value(0).toString() == QLatin1String("level") ? gains.levels
                                                             : gains.realmPoints) =
            query.value(1).toLongLong();
    return gains;
}

} // namespace kelvorn::core
