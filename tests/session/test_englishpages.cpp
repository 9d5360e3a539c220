// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/inifile.h"
#include "core/settings.h"
#include "export/exportpages.h"
#include "export/memberdata.h"
#include "export/trendpage.h"
#include "heraldfixture.h"
#include "session/exportrun.h"
#include "session/guildchoice.h"
#include "session/guildsession.h"
#include "session/importrun.h"
#include "support/dialogreporting.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kelvorn;
using kelvorn::roster::test::RecordingDialogs;
using kelvorn::roster::test::SampleHerald;

namespace {

// The sample service's English guild, taken over whole, its pages English.
class EnglishPagesTest : public ::testing::Test {
protected:
    // The sample Herald is created once for the whole suite and shared by every test, so each
    // test's session points at the same base URL; TearDownTestSuite releases it after the last
    // test has run.
    static void SetUpTestSuite() { s_herald = std::make_unique<SampleHerald>(); }
    static void TearDownTestSuite() { s_herald.reset(); }

    // Each test gets a fresh GuildSession in its own temporary home folder, so settings stored by
    // one test never reach the next. The Herald URL and silent mode are set before the guild is
    // chosen and its roster imported. guildFile is read only after the choice, so it names the
    // chosen guild's settings file.
    void SetUp() override {
        session = std::make_unique<session::GuildSession>(home.path());
        kelvorn::testing::ReportThroughDialogs(*session);
        session->state().setHeraldURL(s_herald->baseURL());
        session->state().setSilentMode(true);
        const session::GuildChoiceReport chosen =
            session::ChooseGuildByName(*session, "Thornwick", "alb", "The Iron Lanterns");
        // The choice's messages are joined with "|" into the failure output. A fatal failure in
        // SetUp keeps the test body from running against a guild that was never chosen.
        ASSERT_FALSE(chosen.failed) << chosen.messages.join("|").toStdString();
        ASSERT_FALSE(session::RunImport(*session, true).failed);
        guildFile = core::GuildPaths(session->state()).settingsFile();
    }

