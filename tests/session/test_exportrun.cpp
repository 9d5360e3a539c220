// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/commandwords.h"
#include "core/inifile.h"
#include "core/settings.h"
#include "export/exportpages.h"
#include "export/trendpage.h"
#include "session/exportrun.h"
#include "../core/fulldisk.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <functional>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

using namespace kelvorn;
using namespace kelvorn::core;

namespace {

// A guild "Die Recken" with a main character, its alt and an inactive main
// character, in a session of a temporary home folder.
class ExportRunTest : public ::testing::Test {
protected:
    // home is declared before session because session's initialiser reads home.path(), and members
    // are initialised in declaration order.
    QTemporaryDir home;
    session::GuildSession session{home.path()};
    QString guildFile;

    // The members are inserted straight into tblMembers over the session's connection. Silent mode
    // and the guild name are set first, because the export folder and settings file are derived
    // from the guild name.
    void SetUp() override {
        ASSERT_TRUE(home.isValid());
        session.state().setSilentMode(true);
        session.state().setGuildName("Die Recken");
        SqlConnection* c = session.connection();
        ASSERT_NE(c, nullptr);
        // Every column except the name, MainChar and LastOn gets the same value. A main character
        // has MainChar " ", a single space, and an alt names its main character there.
        const auto add = [c](const char* name, const char* mainChar, const char* lastOn) {
            ASSERT_TRUE(c->execute("INSERT INTO tblMembers ([Name], LastName, Race, [Class], "
                                   "[Level], Rank, RP, MainChar, LastOn) VALUES "
                                   "(?, ' ', 'Briton', 'Paladin', 50, 1, 12345, ?, ?)",
                                   {name, mainChar, lastOn}));
        };
        // Aldor is a main character, Brannwen is Aldor's alt, and Cedric is a main character whose
        // LastOn is "inaktiv".
        add("Aldor", " ", "kürzlich");
        add("Brannwen", "Aldor", "kürzlich");
        add("Cedric", " ", "inaktiv");
        guildFile = GuildPaths(session.state()).settingsFile();
    }
    // StoreExportOption's result is dropped, so an option number it refuses, such as 0 or 19, goes
    // unnoticed here.
    void setOption(int n, bool on) { session::StoreExportOption(session.state(), n, on); }
    // The pages in the export folder, by file name.
    QStringList pages() {
        return QDir(exporter::ExportFolder(session.state()))
            .entryList({"*.htm"}, QDir::Files, QDir::Name);
    }
    // Every page with its bytes.
    QStringList pagesWithContent() {
        QStringList all;
        for (const QString& page : pages()) {
            QFile file(exporter::ExportFolder(session.state()) + page);
            all << page + ":" + (file.open(QIODevice::ReadOnly) ? file.readAll() : "<unreadable>");
        }
        return all;
    }
    // A failed ASSERT inside this helper returns only from the helper, not from the calling test.
    void writeFile(const QString& path, const QByteArray& bytes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
};

// Only the digits 1 to 9 and the two upper-case set words are kept as export commands. "0", "10",
// lower-case spellings and CREATE_COMPACT are refused.
TEST(ExportCommands, WordsKeptAsTheLastExport) {
    for (const char* word : {"1", "5", "9", "CREATE_SET", "CREATE_FULL_SET"})
        EXPECT_TRUE(session::IsExportCommand(word)) << word;
    for (const char* word :
         {"0", "10", "", "CREATE_COMPACT", "create_set", "CREATE", "SHOW_SET", "X1"})
        EXPECT_FALSE(session::IsExportCommand(word)) << word;
}

TEST_F(ExportRunTest, LastExportCommandIsStoredForTheWholeProgram) {
    EXPECT_EQ(session::LastExportCommand(session.state()), "1");
    ASSERT_TRUE(session::StoreLastExportCommand(session.state(), "CREATE_FULL_SET"));
    EXPECT_EQ(readIniKey(home.path() + "/kelvorn.ini", "Settings", "Export").value_or(""),
              "CREATE_FULL_SET");
    EXPECT_EQ(session::LastExportCommand(session.state()), "CREATE_FULL_SET");
}

// Stored options are written as "0" or "1". Numbers 0 and 19 are refused, and for 19 no key is
// written at all.
TEST_F(ExportRunTest, OptionsAreStoredAsOneOrZero) {
    ASSERT_TRUE(session::StoreExportOption(session.state(), 3, false));
    ASSERT_TRUE(session::StoreExportOption(session.state(), 16, true));
    EXPECT_FALSE(session::StoreExportOption(session.state(), 0, true));
    EXPECT_FALSE(session::StoreExportOption(session.state(), 19, true));
    EXPECT_EQ(readIniKey(guildFile, "Export", "3").value_or(""), "0");
    EXPECT_EQ(readIniKey(guildFile, "Export", "16").value_or(""), "1");
    EXPECT_FALSE(readIniKey(guildFile, "Export", "19").has_value());
    // Option 18 too.
    EXPECT_FALSE(exporter::ReadExportOptions(session.state())[18]);
    ASSERT_TRUE(session::StoreExportOption(session.state(), 18, true));
    EXPECT_TRUE(exporter::ReadExportOptions(session.state())[18]);
    // Option 17 counts as off until it is stored.
    EXPECT_FALSE(exporter::ReadExportOptions(session.state())[17]);
    ASSERT_TRUE(session::StoreExportOption(session.state(), 17, true));
    EXPECT_EQ(readIniKey(guildFile, "Export", "17").value_or(""), "1");
    // Option 3 was stored off at the start and still reads off after 17 is stored, so each number
    // keeps its own key.
    EXPECT_FALSE(exporter::ReadExportOptions(session.state())[3]);
}

// ExportSet runs first so that old set pages exist. The single page then leaves only
// die_recken.htm and reports progress once, at 1.0.
TEST_F(ExportRunTest, SinglePageReplacesEveryOldPage) {
    ASSERT_FALSE(session::ExportSet(session).failed);
    std::vector<double> steps;
    const session::ExportReport report =
        session::ExportSinglePage(session, 5, [&](double p) { steps.push_back(p); });
    EXPECT_FALSE(report.failed);
    EXPECT_EQ(report.written, QStringList{exporter::SinglePagePath(session.state())});
    EXPECT_EQ(pages(), QStringList{"die_recken.htm"});
    EXPECT_EQ(steps, std::vector<double>{1.0});
}

// The bar stands at n/9 before column n, also for columns that are not ticked.
TEST_F(ExportRunTest, SetProgressRunsOverAllNineColumns) {
    for (int n : {2, 3, 5, 6, 8})
        setOption(n, false);
    std::vector<double> steps;
    const session::ExportReport report =
        session::ExportSet(session, [&](double p) { steps.push_back(p); });
    ASSERT_FALSE(report.failed) << report.error.toStdString();
    // The first step, 0.001, comes before column 1, then n/9 for n from 1 to 9. With five columns
    // off, four pages are written, yet nine column steps are still reported.
    std::vector<double> expected{0.001};
    for (int n = 1; n <= 9; ++n)
        expected.push_back(n / 9.0);
    EXPECT_EQ(steps, expected);
    EXPECT_EQ(pages(), (QStringList{"die_recken_class.htm", "die_recken_laston.htm",
                                    "die_recken_name.htm", "die_recken_rp.htm"}));
}

// Twins are written grouped and indented whatever the stored options say, and
// the stored options stay as they were.
TEST_F(ExportRunTest, FullSetWritesTwinsWithOptions12And14Off) {
    // Of options 2 to 9, only 9 is ticked, leaving the name and last-login pages plus their
    // grouped twins.
    for (int n = 2; n <= 9; ++n)
        setOption(n, n == 9);
    setOption(12, false);
    setOption(14, false);
    std::vector<double> steps;
    const session::ExportReport report =
        session::ExportFullSet(session, [&](double p) { steps.push_back(p); });
    ASSERT_FALSE(report.failed) << report.error.toStdString();
    EXPECT_EQ(pages(), (QStringList{"die_recken_grouped_laston.htm", "die_recken_grouped_name.htm",
                                    "die_recken_laston.htm", "die_recken_name.htm"}));
    // Nineteen steps: 0.001, then n/18 for n from 1 to 18. Each of the nine columns is counted
    // twice, once plain and once grouped, so step 9 stands at 0.5.
    ASSERT_EQ(steps.size(), 19u);
    EXPECT_EQ(steps[0], 0.001);
    for (int n = 1; n <= 18; ++n)
        EXPECT_EQ(steps[size_t(n)], n / 18.0) << n;

    QFile grouped(exporter::ExportFolder(session.state()) + "die_recken_grouped_name.htm");
    ASSERT_TRUE(grouped.open(QIODevice::ReadOnly));
    const QByteArray text = grouped.readAll();
    // The alt follows its main character, indented.
    EXPECT_LT(text.indexOf("Aldor"), text.indexOf("&nbsp;&nbsp;&nbsp;Brannwen"));
    // The forced grouping is used only for this export; keys 12 and 14 remain "0" in the guild
    // file afterwards.
    EXPECT_EQ(readIniKey(guildFile, "Export", "12").value_or(""), "0");
    EXPECT_EQ(readIniKey(guildFile, "Export", "14").value_or(""), "0");
}

// With options 1 to 8 off, only column 9 is ticked and its last-login page comes first. Once 9 is
// off too, FirstSetPagePath falls back to the single-page path.
TEST_F(ExportRunTest, FirstSetPageIsThatOfTheFirstTickedColumn) {
    for (int n = 1; n <= 8; ++n)
        setOption(n, false);
    ASSERT_FALSE(session::RunExportCommand(session, "CREATE_SET").failed);
    const QString page =
        session::FirstSetPagePath(session.state(), exporter::ReadExportOptions(session.state()));
    EXPECT_TRUE(page.endsWith("/Export/die_recken_laston.htm")) << page.toStdString();
    EXPECT_TRUE(QFile::exists(page));
    setOption(9, false);
    EXPECT_EQ(
        session::FirstSetPagePath(session.state(), exporter::ReadExportOptions(session.state())),
        exporter::SinglePagePath(session.state()));
}

// The compact file is overwritten with "stale" and then exported again, so the test shows the page
// is rewritten even when it already exists. An unknown word such as CREATE_NOTHING reports success
// with nothing written and leaves the folder as it was.
TEST_F(ExportRunTest, CompactPageIsWrittenAnewAndUnknownWordsDoNothing) {
    const QString compact = exporter::CompactPagePath(session.state());
    ASSERT_FALSE(session::RunExportCommand(session, "CREATE_COMPACT").failed);
    ASSERT_TRUE(QFile::exists(compact));
    QFile stale(compact);
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.write("stale");
    stale.close();
    EXPECT_EQ(session::ExportCompactPage(session).written, QStringList{compact});
    QFile fresh(compact);
    ASSERT_TRUE(fresh.open(QIODevice::ReadOnly));
    EXPECT_TRUE(fresh.readAll().contains("Aldor"));

    const session::ExportReport nothing = session::RunExportCommand(session, "CREATE_NOTHING");
    EXPECT_FALSE(nothing.failed);
    EXPECT_TRUE(nothing.written.isEmpty());
    EXPECT_EQ(pages(), QStringList{"die_recken_compact.htm"});
}

// A folder that cannot be made stops the export and says so.
TEST_F(ExportRunTest, FailedWriteIsReported) {
    const QString folder = exporter::ExportFolder(session.state());
    // rmpath removes the export folder. chopped(1) drops the trailing separator, so the file takes
    // the folder's own name.
    QDir().rmpath(folder);
    QFile blocker(folder.chopped(1));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly)); // a file where the folder belongs
    blocker.close();
    const session::ExportReport report = session::ExportSet(session);
    EXPECT_TRUE(report.failed);
    EXPECT_FALSE(report.error.isEmpty());
    EXPECT_TRUE(report.written.isEmpty());
}

