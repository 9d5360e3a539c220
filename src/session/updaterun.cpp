#include "session/updaterun.h"

#include "core/commandwords.h"
#include "core/members.h"
#include "core/messages.h"
#include "core/pagetext.h"
#include "core/sqltransaction.h"
#include "roster/characterupdate.h"
#include "roster/guildinfo.h"
#include "roster/rostercharacter.h"
#include "session/guildroster.h"
#include "session/runfailure.h"

#include <QCoreApplication>
#include <vector>

namespace kelvorn::session {
using namespace core;

namespace {

struct StoredRow {
    qint64 rowId;
    QVariant name; // invalid when the row has no name
    QString lastName;
};

// The rows as they stand before the run, in the table's own order. The run
// changes the table as it goes, so it does not walk a live cursor.
std::vector<StoredRow> storedRows(SqlConnection& connection) {
    std::vector<StoredRow> rows;
    SqlQuery query(connection,
                   QStringLiteral("SELECT rowid, [Name], LastName FROM tblMembers ORDER BY rowid"));
    while (query.next())
        rows.push_back({query.value(0).toLongLong(), query.value(1), query.value(2).toString()});
    return rows;
}

bool rowExists(SqlConnection& connection, qint64 rowId) {
    SqlQuery query(connection, QStringLiteral("SELECT 1 FROM tblMembers WHERE rowid=?"), {rowId});
    return query.next();
}

QString unlistedQuestion(const QString& name, const QString& lastName, const QString& guild) {
    return TrimBlanks(name + QLatin1Char(' ') + lastName) +
           QStringLiteral(" wurde nicht in der XML Datei gefunden,\r\ndann ist ") + name +
           QStringLiteral(" wohl auch kein Mitglied mehr der Gilde ") + guild +
           QStringLiteral(".\r\n\r\nSoll ich ") + name +
           QStringLiteral(" von der Liste streichen?");
}

MessageAnswer answer(GuildSession& session, const QString& question, MessageButtons buttons,
                     MessageIcon icon) {
    if (session.state().silentMode())
        return MessageAnswer::Yes;
    return userDialogs().ask(question, buttons, icon);
}

// Yes for a character the roster no longer lists: a main character's alts go
// to a new main character, as the info panel's deletion does (with its own
// question); any other row is deleted alone. True when it was deleted.
bool removeCharacter(GuildSession& session, SqlConnection& connection, const StoredRow& row,
                     bool& failed) {
    const QString name = row.name.toString();
    if (!AltNames(connection, name, false).isEmpty()) {
        const DeletionPlan plan =
            PlanDeletion(connection, commands::DeletePrefix +
                                         TrimBlanks(name + QLatin1Char(' ') + row.lastName));
        if (answer(session, plan.question, MessageButtons::YesNo, MessageIcon::Warning) !=
            MessageAnswer::Yes)
            return false;
        ExecuteDeletion(connection, plan);
        return true;
    }
    failed =
        !connection.execute(QStringLiteral("DELETE FROM tblMembers WHERE rowid=?"), {row.rowId});
    return !failed;
}

} // namespace

bool WriteGuildInfo(GuildSession& session, const QString& roster) {
    return roster::UpdateGuildInfo(session.state(), roster) != roster::GuildInfoResult::WriteFailed;
}

UpdateReport UpdateCharacters(GuildSession& session, const roster::RosterIndex& roster) {
    UpdateReport report;
    SqlConnection* connection = session.connection();
    if (!connection) {
        report.failed = true;
        return report;
    }
    if (roster.text().isEmpty())
        return report;

    const std::vector<StoredRow> rows = storedRows(*connection);
    SqlTransaction transaction(*connection);
    if (!transaction.isActive()) {
        ReportDatabaseFailure(session, report);
        return report;
    }
    bool failed = false;
    for (const StoredRow& row : rows) {
        if (row.name.isValid()) {
            const roster::RosterCharacter character =
                roster::ReadCharacter(row.name.toString(), roster);
            if (!character.name.isEmpty()) {
                failed = !roster::WriteMemberUpdate(*connection, row.rowId,
                                                    roster::MemberUpdateFor(character));
                report.updated += failed ? 0 : 1;
            } else if (rowExists(*connection, row.rowId)) {
                const MessageAnswer choice =
                    answer(session,
                           unlistedQuestion(row.name.toString(), row.lastName,
                                            session.state().guildName()),
                           MessageButtons::YesNoCancel, MessageIcon::Question);
                if (choice == MessageAnswer::Cancel) {
                    report.cancelled = true;
                    break;
                }
                if (choice == MessageAnswer::Yes &&
                    removeCharacter(session, *connection, row, failed))
                    ++report.removed;
            }
        }
        if (failed)
            break;
        QCoreApplication::processEvents();
    }
    if (failed || !transaction.commit()) {
        ReportDatabaseFailure(session, report);
        report.updated = 0;
        report.removed = 0;
    }
    return report;
}

UpdateReport RunUpdate(GuildSession& session) {
    UpdateReport report;
    if (!session.connection()) {
        report.failed = true;
        return report;
    }
    const GuildRosterFetch fetch = FetchGuildRoster(session);
    if (fetch.failed()) {
        report.failed = true;
        report.messages = fetch.messages;
        return report;
    }
    report = UpdateCharacters(session, roster::RosterIndex(fetch.text));
    if (!WriteGuildInfo(session, fetch.text))
        report.failed = true;
    return report;
}

} // namespace kelvorn::session