    // An unopenable or missing file reads as an empty QString, so a page that was not written
    // fails the isEmpty and contains checks instead of throwing.
    QString read(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    // The name is appended directly to ExportFolder, so the folder string carries its own trailing
    // separator.
    QString page(const QString& name) {
        return read(exporter::ExportFolder(session->state()) + name);
    }

    static std::unique_ptr<SampleHerald> s_herald;
    QTemporaryDir home;
    RecordingDialogs dialogs;
    std::unique_ptr<session::GuildSession> session;
    QString guildFile;
};

// A static data member that is not inline needs this one definition outside the class.
std::unique_ptr<SampleHerald> EnglishPagesTest::s_herald;

// Covers the Language key of the guild settings file. It reads as German while nothing is stored.
// Storing it writes "en" or "de". Any stored text that does not match "en" reads back as German.
TEST_F(EnglishPagesTest, SettingIsGermanUntilChosenAndReadsUnknownValuesAsGerman) {
    EXPECT_EQ(exporter::ReadExportOptions(session->state()).language, core::Language::German);
    ASSERT_TRUE(exporter::StorePageLanguage(session->state(), core::Language::English));
    EXPECT_EQ(core::readIniKey(guildFile, "Export", "Language").value_or(""), "en");
    EXPECT_EQ(exporter::ReadExportOptions(session->state()).language, core::Language::English);
    // The other options are untouched by it, and it by them.
    EXPECT_TRUE(exporter::ReadExportOptions(session->state())[16]);
    // The empty value, the whole word "english" and the digit all fall back to German; streaming
    // the value names the case that failed.
    for (const char* stored : {"fr", "", "english", "1"}) {
        core::SetIniValue(session->state(), "Export", "Language", stored, QString());
        EXPECT_EQ(exporter::ReadExportOptions(session->state()).language, core::Language::German)
            << stored;
    }
    // Upper-case "EN" still reads as English, so reading ignores case, even though
    // StorePageLanguage wrote lower-case "en" above.
    core::SetIniValue(session->state(), "Export", "Language", "EN", QString());
    EXPECT_EQ(exporter::ReadExportOptions(session->state()).language, core::Language::English);
    ASSERT_TRUE(exporter::StorePageLanguage(session->state(), core::Language::German));
    EXPECT_EQ(core::readIniKey(guildFile, "Export", "Language").value_or(""), "de");
}

// Stores English and ticks option 18, which puts the trend page in the export. It then writes the
// full set, the compact page and the member data files, and checks each output for English text.
TEST_F(EnglishPagesTest, FullSetCompactTrendAndCsvSpeakEnglish) {
    ASSERT_TRUE(exporter::StorePageLanguage(session->state(), core::Language::English));
    ASSERT_TRUE(session::StoreExportOption(session->state(), 18, true));
    ASSERT_FALSE(session::ExportFullSet(*session).failed);
    ASSERT_FALSE(session::ExportCompactPage(*session).failed);
    ASSERT_FALSE(session::ExportMemberData(*session, true, true).failed);

    const QString level = page("the_iron_lanterns_level.htm");
    ASSERT_FALSE(level.isEmpty());
    for (const char* expected : {
             "<TITLE>Members of The Iron Lanterns</TITLE>",
             "<H2>Members of <a href=\"http://www.ironlanterns.example/\">The Iron "
             "Lanterns</a></H2>This list was generated on ",
             // The roster's own time stamp as an English date.
             "The character data is as of Friday, 4 December 2026, 21:45.<BR>",
             // English plurals of the roster's English classes, irregular ones too.
             "<TR><TD>Armsmen:</TD>\r\n<TD>2</TD>",
             "<TR><TD>Mercenaries:</TD>\r\n<TD>2</TD>",
             "<TD>Clerics:</TD>",
             "Only active characters were counted; the number of inactive characters is shown "
             "in parentheses.",
             "The colours show when each character last logged in:",
             "<a href=\"the_iron_lanterns_entwicklung.htm\">Guild trend</a>",
             "Would you like the alts listed under their main characters?",
             "<b>Guild rank</b>",
             "<b>Realm<BR>\r\npoints</b>",
             "<b>Last<BR>\r\nlogin</b>",
             // The class as the roster has it, numbers and last logins in English.
             "<TD>Armsman</TD>",
             "<TD>2,345,678</TD>",
             "<TD>2 weeks</TD>",
             "<TD>recently</TD>",
             "Made with <a href=\"the_iron_lanterns_level.htm\">DAoC Kelvorn</a>",
             "the data comes from the Herald, the roster service of Dark Age of Camelot.",
         })
        EXPECT_TRUE(level.contains(QString::fromUtf8(expected))) << expected;
    // The guild's style sheet is the officer's own file, comments and all;
    // every text after it is English.
    const QString body = level.mid(level.indexOf("</HEAD>"));
    // These words are searched for only after "</HEAD>". "2.345.678" and "Wochen" catch German
    // digit grouping and German last-login wording; the English page writes "2,345,678" and "2
    // weeks".
    for (const char* german : {"Mitglieder", "Diese Liste", "Stand vom", "Beim Zählen", "Farben",
                               "Nebenchars", "Erstellt mit", "Reichs", "Armsmans", "2.345.678",
                               "Wochen"})
        EXPECT_FALSE(body.contains(QString::fromUtf8(german))) << german;

    // The grouped twin's link offers the opposite arrangement to the one on the plain level page.
    const QString grouped = page("the_iron_lanterns_grouped_level.htm");
    EXPECT_TRUE(grouped.contains(
        "Would you like the alts listed on their own, not under their main characters?"));

    const QString compact = page("the_iron_lanterns_compact.htm");
    EXPECT_TRUE(compact.contains("<TH><b>Main character</b></TH><TH><b>Alts</b></TH>"));
    EXPECT_TRUE(compact.contains("<TITLE>Members of The Iron Lanterns</TITLE>"));

    // The trend page keeps its German file name in English mode; only its text changes language.
    const QString trend = page("the_iron_lanterns_entwicklung.htm");
    EXPECT_TRUE(trend.contains("<H2>Guild trend of The Iron Lanterns</H2>"));
    EXPECT_TRUE(trend.contains("The last 30 days"));
    EXPECT_TRUE(trend.contains("Active characters"));
    EXPECT_FALSE(trend.contains("Entwicklung der Gilde"));

    // The CSV file starts with a UTF-8 byte order mark, and its header row ends in CRLF like every
    // row.
    const QString csv = read(exporter::MemberDataPath(session->state(), exporter::DataFormat::Csv));
    EXPECT_TRUE(csv.startsWith(QString::fromUtf8(
        "\xEF\xBB\xBFName,Last name,Race,Class,Level,Rank number,Guild rank,Realm points,"
        "Main character,Last login (Herald),Last login,Activity\r\n")))
        << csv.left(200).toStdString();
    // Piers's row carries both last-login columns: the Herald's raw "2_Weeks" and the English "2
    // weeks". The empty guild rank and empty main character stay as empty fields, and the last
    // name stays a single space.
    EXPECT_TRUE(csv.contains("Piers, ,Saracen,Mercenary,44,3,,88000,,2_Weeks,2 weeks,4\r\n"))
        << csv.toStdString();
    // JSON keys and values stay as they are in every language.
    const QString json =
        read(exporter::MemberDataPath(session->state(), exporter::DataFormat::Json));
    // The JSON file keeps the German "2 Wochen" while the pages are English, so its values do not
    // follow the page language.
    EXPECT_TRUE(json.contains("\"lastLogin\": \"2 Wochen\"")) << json.left(600).toStdString();
    EXPECT_TRUE(json.contains("\"class\": \"Armsman\""));
}

// The same guild with the default setting: German pages, German plurals for
// the names the German table knows, other English names as they are.
TEST_F(EnglishPagesTest, GermanPagesOfAnEnglishRosterKeepTheGermanVocabulary) {
    // Nothing stored, so the page is German. "Armsman" is shown as the roster has it, with no
    // German plural added. The number is grouped with dots, and the date has a zero-padded day,
    // "04".
    ASSERT_FALSE(session::ExportSinglePage(*session, 5).failed);
    const QString single = read(exporter::SinglePagePath(session->state()));
    EXPECT_TRUE(single.contains("<TITLE>Mitglieder der Gilde The Iron Lanterns</TITLE>"));
    EXPECT_TRUE(single.contains("<TR><TD>Armsman:</TD>\r\n<TD>2</TD>"));
    EXPECT_TRUE(single.contains("<TD>2.345.678</TD>"));
    EXPECT_TRUE(single.contains("Stand vom Freitag, 04. Dezember 2026, 21:45 Uhr."));
}

} // namespace