// New pages first, then the pages no longer part of the export go; the
// compact page stays while option 16 is ticked, for it is written next.
TEST_F(ExportRunTest, PagesNoLongerPartOfTheExportGoOnceTheNewOnesAreWritten) {
    // The loop runs twice, with option 16 on and then off. Each round writes a full set, adds a
    // compact page, an upper-case .HTM file and a .txt file, and then exports a set. The grouped
    // twins and alt.HTM go, and notes.txt stays. In name order the compact page is second, hence
    // insert(1).
    const QString folder = exporter::ExportFolder(session.state());
    for (const bool compactTicked : {true, false}) {
        SCOPED_TRACE(compactTicked ? "option 16 on" : "option 16 off");
        setOption(16, compactTicked);
        ASSERT_FALSE(session::ExportFullSet(session).failed);
        writeFile(folder + "die_recken_compact.htm", "compact");
        writeFile(folder + "alt.HTM", "old page");
        writeFile(folder + "notes.txt", "not a page");
        ASSERT_FALSE(session::ExportSet(session).failed);
        QStringList expected{"die_recken_class.htm", "die_recken_lastname.htm",
                             "die_recken_laston.htm", "die_recken_level.htm",
                             "die_recken_mainchar.htm", "die_recken_name.htm",
                             "die_recken_race.htm", "die_recken_rank.htm", "die_recken_rp.htm"};
        if (compactTicked)
            expected.insert(1, "die_recken_compact.htm");
        EXPECT_EQ(pages(), expected);
        EXPECT_TRUE(QFile::exists(folder + "notes.txt"));
    }
}

