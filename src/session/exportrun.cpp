// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/exportrun.h"

#include "core/commandwords.h"
#include "core/settings.h"
#include "export/exportmembers.h"
#include "export/memberdata.h"
#include "export/pagefile.h"
#include "export/trendpage.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <memory>

namespace kelvorn::session {

using namespace core;
using exporter::ExportOptions;
using exporter::PageWriteResult;

namespace {

// The number of sortable columns and the length of one set pass; a full set makes two passes, so
// it reports over 2 * kColumns steps.
constexpr int kColumns = 9;

// The column of a word "1" to "9", else 0.
int columnOf(const QString& word) {
    // Only a single character from '1' to '9' counts, so "0", "10" or "12" give 0, which every
    // caller reads as no column.
    if (word.size() != 1 || word[0] < QLatin1Char('1') || word[0] > QLatin1Char('9'))
        return 0;
    return word[0].digitValue();
}

// The progress callback may be empty; this skips it then, so callers report without checking.
void report(const ExportProgress& progress, double value) {
    if (progress)
        progress(value);
}

// Pending window events run during a long export, so the windows stay
// responsive and the progress shows: called for every row, they run once
// this much time has passed since they last ran (well within the 50 ms a
// window may wait), not a system call per row. No export holds a database
// transaction open.
constexpr qint64 kEventIntervalMs = 20;

void letEventsRunNow() {
    // The static timer is shared by every export in the process and is invalid until the first
    // call, so the first call always runs events.
    static QElapsedTimer sinceEvents;
    if (sinceEvents.isValid() && !sinceEvents.hasExpired(kEventIntervalMs))
        return;
    QCoreApplication::processEvents();
    // The timer restarts after the events have run, so the interval counts from then: with rows at
    // 0, 5 and 25 ms, events run at 0 and 25.
    sinceEvents.start();
}

const exporter::YieldFunction& letEventsRun() {
    // One yield function is built once and handed out by reference to every exporter call, and
    // each call goes through the throttle above.
    static const exporter::YieldFunction yield = [] { letEventsRunNow(); };
    return yield;
}

// Adds one page's result; false once a write has failed, so the export
// stops. The failure is told through the session's notice.
bool take(GuildSession& session, ExportReport& report, const PageWriteResult& result) {
    // Paths are added even from a failed result, so the report keeps whatever paths the failing
    // call names.
    report.written += result.written;
    if (!result.ok) {
        // Callers stop at the first false, so error holds the first failure of a command.
        report.failed = true;
        report.error = result.error;
        session.tell(result.error);
    }
    return result.ok;
}

// The characters an export command's pages share, read once for all of
// them (with the compact page that follows it) when first asked for; none
// without a database.
class MembersOnce final {
public:
    explicit MembersOnce(GuildSession& session) : m_session(session) {}
    // m_read is set before the check, so a guild without a name or store is not asked again, and
    // every later get returns null.
    exporter::ExportMembers* get() {
        if (!m_read) {
            m_read = true;
            if (!m_session.state().guildName().isEmpty() && m_session.store())
                m_members = std::make_unique<exporter::ExportMembers>(*m_session.store(),
                                                                      letEventsRun());
        }
        return m_members.get();
    }

private:
    // The session is borrowed; a MembersOnce lives only inside one command call.
    GuildSession& m_session;
    bool m_read = false;
    std::unique_ptr<exporter::ExportMembers> m_members;
};

// One pass over the nine columns of a set, at `first + n` of `steps`.
bool exportColumns(GuildSession& session, exporter::ExportMembers* members,
                   const ExportOptions& options, bool fullSet, int first, int steps,
                   const ExportProgress& progress, ExportReport& result) {
    for (int n = 1; n <= kColumns; ++n) {
        // Progress steps for every column, ticked or not: the second pass of a full set reports
        // 10/18 through 18/18 even with columns skipped.
        report(progress, double(first + n) / steps);
        // Without members (no guild name or no store) every column is skipped, and the pass
        // succeeds with nothing written.
        if (!options.column(n) || !members)
            continue;
        // The pass stops at the first failed page; pages written before it stay listed in
        // result.written.
        if (!take(session, result, exporter::ExportList(session.state(), *members, options, n, true,
                                               fullSet, session.statistics(), letEventsRun())))
            return false;
        // The throttled event pass also runs between pages, not only between rows inside a page.
        letEventsRunNow();
    }
    return true;
}

// With option 18 the trend page goes with the member pages that link to it.
bool exportTrend(GuildSession& session, const ExportOptions& options, ExportReport& result) {
    // Without option 18 there is nothing to write, and that counts as success, so the caller goes
    // on to remove stale pages.
    if (!options.guildTrend)
        return true;
    return take(session, result, exporter::ExportTrendPage(session.state(), session.store(),
                                                  session.runMoment().date(), options.language));
}

// Once every page of a command is written, the pages that are no longer part
// of the set go; a failed export removes nothing, so each page stays old or
// new. The compact page stays while option 16 is ticked: the caller writes it
// (or removes it) next.
void removeStalePages(GuildSession& session, const ExportOptions& options,
                      const ExportReport& result) {
    if (result.failed)
        return;
    // The compact and trend paths are kept whenever their options are ticked, even if this run did
    // not write them, so RemovePagesOtherThan leaves them.
    QStringList keep = result.written;
    if (options.compactPage)
        keep << exporter::CompactPagePath(session.state());
    if (options.guildTrend)
        keep << exporter::TrendPagePath(session.state());
    exporter::RemovePagesOtherThan(session.state(), keep);
}

} // namespace

// Any single digit word '1' to '9' counts, besides the set and data words; CreateCompact is not
// among them, though runCommand handles it.
bool IsExportCommand(const QString& word) {
    return columnOf(word) > 0 || word == commands::CreateSet || word == commands::CreateFullSet ||
           word == commands::CreateData || word == commands::CreateDataCsv ||
           word == commands::CreateDataJson;
}

// Both single-format data words map to CreateData, so repeating the last export writes CSV and
// JSON.
QString RepeatedExportCommand(const QString& word) {
    if (word == commands::CreateDataCsv || word == commands::CreateDataJson)
        return commands::CreateData;
    return word;
}

QString LastExportCommand(const GuildState& state) {
    return ProgramSettings(state).value(ProgramKey::LastExport);
}

SettingsWrite StoreLastExportCommand(const GuildState& state, const QString& command) {
    return ProgramSettings(state).store(ProgramKey::LastExport, command);
}

SettingsWrite StoreExportOption(const GuildState& state, int option, bool on) {
    // A number outside kFirstExportOption to kLastExportOption stores nothing; the empty error
    // text leaves the caller no line to show.
    if (option < kFirstExportOption || option > kLastExportOption)
        return {false, QString()};
    return GuildSettings(state).storeExportOption(ExportOption(option), on);
}

ExportReport ExportSinglePage(GuildSession& session, int column, const ExportProgress& progress) {
    return ExportSinglePage(session, column, exporter::ReadExportOptions(session.state()),
                            progress);
}

ExportReport ExportSinglePage(GuildSession& session, int column, const ExportOptions& options,
                              const ExportProgress& progress) {
    ExportReport result;
    // A column outside 1 to 9 gives an empty, unfailed report that writes and removes nothing.
    if (column < 1 || column > kColumns)
        return result;
    // The single page reports done at once; the bar does not step during the write.
    report(progress, 1);
    // This passes the store directly instead of a shared member reading, and the trend page
    // follows only when the page was written.
    if (take(session, result, exporter::ExportList(session.state(), session.store(), options, column,
                                          false, false, session.statistics(), letEventsRun())))
        exportTrend(session, options, result);
    // This runs after a failure too; removeStalePages itself returns early then.
    removeStalePages(session, options, result);
    return result;
}

ExportReport ExportSet(GuildSession& session, const ExportProgress& progress) {
    return ExportSet(session, exporter::ReadExportOptions(session.state()), progress);
}

namespace {

ExportReport exportSet(GuildSession& session, const ExportOptions& options,
                       const ExportProgress& progress, MembersOnce& members) {
    ExportReport result;
    // 0.001 puts the dialog into busy mode before the first column reports 1/9.
    report(progress, 0.001);
    // first 0 and steps 9 make the columns report 1/9 through 9/9.
    if (exportColumns(session, members.get(), options, false, 0, kColumns, progress, result))
        exportTrend(session, options, result);
    removeStalePages(session, options, result);
    return result;
}

ExportReport exportFullSet(GuildSession& session, const ExportOptions& stored,
                           const ExportProgress& progress, MembersOnce& members) {
    ExportReport result;
    report(progress, 0.001);
    ExportOptions options = stored;
    // Only this copy changes: the twins need both forms, whatever is stored.
    options.indentAlts = false;
    options.altsUnderMain = false;
    // The first pass reports 1/18 to 9/18; a failure returns at once, so no grouped twins or trend
    // page are written and nothing is removed.
    if (!exportColumns(session, members.get(), options, true, 0, 2 * kColumns, progress, result))
        return result;
    options.indentAlts = true;
    options.altsUnderMain = true;
    // The second pass starts at 9 and reports 10/18 to 18/18.
    if (exportColumns(session, members.get(), options, true, kColumns, 2 * kColumns, progress,
                      result))
        exportTrend(session, options, result);
    // This passes the changed copy; the copy keeps compactPage and guildTrend as stored, which are
    // the only options removeStalePages reads.
    removeStalePages(session, options, result);
    return result;
}

ExportReport exportCompactPage(GuildSession& session, const ExportOptions& options,
                               MembersOnce& members) {
    ExportReport result;
    // The path is known beforehand so the check below can tell whether the writer produced the
    // compact page.
    const QString path = exporter::CompactPagePath(session.state());
    // When called from RunExportCommand, this reuses the characters the preceding command already
    // read.
    exporter::ExportMembers* read = members.get();
    // Written over the old page; only a guild without characters, which
    // gets no page, loses the old one.
    if (!take(session, result,
              read ? exporter::ExportGrouped(session.state(), *read, options, letEventsRun())
                   : PageWriteResult()) ||
        result.written.contains(path))
        return result;
    // This is reached when the writer produced no compact page: an old page is deleted, and a
    // missing file is no error.
    if (QFileInfo::exists(path) && !QFile::remove(path)) {
        result.failed = true;
        result.error =
            QCoreApplication::translate("ExportRun", "Die Datei %1 konnte nicht gelöscht werden.")
                .arg(QDir::toNativeSeparators(path));
        session.tell(result.error);
    }
    return result;
}

} // namespace

ExportReport ExportSet(GuildSession& session, const ExportOptions& options,
                       const ExportProgress& progress) {
    MembersOnce members(session);
    return exportSet(session, options, progress, members);
}

ExportReport ExportFullSet(GuildSession& session, const ExportProgress& progress) {
    return ExportFullSet(session, exporter::ReadExportOptions(session.state()), progress);
}

ExportReport ExportFullSet(GuildSession& session, const ExportOptions& options,
                           const ExportProgress& progress) {
    MembersOnce members(session);
    return exportFullSet(session, options, progress, members);
}

ExportReport ExportCompactPage(GuildSession& session) {
    return ExportCompactPage(session, exporter::ReadExportOptions(session.state()));
}

ExportReport ExportCompactPage(GuildSession& session, const ExportOptions& options) {
    MembersOnce members(session);
    return exportCompactPage(session, options, members);
}

ExportReport ExportMemberData(GuildSession& session, bool csv, bool json,
                              const ExportProgress& progress) {
    return ExportMemberData(session, csv, json, exporter::ReadExportOptions(session.state()),
                            progress);
}

ExportReport ExportMemberData(GuildSession& session, bool csv, bool json,
                              const ExportOptions& options, const ExportProgress& progress) {
    ExportReport result;
    // Like the pages: without a guild there is nothing to write.
    if (session.state().guildName().isEmpty() || !session.store())
        return result;
    report(progress, 0.001);
    exporter::PageWriteResult folder;
    // A folder that cannot be made is recorded through take with its error, and no data file is
    // tried.
    if (!exporter::MakeExportFolder(session.state(), folder)) {
        take(session, result, folder);
        return result;
    }
    using exporter::DataFormat;
    // CSV always comes before JSON; a failed CSV write returns before JSON is tried.
    for (const DataFormat format : {DataFormat::Csv, DataFormat::Json}) {
        if ((format == DataFormat::Csv && !csv) || (format == DataFormat::Json && !json))
            continue;
        if (!take(session, result,
                  exporter::WriteMemberData(session.state(), session.store(), options, format,
                                            exporter::MemberDataPath(session.state(), format))))
            return result;
        // The throttled event pass runs between the two files.
        letEventsRunNow();
    }
    // This is reached only when every requested file was written; with csv and json both false it
    // still reports 1 and returns an empty report.
    report(progress, 1);
    return result;
}

ExportReport RunExportCommand(GuildSession& session, const QString& command,
                              const ExportProgress& progress) {
    return RunExportCommand(session, command, exporter::ReadExportOptions(session.state()),
                            progress);
}

namespace {

// Words are matched exactly, with the column digits last; an unknown word gives an empty, unfailed
// report. The data and single-page paths do not use members.
ExportReport runCommand(GuildSession& session, const QString& command,
                        const ExportOptions& options, const ExportProgress& progress,
                        MembersOnce& members) {
    if (command == commands::CreateSet)
        return exportSet(session, options, progress, members);
    if (command == commands::CreateFullSet)
        return exportFullSet(session, options, progress, members);
    if (command == commands::CreateCompact)
        return exportCompactPage(session, options, members);
    if (command == commands::CreateData)
        return ExportMemberData(session, true, true, options, progress);
    if (command == commands::CreateDataCsv)
        return ExportMemberData(session, true, false, options, progress);
    if (command == commands::CreateDataJson)
        return ExportMemberData(session, false, true, options, progress);
    if (const int column = columnOf(command))
        return ExportSinglePage(session, column, options, progress);
    return {};
}

} // namespace

ExportReport RunExportCommand(GuildSession& session, const QString& command,
                              const ExportOptions& options, const ExportProgress& progress,
                              bool compactPage) {
    MembersOnce members(session);
    ExportReport report = runCommand(session, command, options, progress, members);
    // The compact page follows only an unfailed command and reuses that command's MembersOnce, so
    // the characters are read once for both.
    if (compactPage && !report.failed) {
        const ExportReport compact = exportCompactPage(session, options, members);
        // Compact paths come after the command's; failed and error are taken from the compact run,
        // since report.failed was false here.
        report.written += compact.written;
        report.failed = compact.failed;
        report.error = compact.error;
    }
    return report;
}

QString FirstSetPagePath(const GuildState& state, const ExportOptions& options) {
    // Columns are tried from 1 to 9 and the first ticked one wins: with only 3 and 7 ticked,
    // column 3's page is returned.
    for (int n = 1; n <= kColumns; ++n)
        if (options.column(n))
            return exporter::SetPagePath(state, n, false);
    // With no ticked column, the single page path is returned instead.
    return exporter::SinglePagePath(state);
}

} // namespace kelvorn::session
