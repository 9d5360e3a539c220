// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/macrorun.h"

#include "core/commandwords.h"
#include "export/exportpages.h"

#include <QCoreApplication>
#include <QDir>
#include <QSet>

namespace kelvorn::session {
using namespace core;

namespace {

// An unattended run tells nobody while it runs: its report carries every
// message to whoever runs it. The session's notice comes back however the
// run ends.
class QuietForTheRun final {
public:
    QuietForTheRun(GuildSession& session, bool quiet)
        : m_session(session), m_notice(session.failureNotice()) {
        if (quiet)
            m_session.setFailureNotice({});
    }
    ~QuietForTheRun() { m_session.setFailureNotice(m_notice); }
    QuietForTheRun(const QuietForTheRun&) = delete;
    QuietForTheRun& operator=(const QuietForTheRun&) = delete;

private:
    GuildSession& m_session;
    FailureNotice m_notice;
};

int storedCharacters(GuildSession& session) {
    GuildStore* store = session.store();
    return store ? store->memberCount() : 0;
}

void fail(MacroReport& report, const QString& message) {
    report.failed = true;
    if (!message.isEmpty() && !report.messages.contains(message))
        report.messages << message;
}

} // namespace

ImportReport SessionMacroSteps::runImport(const QString& command) {
    // The unattended run answers the departure questions by its rules;
    // otherwise the session's decisions (the window's) judge.
    UnattendedDepartures unattended;
    ImportReport report = session::RunImport(m_session, command == commands::ImportAll,
                                             m_unattended ? &unattended : nullptr);
    // Remembered as the dialog remembers it, but not by a run that failed:
    // a failed run changes nothing.
    if (!report.failed) {
        if (const SettingsWrite remembered = RememberImportCommand(m_session.state(), command);
            !remembered) {
            report.failed = true;
            report.messages << remembered.error;
        }
    }
    return report;
}

ExportReport SessionMacroSteps::runExport(const QString& command) {
    if (const SettingsWrite stored = StoreLastExportCommand(m_session.state(), command); !stored) {
        ExportReport report;
        report.failed = true;
        report.error = stored.error;
        return report;
    }
    // One reading of the options for the whole export of the run.
    const exporter::ExportOptions options = exporter::ReadExportOptions(m_session.state());
    // The dialog rewrites the compact page after every command while its
    // option is ticked; the run does the same once, from the characters
    // the command read.
    return RunExportCommand(m_session, command, options, {}, options.compactPage);
}

MacroReport RunMacro(GuildSession& session, bool silent, MacroSteps& steps) {
    MacroReport report;
    GuildState& state = session.state();
    report.importCommand = StoredImportCommand(state);
    report.exportCommand = LastExportCommand(state);
    report.exportFolder = exporter::ExportFolder(state);
    if (state.guildName().isEmpty()) {
        fail(report, QCoreApplication::translate("Macro", "Es ist keine Gilde gewählt."));
        return report;
    }
    // Opened before the run is silent, so a database that cannot be opened
    // is reported as at any other start, by the opening itself.
    if (!session.store()) {
        report.failed = true;
        return report;
    }

    QuietForTheRun quietRun(session, silent);
    if (report.importCommand != commands::ImportActive &&
        report.importCommand != commands::ImportAll) {
        fail(report, QCoreApplication::translate(
                         "Macro", "Der gespeicherte Importbefehl „%1“ ist unbekannt.")
                         .arg(report.importCommand));
        return report;
    }
    report.import = steps.runImport(report.importCommand);
    report.messages << report.import.messages;
    report.warnings << report.import.warnings;
    if (report.import.failed) {
        // The import's own message says why; one line is enough.
        report.failed = true;
        if (report.messages.isEmpty())
            fail(report,
                 QCoreApplication::translate(
                     "Macro", "Der Import ist fehlgeschlagen; es wurde nichts exportiert."));
        report.characters = storedCharacters(session);
        return report;
    }

    if (!IsExportCommand(report.exportCommand)) {
        fail(report, QCoreApplication::translate(
                         "Macro", "Der gespeicherte Exportbefehl „%1“ ist unbekannt.")
                         .arg(report.exportCommand));
    } else {
        report.exported = steps.runExport(report.exportCommand);
        report.exportRan = true;
        report.pagesWritten = int(
            QSet<QString>(report.exported.written.cbegin(), report.exported.written.cend()).size());
        if (report.exported.failed)
            fail(report,
                 report.exported.error.isEmpty()
                     ? QCoreApplication::translate("Macro", "Der Export ist fehlgeschlagen.")
                     : report.exported.error);
    }
    report.characters = storedCharacters(session);
    return report;
}

MacroReport RunMacro(GuildSession& session, bool silent) {
    SessionMacroSteps steps(session, silent);
    return RunMacro(session, silent, steps);
}

QString MacroSummaryLine(const GuildState& state, const MacroReport& report) {
    const int removed = report.import.update.removed;
    // After a failed import nobody knows the roster's list; the number is
    // what the database holds.
    if (report.import.failed && !report.exportRan)
        return QCoreApplication::translate(
                   "Macro", "%1: Import fehlgeschlagen, %2 %3 gespeichert, keine Seite "
                            "geschrieben")
            .arg(state.guildName())
            .arg(report.characters)
            .arg(report.characters == 1 ? QCoreApplication::translate("Macro", "Char")
                                        : QCoreApplication::translate("Macro", "Chars"));
    QString line = QCoreApplication::translate(
                       "Macro", "%1: %2 %3 in der Liste, %4 neu übernommen, %5 entfernt")
                       .arg(state.guildName())
                       .arg(report.characters)
                       .arg(report.characters == 1 ? QCoreApplication::translate("Macro", "Char")
                                                   : QCoreApplication::translate("Macro", "Chars"))
                       .arg(report.import.imported.size())
                       .arg(removed);
    if (report.exportRan)
        line += QCoreApplication::translate("Macro", ", %1 %2 geschrieben nach %3")
                    .arg(report.pagesWritten)
                    .arg(report.pagesWritten == 1 ? QCoreApplication::translate("Macro", "Seite")
                                                  : QCoreApplication::translate("Macro", "Seiten"))
                    .arg(QDir::toNativeSeparators(QDir::cleanPath(report.exportFolder)));
    else
        line += QCoreApplication::translate("Macro", ", keine Seite geschrieben");
    return line;
}

} // namespace kelvorn::session