// The trend page is part of the export while option 18 is ticked, so
// removing the pages no longer exported leaves it; once the option is off,
// it goes with them.
TEST_F(ExportRunTest, TrendPageStaysWithThePagesWhileOption18IsTicked) {
    // For each command, the trend page exists after a first and a second run with option 18 on,
    // and is gone after a run with 18 off.
    const QString trend = exporter::TrendPagePath(session.state());
    const std::vector<std::pair<const char*, std::function<session::ExportReport()>>> commands{
        {"single page", [this] { return session::ExportSinglePage(session, 1); }},
        {"set", [this] { return session::ExportSet(session); }},
        {"full set", [this] { return session::ExportFullSet(session); }}};
    for (const auto& [name, run] : commands) {
        SCOPED_TRACE(name);
        setOption(18, true);
        ASSERT_FALSE(run().failed);
        EXPECT_TRUE(QFile::exists(trend));
        ASSERT_FALSE(run().failed);
        EXPECT_TRUE(QFile::exists(trend));
        setOption(18, false);
        ASSERT_FALSE(run().failed);
        EXPECT_FALSE(QFile::exists(trend));
    }
}

// A full disk in the middle of an export: the export fails with one German
// line naming the page, and every page stays as it was, none missing.
TEST_F(ExportRunTest, FullDiskKeepsEveryOldPageAndNamesTheFailedOne) {
    // The full set is nine columns, plain and grouped, giving 18 pages. Every level is then set to
    // 51, so any page that was rewritten would differ from before.
    ASSERT_FALSE(session::ExportFullSet(session).failed);
    const QStringList before = pagesWithContent();
    ASSERT_EQ(before.size(), 18);
    ASSERT_TRUE(session.connection()->execute("UPDATE tblMembers SET [Level]=51"));
    for (const char* command : {"CREATE_FULL_SET", "CREATE_SET", "3", "CREATE_COMPACT"}) {
        SCOPED_TRACE(command);
        session::ExportReport report;
        {
            // The block ends the FullDisk before the pages are compared.
            const test::FullDisk disk(1000);
            report = session::RunExportCommand(session, command);
        }
        EXPECT_TRUE(report.failed);
        EXPECT_TRUE(report.written.isEmpty());
        // The message starts with "Die Seite " and the export folder in native separators, and
        // ends with "Der Export wurde abgebrochen.".
        EXPECT_TRUE(report.error.startsWith("Die Seite " + QDir::toNativeSeparators(
                                                               exporter::ExportFolder(
                                                                   session.state()))))
            << report.error.toStdString();
        EXPECT_TRUE(report.error.endsWith("Der Export wurde abgebrochen."));
        EXPECT_EQ(pagesWithContent(), before);
    }
}

