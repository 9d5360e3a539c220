// SPDX-License-Identifier: GPL-3.0-or-later
// Opens exported pages in headless Chromium and checks what the browser
// itself made of them (its DOM), not the text we wrote.
#include "core/guilddatabase.h"
#include "export/exportpages.h"
#include "support/storeover.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

using namespace kelvorn;
using namespace kelvorn::exporter;

namespace {

// One stored character as UTF-8 literals; an empty main character is stored as empty text, not as
// null.
struct Character {
    const char* name;
    const char* cls;
    const char* lastOn;
    const char* mainChar;
};

// Eight characters, six of them listed on a grouped page (one alt's main
// character is not stored); letters from inside and outside Windows-1252.
const Character kGuild[] = {
    {"Jörg", "Kämpferin", "kürzlich", ""},  {"Änne", "Heiler", "2 Wochen", "Jörg"},
    {"Łukasz", "Heiler", "3 Tage", ""},     {"Björn", "Jäger", "inaktiv", ""},
    {"Ülfa", "Kämpfer", "5 Tage", "Björn"}, {"Waise", "Jäger", "kürzlich", "Verschollen"},
    {"Zoë", "Hexe", "kürzlich", " "},       {"Ötzi & Co", "Hexer", "kürzlich", "Zoë"},
};
// Rows expected on the grouped name page; Waise, whose main character is not stored, is the
// character it leaves out.
constexpr int kListedGrouped = 7;
// Expected rows of the class statistics table, which is fewer than the six class texts stored
// above.
constexpr int kClasses = 4; // Kämpfer, Heiler, Jäger, Hexer

// Each test gets a fresh guild of kGuild and a complete exported set. The set holds plain and
// grouped lists for every sort column plus the compact page, so links between pages can be
// followed.
class BrowserTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Chromium is looked up on PATH; when it is missing, SetUp fails the test instead of
        // skipping it.
        chromium = QStandardPaths::findExecutable(QStringLiteral("chromium"));
        ASSERT_FALSE(chromium.isEmpty())
            << "Chromium is missing: the browser test needs the Debian package chromium "
               "(scripts/dev.sh installs it: apt-get install chromium).";
        // KELVORN_KEEP_PAGES=DIR keeps the pages in DIR to look at them.
        const QByteArray keep = qgetenv("KELVORN_KEEP_PAGES");
        // With KELVORN_KEEP_PAGES set, the pages go to that folder and outlive the test; otherwise
        // they live in the temporary home that is removed with the fixture.
        homePath = keep.isEmpty() ? home.path() : QString::fromLocal8Bit(keep);
        // State and database are created here rather than as members because the home path is only
        // known once SetUp has read the environment.
        state = std::make_unique<core::GuildState>(homePath);
        state->setGuildName(QStringLiteral("Die Alten Recken"));
        database = std::make_unique<core::GuildDatabase>(*state);
        core::SqlConnection* connection = database->GetConnection();
        ASSERT_NE(connection, nullptr);
        // Rows left by an earlier run in a kept folder are cleared, so every count below refers to
        // kGuild alone.
        connection->execute(QStringLiteral("DELETE FROM tblMembers"));
        for (const Character& c : kGuild)
            ASSERT_TRUE(connection->execute(
                QStringLiteral("INSERT INTO tblMembers (Name, Class, Level, Rank, RP, MainChar, "
                               "LastOn) VALUES (?, ?, 50, 1, 123456, ?, ?)"),
                {QString::fromUtf8(c.name), QString::fromUtf8(c.cls), QString::fromUtf8(c.mainChar),
                 QString::fromUtf8(c.lastOn)}));

