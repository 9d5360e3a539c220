// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/formermembers.h"

#include "core/pagetext.h"

#include <sqlite3.h>

namespace kelvorn::core {
namespace {

// Shared by the copies in both directions, so tblMembers and tblFormer columns line up in the same
// order.
const QString kMemberColumns =
    QStringLiteral("[Name], LastName, Race, [Class], [Level], Rank, RP, MainChar, LastOn");

// FormerMembers reads only kByHand back as Hand; any other stored text counts as Roster.
QString howKey(LeftHow how) {
    return how == LeftHow::Roster ? QStringLiteral("roster") : kByHand;
}

bool isStored(SqlConnection& connection, const QString& name) {
    // GERMAN_NOCASE makes the name match in any letter case.
    SqlQuery query(connection, QStringLiteral("SELECT 1 FROM tblMembers WHERE [Name]=? COLLATE GERMAN_NOCASE"), {name});
    return query.next();
}

// The main character a restored row points to: the stored one, or the main
// character it has been handed to meanwhile; a single blank when gone.
QString restoredMainChar(SqlConnection& connection, const QString& mainChar) {
    // An empty or blank main character becomes a single blank, never an empty text.
    if (TrimBlanks(mainChar).isEmpty())
        return QStringLiteral(" ");
    SqlQuery query(connection,
                   QStringLiteral("SELECT [Name], MainChar FROM tblMembers WHERE "
                                  "[Name]=? COLLATE GERMAN_NOCASE LIMIT 1"),
                   {mainChar});
    // The character is gone: a single blank, as for none.
    if (!query.next())
        return QStringLiteral(" ");
    const QString itsMain = query.value(1).toString();
    // When the found character is itself an alt, its main character is taken; otherwise the found
    // name in its stored letter case, e.g. "anna" points to "Anna", and if Anna is now an alt of
    // Bert, to "Bert".
    return TrimBlanks(itsMain).isEmpty() ? query.value(0).toString() : itsMain;
}

} // namespace

namespace {

// Moves the rows the condition selects; `name` is the character the event names.
bool moveWhere(SqlConnection& connection, const QString& condition, const QVariant& value,
               const QString& name, LeftHow how, const HistoryContext& history) {
    // With history off nothing is copied; the rows are only deleted below.
    if (history.enabled) {
        // One moment for all copied rows and the event, so they agree.
        const QString moment = history.momentOrNow();
        // The rows are copied before they are deleted, in tblMembers row order.
        if (!connection.execute(QStringLiteral("INSERT INTO tblFormer (") + kMemberColumns +
                                    QStringLiteral(", LeftAt, LeftHow) SELECT ") + kMemberColumns +
                                    QStringLiteral(", ?, ? FROM tblMembers WHERE ") + condition +
                                    QStringLiteral(" ORDER BY rowid"),
                                {moment, howKey(how), value}))
            return false;
        // No row of that name: nothing left, so nothing to record.
        if (sqlite3_changes(connection.handle()) > 0 &&
            !RecordEvent(connection,
                         {name, moment,
                          how == LeftHow::Roster ? HistoryKind::Left : HistoryKind::Deleted,
                          QString(), QString()},
                         history.run))
            return false;
    }
    // The same condition and value select exactly the rows just copied; this runs even when none
    // matched.
    return connection.execute(QStringLiteral("DELETE FROM tblMembers WHERE ") + condition, {value});
}

} // namespace

bool MoveToFormer(SqlConnection& connection, const QString& name, LeftHow how,
                  const HistoryContext& history) {
    // Every row of that name, in any letter case.
    return moveWhere(connection, QStringLiteral("[Name]=? COLLATE GERMAN_NOCASE"), name, name, how, history);
}

bool MoveRowToFormer(SqlConnection& connection, qint64 rowId, const QString& name, LeftHow how,
                     const HistoryContext& history) {
    // Selects by rowid only; `name` is used just for the event.
    return moveWhere(connection, QStringLiteral("rowid=?"), rowId, name, how, history);
}

QList<FormerMember> FormerMembers(SqlConnection& connection) {
    QList<FormerMember> members;
    SqlQuery query(connection, QStringLiteral("SELECT ID, [Name], LastName, [Class], [Level], "
                                              "LeftAt, LeftHow FROM tblFormer "
                                              "ORDER BY [Name] COLLATE GERMAN_NOCASE, LeftAt DESC, ID DESC"));
    while (query.next())
        members.append({query.value(0).toLongLong(), query.value(1).toString(),
                        query.value(2).toString(), query.value(3).toString(),
                        query.value(4).toString(), query.value(5).toString(),
                        query.value(6).toString() == kByHand ? LeftHow::Hand : LeftHow::Roster});
    return members;
}

int FormerMemberCount(SqlConnection& connection) {
    SqlQuery query(connection, QStringLiteral("SELECT COUNT(*) FROM tblFormer"));
    // 0 when the query gives no row.
    return query.next() ? query.value(0).toInt() : 0;
}

qint64 NewestFormerId(SqlConnection& connection, const QString& name) {
    SqlQuery query(connection,
                   QStringLiteral("SELECT ID FROM tblFormer WHERE [Name]=? COLLATE GERMAN_NOCASE "
                                  "ORDER BY LeftAt DESC, ID DESC LIMIT 1"),
                   {name});
    return query.next() ? query.value(0).toLongLong() : 0;
}

QString FormerMainCharacter(SqlConnection& connection, const QString& name) {
    SqlQuery query(connection,
                   QStringLiteral("SELECT MainChar FROM tblFormer WHERE [Name]=? COLLATE GERMAN_NOCASE "
                                  "ORDER BY LeftAt DESC, ID DESC LIMIT 1"),
                   {name});
    // Trimmed; a main character equal to the name in any case means the character was its own
    // main, so the result is empty.
    const QString mainChar = query.next() ? TrimBlanks(query.value(0).toString()) : QString();
    return mainChar.compare(name, Qt::CaseInsensitive) == 0 ? QString() : mainChar;
}

Restoration RestoreFormer(SqlConnection& connection, qint64 formerId, const QString& how,
                          const HistoryContext& history) {
    Restoration restoration;
    QString mainChar;
    {
        // The braces end the reading query before any writes begin.
        SqlQuery former(connection,
                        QStringLiteral("SELECT [Name], MainChar FROM tblFormer WHERE ID=?"),
                        {formerId});
        // Unknown ID: the restoration is returned as it was made.
        if (!former.next())
            return restoration;
        restoration.name = former.value(0).toString();
        mainChar = former.value(1).toString();
    }
    // The name is already in tblMembers in some letter case: nothing is written.
    if (isStored(connection, restoration.name)) {
        restoration.result = RestoreResult::AlreadyStored;
        return restoration;
    }
    // The main character is worked out before the insert, which copies every column except
    // MainChar; the chain stops at the first failing step and undoes nothing, which is left to the
    // caller's transaction.
    const bool ok =
        connection.execute(QStringLiteral("INSERT INTO tblMembers (") + kMemberColumns +
                               QStringLiteral(") SELECT [Name], LastName, Race, [Class], "
                                              "[Level], Rank, RP, ?, LastOn FROM tblFormer "
                                              "WHERE ID=?"),
                           {restoredMainChar(connection, mainChar), formerId}) &&
        connection.execute(QStringLiteral("DELETE FROM tblFormer WHERE ID=?"), {formerId}) &&
        (!history.enabled || RecordEvent(connection,
                                         {restoration.name, history.momentOrNow(),
                                          HistoryKind::Restored, QString(), how},
                                         history.run));
    restoration.result = ok ? RestoreResult::Restored : RestoreResult::Failed;
    return restoration;
}

} // namespace kelvorn::core