// Every page copies the style sheet; when it cannot be written no page goes
// out without it.
TEST_F(ExportRunTest, StyleSheetOnAFullDiskStopsThePages) {
    // The style sheet is removed from the guild folder, so the export has to write it again under
    // the full disk. It fails, no page changes, and the style sheet is not left behind.
    ASSERT_FALSE(session::ExportSet(session).failed);
    const QStringList before = pagesWithContent();
    const QString styleSheet = GuildPaths(session.state()).guildFolder() + "css.txt";
    ASSERT_TRUE(QFile::remove(styleSheet));
    session::ExportReport report;
    {
        const test::FullDisk disk(100);
        report = session::ExportSet(session);
    }
    EXPECT_TRUE(report.failed);
    EXPECT_TRUE(report.error.startsWith("Das Style Sheet " + QDir::toNativeSeparators(styleSheet) +
                                        " konnte nicht geschrieben werden"))
        << report.error.toStdString();
    EXPECT_EQ(pagesWithContent(), before);
    EXPECT_FALSE(QFile::exists(styleSheet));
}

} // namespace

// All three data words are repeated as CREATE_DATA, other words repeat unchanged, and the
// lower-case spelling is refused.
TEST(ExportCommands, DataWordsAreKeptAsCreateData) {
    for (const char* word : {"CREATE_DATA", "CREATE_DATA_CSV", "CREATE_DATA_JSON"}) {
        EXPECT_TRUE(session::IsExportCommand(word)) << word;
        EXPECT_EQ(session::RepeatedExportCommand(word), "CREATE_DATA") << word;
    }
    EXPECT_EQ(session::RepeatedExportCommand("CREATE_SET"), "CREATE_SET");
    EXPECT_FALSE(session::IsExportCommand("create_data"));
}