        // A full set with every option, and the compact page.
        ExportOptions options;
        // All options 1 to 18 are set first. activePlayers and guildTrend are switched off
        // afterwards, so whatever the loop gave them is overridden.
        for (int n = 1; n <= 18; ++n)
            options.set(n, true);
        options.activePlayers = false;
        options.guildTrend = false;
        // Pages from an earlier export are removed first, so every page the links point to was
        // written by this run.
        RemoveOldPages(*state);
        // Both layouts for every sort column 1 to 9 make 18 list pages, the targets of the header
        // and twin links checked below.
        for (bool grouped : {false, true}) {
            options.altsUnderMain = grouped;
            for (int column = 1; column <= 9; ++column)
                ASSERT_TRUE(ExportList(*state, kelvorn::testing::storeOver(connection), options,
                                       column, true, true, statistics)
                                .ok);
        }
        // Writes the compact page that CompactPageAsTheBrowserSeesIt reads.
        ASSERT_TRUE(ExportGrouped(*state, kelvorn::testing::storeOver(connection), options).ok);
    }

    // The DOM Chromium built from a page, as UTF-8 text.
    QString dom(const QString& page) {
        // A fresh profile for each call keeps one page's browser state from affecting the next.
        QTemporaryDir profile;
        QProcess browser;
        // --dump-dom prints the DOM after parsing to standard output; the other switches keep the
        // headless run free of first-run screens and background network traffic.
        browser.start(chromium, {"--headless", "--no-sandbox", "--disable-gpu", "--disable-quic",
                                 "--no-first-run", "--disable-background-networking",
                                 "--disable-component-update", "--disable-sync",
                                 "--user-data-dir=" + profile.path(), "--dump-dom",
                                 QUrl::fromLocalFile(page).toString()});
        // Allows up to two minutes before the run counts as hung.
        EXPECT_TRUE(browser.waitForFinished(120000)) << "Chromium did not finish";
        // Chromium's error output is attached to a failing exit code.
        EXPECT_EQ(browser.exitCode(), 0) << browser.readAllStandardError().toStdString();
        return QString::fromUtf8(browser.readAllStandardOutput());
    }

    // Returns capture group 1 of the first match, with '.' spanning newlines so a whole table
    // fits; no match gives an empty text.
    static QString firstMatch(const QString& text, const QString& pattern) {
        return QRegularExpression(pattern, QRegularExpression::DotMatchesEverythingOption)
            .match(text)
            .captured(1);
    }
    // Requires a space or '>' after "<tr", so a longer tag name starting with "tr" is not counted.
    static int rowCount(const QString& table) {
        return int(table.count(QRegularExpression(QStringLiteral("<tr[ >]"))));
    }
    // Collects capture group 1 of every match, in document order.
    static QStringList captures(const QString& text, const QString& pattern) {
        QStringList found;
        auto it = QRegularExpression(pattern).globalMatch(text);
        while (it.hasNext())
            found << it.next().captured(1);
        return found;
    }
    // Appends the name directly, relying on ExportFolder ending in a separator.
    QString exportFile(const QString& name) const { return ExportFolder(*state) + name; }

    QTemporaryDir home;
    QString homePath;
    QString chromium;
    std::unique_ptr<core::GuildState> state;
    std::unique_ptr<core::GuildDatabase> database;
    StatisticsCache statistics;
};

TEST_F(BrowserTest, FullSetPagesAsTheBrowserSeesThem) {
    struct Case {
        const char* file;
        int rows; // listed characters
        const char* twin;
    } cases[] = {
        {"die_alten_recken_level.htm", int(std::size(kGuild)),
         "die_alten_recken_grouped_level.htm"},
        {"die_alten_recken_grouped_name.htm", kListedGrouped, "die_alten_recken_name.htm"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const QString page = dom(exportFile(c.file));
        ASSERT_FALSE(page.isEmpty());

        const QString members = firstMatch(
            page,
            R"re(<table cellspacing="0" cellpadding="2" border="0" width="100%">(.*?)</table>)re");
        // One row per listed character plus the header row.
        EXPECT_EQ(rowCount(members), c.rows + 1);

        // Nine header links, one per sort column; each href is percent-decoded before the file
        // check because the browser may escape non-ASCII letters in the DOM.
        const QStringList headerLinks = captures(page, R"re(<a href="([^"]*)" class="thlink">)re");
        EXPECT_EQ(headerLinks.size(), 9);
        for (const QString& href : headerLinks)
            EXPECT_TRUE(QFile::exists(exportFile(QUrl::fromPercentEncoding(href.toUtf8()))))
                << href.toStdString();

        // Exactly one link in the stats area, to the same column's page in the other layout.
        const QStringList twins = captures(page, R"re(<font class="stats"><a href="([^"]*)">)re");
        ASSERT_EQ(twins.size(), 1);
        EXPECT_EQ(twins[0], QString::fromUtf8(c.twin));
        EXPECT_TRUE(QFile::exists(exportFile(twins[0])));

        const QString stats =
            firstMatch(page, R"re(<table class="stats" cellspacing="1">(.*?)</table>)re");
        EXPECT_EQ(rowCount(stats), kClasses);

        // "Łukasz" lies outside Windows-1252 and must still reach the DOM intact; "&amp;" shows
        // the ampersand escaped; "123.456" is the stored RP with German grouping.
        for (const char* text : {"Jörg", "Łukasz", "Zoë", "Ötzi &amp; Co",
                                 "Kämpfer:", "Möchten Sie", "kürzlich", "123.456"})
            EXPECT_TRUE(page.contains(QString::fromUtf8(text))) << text;
    }
}

TEST_F(BrowserTest, CompactPageAsTheBrowserSeesIt) {
    const QString page = dom(CompactPagePath(*state));
    const QString members =
        firstMatch(page, R"re(<table cellspacing="0" cellpadding="2" border="0">(.*?)</table>)re");
    // The header row and one row per main character (all listed with option 10).
    EXPECT_EQ(rowCount(members), 1 + 4);
    // The main character is bold and the first alt follows in the next cell on the same row.
    EXPECT_TRUE(members.contains(QString::fromUtf8("<td><b>Jörg</b></td>\n<td>Änne</td>")))
        << members.toStdString();
}

} // namespace
