#include "session/importrun.h"

#include "core/commandwords.h"
#include "core/history.h"
#include "core/settings.h"
#include "core/sqltransaction.h"
#include "roster/characterimport.h"
#include "session/guildroster.h"
#include "session/runfailure.h"
#include "session/runnotice.h"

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
    ImportReport report = ImportFromRoster(session, fetch.text, all);
    AnnounceRun(session, report, report.update.guarded);
    return report;
}

ImportReport ImportFromRoster(GuildSession& session, const QString& rosterText, bool all) {
    ImportReport report;
    SqlConnection* connection = session.connection();
    if (!connection || rosterText.isEmpty()) {
        report.failed = true;
        return report;
    }
    const roster::RosterIndex roster(rosterText);
    // The import and the update run that follows are one run in the history.
    HistoryContext history;
    history.enabled = session.recordsHistory();
    history.moment = HistoryMoment(QDateTime::currentDateTime());
    {
        SqlTransaction transaction(*connection);
        bool failed = !transaction.isActive();
        if (!failed && history.enabled) {
            history.run = StartRun(*connection, history.moment);
            failed = history.run <= 0;
        }
        if (!failed)
            report.imported = roster::ImportCharacters(*connection, roster, all, history, &failed);
        if (failed || !transaction.commit()) {
            report.imported.clear();
            ReportDatabaseFailure(session, report);
            return report;
        }
    }
    report.run = history.run;
    if (!WriteGuildInfo(session, rosterText))
        report.failed = true;
    if (!report.imported.isEmpty()) {
        report.update = UpdateCharacters(session, roster, history.run);
        report.failed = report.failed || report.update.failed;
        report.messages << report.update.messages;
    }
    return report;
}

QString StoredImportCommand(const GuildState& state) {
    const QString stored = GetIniValue(state, QStringLiteral("Settings"), QStringLiteral("Import"),
                                       QString(), GetFilePath(state, ProgramSettingsFile));
    return stored.isEmpty() ? commands::ImportActive : stored;
}

bool RememberImportCommand(const GuildState& state, const QString& command) {
    return SetIniValue(state, QStringLiteral("Settings"), QStringLiteral("Import"), command,
                       GetFilePath(state, ProgramSettingsFile));
}

} // namespace kelvorn::session
