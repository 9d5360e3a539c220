#include "session/importrun.h"

#include "core/commandwords.h"
#include "core/history.h"
#include "core/messages.h"
#include "core/settings.h"
#include "core/sqltransaction.h"
#include "roster/characterimport.h"
#include "session/guildroster.h"
#include "session/leaverguard.h"
#include "session/runfailure.h"

#include <QDateTime>

namespace kelvorn::session {
using namespace core;

ImportReport RunImport(GuildSession& session, bool all) {
    if (!session.connection()) {
        ImportReport report;
        report.failed = true;
        return report;
    }
    const GuildRosterFetch fetch = FetchGuildRoster(session);
    if (fetch.failed()) {
        ImportReport report;
        report.failed = true;
        report.messages = fetch.messages;
        return report;
    }
    return ImportFromRoster(session, fetch.text, all);
}

namespace {

int storedCharacters(SqlConnection& connection) {
    SqlQuery query(connection,
                   QStringLiteral("SELECT COUNT(*) FROM tblMembers WHERE [Name] IS NOT NULL"));
    return query.next() ? query.value(0).toInt() : 0;
}

void fail(GuildSession& session, ImportReport& report, const QString& message) {
    report.failed = true;
    report.messages << message;
    if (!session.state().silentMode())
        showWarning(message);
}

} // namespace

ImportReport ImportFromRoster(GuildSession& session, const QString& rosterText, bool all) {
    ImportReport report;
    SqlConnection* connection = session.connection();
    if (!connection || rosterText.isEmpty()) {
        report.failed = true;
        return report;
    }
    const roster::RosterIndex roster(rosterText);
    // A roster without a single character while the guild has some is
    // broken, as the update run's guard judges it: nothing changes.
    if (roster.characterCount() == 0) {
        const int stored = storedCharacters(*connection);
        if (stored > 0) {
            fail(session, report, BrokenRosterLine(session.state().guildName(), {stored, 0}));
            return report;
        }
    }
    // The facts first: a settings file that cannot take them stops the run
    // before the database changes.
    QString failure;
    if (!WriteGuildInfo(session, rosterText, &failure)) {
        report.failed = true;
        report.messages << failure;
        return report;
    }
    // The import and the update run that follows are one run in the history
    // and one transaction: a run stopped at any point leaves the database as
    // it was before it.
    HistoryContext history;
    history.enabled = session.recordsHistory();
    history.moment = HistoryMoment(QDateTime::currentDateTime());
    SqlTransaction transaction(*connection);
    bool failed = !transaction.isActive();
    if (!failed && history.enabled) {
        history.run = StartRun(*connection, history.moment);
        failed = history.run <= 0;
    }
    if (!failed)
        report.imported = roster::ImportCharacters(*connection, roster, all, history, &failed);
    if (!failed && !report.imported.isEmpty()) {
        failed = !UpdateWithinTransaction(session, *connection, roster, history, report.update);
        report.messages << report.update.messages;
        report.failed = report.update.failed;
    }
    if (failed || !transaction.commit()) {
        report.imported.clear();
        report.update.updated = 0;
        report.update.removed = 0;
        ReportDatabaseFailure(session, report);
    }
    return report;
}

QString StoredImportCommand(const GuildState& state) {
    const QString stored = GetIniValue(state, QStringLiteral("Settings"), QStringLiteral("Import"),
                                       QString(), GetFilePath(state, ProgramSettingsFile));
    return stored.isEmpty() ? commands::ImportActive : stored;
}

bool RememberImportCommand(const GuildState& state, const QString& command, QString* failure) {
    return SetIniValue(state, QStringLiteral("Settings"), QStringLiteral("Import"), command,
                       GetFilePath(state, ProgramSettingsFile), failure);
}

} // namespace kelvorn::session