// Each case first removes the old data files, so the folder listing shows only what that word
// wrote. Progress goes 0.001 then 1, and the set pages stay as they were.
TEST_F(ExportRunTest, DataWordsWriteTheirFilesAndLeaveThePagesAlone) {
    ASSERT_FALSE(session::ExportSet(session).failed);
    const QStringList setPages = pages();
    const QString folder = exporter::ExportFolder(session.state());
    struct Case {
        const char* word;
        QStringList files;
    };
    const Case cases[] = {
        {"CREATE_DATA_CSV", {"die_recken.csv"}},
        {"CREATE_DATA_JSON", {"die_recken.json"}},
        {"CREATE_DATA", {"die_recken.csv", "die_recken.json"}},
    };
    for (const Case& c : cases) {
        for (const char* old : {"die_recken.csv", "die_recken.json"})
            QFile::remove(folder + old);
        std::vector<double> steps;
        const session::ExportReport report = session::RunExportCommand(
            session, c.word, [&steps](double step) { steps.push_back(step); });
        EXPECT_FALSE(report.failed) << c.word;
        QStringList written;
        for (const QString& path : report.written)
            written << QFileInfo(path).fileName();
        EXPECT_EQ(written, c.files) << c.word;
        EXPECT_EQ(QDir(folder).entryList({"*.csv", "*.json"}, QDir::Files, QDir::Name), c.files);
        EXPECT_EQ(steps, (std::vector<double>{0.001, 1})) << c.word;
        EXPECT_EQ(pages(), setPages) << c.word;
    }
}
