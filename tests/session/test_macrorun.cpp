// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/inifile.h"
#include "core/settings.h"
#include "export/exportpages.h"
#include "../core/fulldisk.h"
#include "runfixture.h"
#include "session/macrorun.h"
#include "support/dialogreporting.h"

#include <QFile>

using namespace kelvorn;
using namespace kelvorn::session;
using namespace kelvorn::session::test;

namespace {

using MacroRun = RunFixture;

// Reads a key from the Settings section of the program-wide settings file. If the key is absent,
// the readable placeholder is returned instead of an empty optional, so a failed comparison shows
// what was there.
QString programSetting(const core::GuildState& state, const char* key) {
    return core::readIniKey(core::programSettingsPath(state), "Settings", key)
        .value_or("<fehlt>");
}

// Writes into the same file and section that the macro run takes its stored Import and Export
// commands from. A failed write is recorded as a fatal failure, because the run would otherwise
// silently use its defaults.
void storeProgramSetting(const core::GuildState& state, const char* key, const char* value) {
    ASSERT_TRUE(core::SetIniValue(state, "Settings", key, value,
                                  core::programSettingsPath(state)));
}

// With nothing stored in the program settings, the run falls back to the import command
// IMPORT_ACTIVE and the export command "1", and it writes the single page. Seven of the roster's
// characters are taken, and the inactive one is left out.
TEST_F(MacroRun, WithNothingStoredImportsTheActiveOnesAndWritesThePageOfColumnOne) {
    chooseGuild(1003);
    // The second argument asks for the unattended run. The check at the end of the test shows that
    // the session's silent flag is cleared again once the run is over.
    const MacroReport report = RunMacro(*session, true);
    EXPECT_FALSE(report.failed) << report.messages.join('\n').toStdString();
    EXPECT_EQ(report.importCommand, "IMPORT_ACTIVE");
    EXPECT_EQ(report.exportCommand, "1");
    EXPECT_FALSE(report.import.imported.contains("Birte Sommer")); // inactive
    EXPECT_EQ(report.import.imported.size(), 7);
    EXPECT_EQ(report.characters, 7);
    EXPECT_TRUE(QFile::exists(exporter::SinglePagePath(session->state())));
    // The commands are remembered as the dialogs remember them, so the status
    // page offers to repeat them.
    EXPECT_EQ(programSetting(session->state(), "Import"), "IMPORT_ACTIVE");
    EXPECT_EQ(programSetting(session->state(), "Export"), "1");
    EXPECT_FALSE(session->state().silentMode());
}

TEST_F(MacroRun, ImportAllWithAFullSetTakesEveryoneAndWritesTwoPagesPerColumn) {
    chooseGuild(1003);
    storeProgramSetting(session->state(), "Import", "IMPORT_ALL");
    storeProgramSetting(session->state(), "Export", "CREATE_FULL_SET");
    const MacroReport report = RunMacro(*session, true);
    ASSERT_FALSE(report.failed) << report.messages.join('\n').toStdString();
    EXPECT_TRUE(report.import.imported.contains("Birte Sommer"));
    EXPECT_TRUE(report.import.imported.contains("Detlef"));
    EXPECT_EQ(report.characters, 10); // the second Finn shares the first one's name
    // Nine columns, each written grouped and ungrouped, give 18 set pages. The compact page makes
    // the 19 that pagesWritten must count.
    for (int column = 1; column <= 9; ++column)
        for (const bool grouped : {false, true})
            EXPECT_TRUE(QFile::exists(exporter::SetPagePath(session->state(), column, grouped)))
                << column << grouped;
    EXPECT_TRUE(QFile::exists(exporter::CompactPagePath(session->state())));
    EXPECT_EQ(report.pagesWritten, 19);
    // The summary names the guild, the characters in the list, the new, the removed and the
    // written pages, and the cleaned export folder. Here 10 listed and 10 new, because nothing was
    // stored before this run.
    EXPECT_EQ(MacroSummaryLine(session->state(), report),
              QString::fromUtf8("Silberne Eule: 10 Chars in der Liste, 10 neu übernommen, "
                                "0 entfernt, 19 Seiten geschrieben nach ") +
                  QDir::cleanPath(exporter::ExportFolder(session->state())));
}

// A character the roster no longer lists: asked about from the link,
// removed without a question in the unattended run; silent is clear after.
TEST_F(MacroRun, QuestionsAreAskedFromTheLinkAndAnsweredYesWhenSilent) {
    // Each pass builds a new session in its own temporary home, so the removal and the stored rows
    // of the first pass cannot carry over into the second.
    for (const bool silent : {false, true}) {
        SCOPED_TRACE(silent ? "silent" : "from the link");
        QTemporaryDir otherHome;
        session = std::make_unique<GuildSession>(otherHome.path());
        // Dialog reporting is bound to one session, so it has to be set up again after the session
        // is replaced. The recorded texts are then cleared so that only this pass's questions are
        // counted.
        kelvorn::testing::ReportThroughDialogs(*session);
        dialogs.texts.clear();
        chooseGuild(1003);
        // Zorro is stored but is not on the roster of guild 1003, so the update part of the run
        // has to deal with him as unlisted.
        store({{"Zorro", "", " ", 50, 1, 10, "Paladin", "Briton", "kürzlich"}});
        const MacroReport report = RunMacro(*session, silent);
        EXPECT_FALSE(report.failed);
        EXPECT_EQ(report.import.update.removed, 1);
        EXPECT_FALSE(rows().join(' ').contains("Zorro"));
        if (silent) {
            // While silent the question is never shown, yet the removal count above is still 1, so
            // the run answered it Yes by itself.
            EXPECT_TRUE(dialogs.texts.isEmpty()) << dialogs.texts.join('\n').toStdString();
        } else {
            ASSERT_FALSE(dialogs.texts.isEmpty());
            EXPECT_TRUE(dialogs.texts[0].startsWith("Zorro wurde nicht in der XML Datei gefunden"));
        }
        EXPECT_FALSE(session->state().silentMode());
        // The session is dropped before otherHome goes out of scope at the end of the pass, so it
        // never outlives the folder it works in.
        session.reset();
    }
}

// A failed download changes nothing: no row, no page, and one German message
// in the report, none shown while silent.
TEST_F(MacroRun, FailedDownloadExportsNothing) {
    // The second argument picks a download variant that, as the expectations below show, fails the
    // import before any row is stored.
    chooseGuild(1003, QStringLiteral("notxml"));
    const MacroReport report = RunMacro(*session, true);
    EXPECT_TRUE(report.failed);
    EXPECT_FALSE(report.exportRan);
    EXPECT_TRUE(rows().isEmpty());
    // An export folder that does not exist, or one without .htm files, both count as nothing
    // written.
    EXPECT_FALSE(QDir(exporter::ExportFolder(session->state())).exists() &&
                 !QDir(exporter::ExportFolder(session->state()))
                      .entryList({"*.htm"}, QDir::Files)
                      .isEmpty());
    EXPECT_TRUE(dialogs.texts.isEmpty());
    ASSERT_FALSE(report.messages.isEmpty());
    EXPECT_TRUE(report.messages[0].contains("Fehler")) << report.messages[0].toStdString();
    EXPECT_FALSE(session->state().silentMode());
    EXPECT_TRUE(MacroSummaryLine(session->state(), report).endsWith("keine Seite geschrieben"));
}

// After a failed download nobody knows what the roster lists: the summary
// says what the database holds. The server's error status shows as itself.
TEST_F(MacroRun, SummaryAfterAFailedDownloadSaysWhatIsStored) {
    chooseGuild(1003);
    // A first successful run stores the seven active characters. The failing second run then has
    // to report those stored rows, not a roster count.
    ASSERT_FALSE(RunMacro(*session, true).failed);
    chooseGuild(1003, QStringLiteral("servererror"));
    const MacroReport report = RunMacro(*session, true);
    EXPECT_TRUE(report.failed);
    EXPECT_EQ(MacroSummaryLine(session->state(), report),
              "Silberne Eule: Import fehlgeschlagen, 7 Chars gespeichert, keine Seite geschrieben");
    ASSERT_EQ(report.messages.size(), 1);
    EXPECT_TRUE(report.messages[0].endsWith("500: Der Server meldet den Fehler 500."))
        << report.messages[0].toStdString();
}

// The session's own steps, with a disk that is full while the pages are
// written.
class FullDiskWhileExporting final : public MacroSteps {
public:
    explicit FullDiskWhileExporting(GuildSession& session) : m_steps(session) {}
    ImportReport runImport(const QString& command) override { return m_steps.runImport(command); }
    ExportReport runExport(const QString& command) override {
        // The full disk lives only for the length of runExport, so the import still writes its
        // rows normally and only the page writing meets it. The argument is passed exactly as the
        // helper expects it.
        const kelvorn::test::FullDisk disk(1000);
        return m_steps.runExport(command);
    }

private:
    // Every call is passed on to the session's own steps, so the run behaves as usual except for
    // the disk.
    SessionMacroSteps m_steps;
};

// A full disk fails the run with one German line naming the page; every
// page stays as the last run left it.
TEST_F(MacroRun, FullDiskFailsTheRunAndKeepsEveryPage) {
    chooseGuild(1003);
    storeProgramSetting(session->state(), "Export", "CREATE_FULL_SET");
    ASSERT_FALSE(RunMacro(*session, true).failed);
    const QString folder = exporter::ExportFolder(session->state());
    // Lists each .htm page as its name followed by its whole content, in name order. Comparing two
    // lists therefore catches a changed, added or removed page; a page that cannot be opened shows
    // as "?".
    const auto pages = [&folder] {
        QStringList all;
        for (const QString& page : QDir(folder).entryList({"*.htm"}, QDir::Files, QDir::Name)) {
            QFile file(folder + page);
            all << page + ":" + (file.open(QIODevice::ReadOnly) ? file.readAll() : "?");
        }
        return all;
    };
    const QStringList before = pages();
    ASSERT_EQ(before.size(), 19);
    // IMPORT_ALL brings in rows the first run did not take, so a successful export would have had
    // to change pages. Identical pages afterwards thus show that the failed export touched none.
    storeProgramSetting(session->state(), "Import", "IMPORT_ALL"); // new rows, new pages

    FullDiskWhileExporting steps(*session);
    // Passing the steps object replaces the session's own import and export steps for this one
    // run.
    const MacroReport report = RunMacro(*session, true, steps);
    EXPECT_TRUE(report.failed);
    ASSERT_EQ(report.messages.size(), 1) << report.messages.join('\n').toStdString();
    EXPECT_TRUE(report.messages[0].startsWith("Die Seite " + folder))
        << report.messages[0].toStdString();
    EXPECT_EQ(pages(), before);
}

TEST_F(MacroRun, UnknownStoredCommandsFailWithAGermanLine) {
    chooseGuild(1003);
    // SHOW_SINGLE is not among the export commands that the stored setting accepts. The run fails
    // before exporting and reports the command in German quotes.
    storeProgramSetting(session->state(), "Export", "SHOW_SINGLE");
    const MacroReport report = RunMacro(*session, true);
    EXPECT_TRUE(report.failed);
    EXPECT_FALSE(report.exportRan);
    EXPECT_TRUE(report.messages.join('\n').contains(
        QString::fromUtf8("Der gespeicherte Exportbefehl „SHOW_SINGLE“ ist unbekannt.")));
}

} // namespace
