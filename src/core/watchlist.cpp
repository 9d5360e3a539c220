// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/watchlist.h"

#include "core/officerrecords.h"

#include <QCoreApplication>

namespace kelvorn::core {

// The index statement runs only when the table statement succeeded, and the result is true only
// when both did.
bool EnsureWatchTable(SqlConnection& connection) {
    return connection.execute(QStringLiteral(
               "CREATE TABLE IF NOT EXISTS tblWatch (ID INTEGER PRIMARY KEY, "
               "[Name] text(50) COLLATE NOCASE, Reason text(255), Moment text(19))")) &&
           connection.execute(
               QStringLiteral("CREATE INDEX IF NOT EXISTS idxWatchName ON tblWatch ([Name])"));
}

bool MarkPlayer(SqlConnection& connection, const QString& name, const QString& reason,
                const QString& moment) {
    // A name of blanks alone is refused like an empty one, but a name with outer blanks is stored
    // as given, untrimmed.
    if (name.trimmed().isEmpty())
        return false;
    // An existing mark, found in any letter case, keeps its stored name and its first Moment, and
    // only its reason is replaced. So marking "bork" after "Bork" changes Bork's reason and adds
    // no row.
    if (!WatchMark(connection, name).name.isEmpty())
        return connection.execute(QStringLiteral("UPDATE tblWatch SET Reason=? WHERE [Name]=? COLLATE GERMAN_NOCASE"),
                                  {reason, name});
    return connection.execute(
        QStringLiteral("INSERT INTO tblWatch ([Name], Reason, Moment) VALUES (?, ?, ?)"),
        {name, reason, moment});
}

// Every row matching through GERMAN_NOCASE goes, so all letter-case variants of one name are
// removed at once.
bool UnmarkPlayer(SqlConnection& connection, const QString& name) {
    return connection.execute(QStringLiteral("DELETE FROM tblWatch WHERE [Name]=? COLLATE GERMAN_NOCASE"), {name});
}

WatchEntry WatchMark(SqlConnection& connection, const QString& name) {
    SqlQuery query(connection,
                   QStringLiteral("SELECT [Name], Reason, Moment FROM tblWatch WHERE [Name]=? COLLATE GERMAN_NOCASE "
                                  "LIMIT 1"),
                   {name});
    // No row gives a default WatchEntry, whose empty name is what MarkPlayer tests for.
    if (!query.next())
        return {};
    return {query.value(0).toString(), query.value(1).toString(), query.value(2).toString()};
}

QList<WatchEntry> WatchList(SqlConnection& connection) {
    QList<WatchEntry> entries;
    // Names equal under the collation are ordered by ID.
    SqlQuery query(connection,
                   QStringLiteral("SELECT [Name], Reason, Moment FROM tblWatch ORDER BY [Name] COLLATE GERMAN_NOCASE, ID"));
    while (query.next())
        entries.append(
            {query.value(0).toString(), query.value(1).toString(), query.value(2).toString()});
    return entries;
}

QList<WatchHit> WatchHitsOfRun(SqlConnection& connection, qint64 run) {
    QList<WatchHit> hits;
    // A run number of zero or less returns an empty list without querying.
    if (run <= 0)
        return hits;
    // The character's own mark wins over its main character's. The alts of
    // marked players are found first, from the short watch list: joining
    // every character of a large import with every stored one through the
    // German comparison would cost millions of comparisons.
    SqlQuery query(connection,
                   QStringLiteral(
                       "WITH markedAlts AS MATERIALIZED ("
                       "SELECT m.[Name] AS [Name], w.ID AS ID, w.[Name] AS Player, "
                       "w.Reason AS Reason FROM tblWatch w JOIN tblMembers m "
                       "ON TRIM(m.MainChar)=w.[Name] COLLATE GERMAN_NOCASE) "
                       "SELECT h.[Name], COALESCE(own.[Name], main.Player), "
                       "COALESCE(own.Reason, main.Reason) FROM tblHistory h "
                       "LEFT JOIN tblWatch own ON own.[Name]=h.[Name] COLLATE GERMAN_NOCASE "
                       "LEFT JOIN markedAlts main ON main.[Name]=h.[Name] COLLATE GERMAN_NOCASE "
                       "WHERE h.Run=? AND h.Kind IN ('joined', 'restored') "
                       "AND (own.ID IS NOT NULL OR main.ID IS NOT NULL) "
                       "GROUP BY h.ID ORDER BY h.ID"),
                   {run});
    // Each hit is (character, player, reason): the player is the character's own mark when it has
    // one, else its marked main. Example: alt Ala of marked main Bork with reason "Betrug" gives
    // (Ala, Bork, Betrug). GROUP BY h.ID keeps one row per history entry even when several marks
    // match.
    while (query.next())
        hits.append(
            {query.value(0).toString(), query.value(1).toString(), query.value(2).toString()});
    return hits;
}

QString WatchWarningLine(const WatchHit& hit) {
    QString who = hit.character;
    // Compared without letter case, so an own mark stored as "ala" for the character "Ala" adds no
    // alt note.
    if (hit.player.compare(hit.character, Qt::CaseInsensitive) != 0)
        who += QCoreApplication::translate("WatchList", " (Twink von %1)").arg(hit.player);
    // Untranslated, the hit (Ala, Bork, "") reads "Achtung: Ala (Twink von Bork) ist wieder in der
    // Gilde (gesperrt: ohne Grund)".
    return QCoreApplication::translate("WatchList",
                                       "Achtung: %1 ist wieder in der Gilde (gesperrt: %2)")
        .arg(who, hit.reason.isEmpty() ? QCoreApplication::translate("WatchList", "ohne Grund")
                                       : hit.reason);
}

} // namespace kelvorn::core
