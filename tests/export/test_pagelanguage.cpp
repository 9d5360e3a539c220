// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/pagelanguage.h"
#include "export/statistics.h"
#include "exportfixture.h"
#include "support/storeover.h"

#include "core/vocabulary.h"

#include <QDir>
#include <QTimeZone>

using namespace kelvorn::exporter;
using kelvorn::core::Language;
using kelvorn::exporter::test::ExportFixture;

namespace {

// Class plurals: English pages use the English table for English names and
// keep a German roster's German names with their German plurals; German
// pages are as they always were.
TEST(PageLanguage, ClassPluralsByPageLanguage) {
    // Each case gives a class name as stored and the plural expected on English and on German
    // pages. A name that one table does not know comes back unchanged there, as "Armsman" and
    // "mercenary" do on German pages. The lookup ignores case, so "BARD" still gives "Bards" and
    // "Barden".
    const struct {
        const char* className;
        const char* english;
        const char* german;
    } cases[] = {
        {"Armsman", "Armsmen", "Armsman"},
        {"mercenary", "Mercenaries", "mercenary"},
        {"Hero", "Heroes", "Hero"},
        {"Eldritch", "Eldritches", "Eldritchs"}, // in both tables
        {"Paladin", "Paladins", "Paladine"},
        {"BARD", "Bards", "Barden"},
        {"Druid", "Druids", "Druiden"},
        {"Kriegerin", "Krieger", "Krieger"}, // a German roster on English pages
        {"Schurkin", "Schurken", "Schurken"},
        {"Gärtnerin", "Gärtnerin", "Gärtnerin"}, // unknown everywhere
    };
    // Both languages are checked for every name, and the stored name is streamed with a failure so
    // the case can be found.
    for (const auto& c : cases) {
        const QString name = QString::fromUtf8(c.className);
        EXPECT_EQ(PageClassPlural(name, Language::English), QString::fromUtf8(c.english))
            << c.className;
        EXPECT_EQ(PageClassPlural(name, Language::German), QString::fromUtf8(c.german))
            << c.className;
    }
    // English names are counted as the English table spells them, German
    // ones under their male form.
    EXPECT_EQ(CountedClassName("bard", Language::English), "Bard");
    // On German pages an English name is counted under the German male form, so "Bard" becomes
    // "Barde".
    EXPECT_EQ(CountedClassName("Bard", Language::German), "Barde");
    // A German feminine name on English pages is counted under its male form, so "Kriegerin" is
    // counted as "Krieger".
    EXPECT_EQ(CountedClassName("Kriegerin", Language::English), "Krieger");
}

// Last-login texts, grouped numbers and date texts each follow the page language.
TEST(PageLanguage, LastLoginsNumbersAndDates) {
    const struct {
        const char* stored;
        const char* english;
    } lastOns[] = {{"kürzlich", "recently"}, {"3 Tage", "3 days"}, {"2 Wochen", "2 weeks"},
                   {"inaktiv", "inactive"},  {"7_Days", "7 days"}, {"", ""}};
    for (const auto& c : lastOns) {
        // English pages translate the stored German texts, and also the "7_Days" spelling; an
        // empty text stays empty.
        EXPECT_EQ(PageLastOn(QString::fromUtf8(c.stored), Language::English),
                  QString::fromUtf8(c.english))
            << c.stored;
        // German pages give exactly what the core translation returns, so any change there shows
        // on German pages too.
        EXPECT_EQ(PageLastOn(QString::fromUtf8(c.stored), Language::German),
                  kelvorn::core::TranslateLastOn(QString::fromUtf8(c.stored)));
    }
    // Thousands are grouped with commas in English and with dots in German, and a three-digit
    // number has no separator.
    EXPECT_EQ(PageNumber(1234567, Language::English), "1,234,567");
    EXPECT_EQ(PageNumber(999, Language::English), "999");
    EXPECT_EQ(PageNumber(1234567, Language::German), "1.234.567");

    // PageTimestampText takes a guild state, built here over the temporary folder.
    kelvorn::core::GuildState state(QDir::tempPath());
    // The moment is fixed in UTC. The English text has the weekday, the day without a leading
    // zero, the full month and 24-hour time. The German text pads the day, puts a dot after it and
    // ends with "Uhr".
    const QDateTime moment(QDate(2026, 3, 1), QTime(9, 5), QTimeZone::utc());
    EXPECT_EQ(PageTimestampText(state, Language::English, moment), "Sunday, 1 March 2026, 09:05");
    EXPECT_EQ(PageTimestampText(state, Language::German, moment),
              QString::fromUtf8("Sonntag, 01. März 2026, 09:05 Uhr"));
    // The day text has no weekday or time and abbreviates the month.
    EXPECT_EQ(PageDayText(QDate(2026, 3, 1), Language::English), "1 Mar 2026");
}

// This class adds nothing to the fixture; add(), connection and statistics come from
// ExportFixture.
class PageLanguageStatisticsTest : public ExportFixture {};

TEST_F(PageLanguageStatisticsTest, EnglishBlockWithEnglishPluralsAndLegend) {
    // Ada and Bert differ only in the case of their class, yet they share one row counted as 2, so
    // classes are grouped ignoring case.
    add("Ada", "Armsman", "kürzlich");
    add("Bert", "armsman", "2 Wochen");
    // Cara is only inactive, so her row shows 0 with 1 in brackets.
    add("Cara", "Cleric", "inaktiv");
    // The block includes inactive characters, does not reuse the cached block, uses colours and
    // does not count players.
    const QString block =
        BuildStatistics(kelvorn::testing::storeOver(connection), true, false, true, statistics,
                        {}, false, Language::English);
    EXPECT_TRUE(block.startsWith("<TABLE class=\"stats\" cellspacing=\"1\"><TR><TD>Armsmen:</TD>"
                                 "<TD>2</TD>"))
        << block.toStdString();
    EXPECT_TRUE(block.contains("<TR><TD>Clerics:</TD><TD>0&nbsp;<Font class=\"stats_inactive\">"
                               "(1)</font></TD>"));
    // With colours the legend uses the English last-login texts, each followed by non-breaking
    // spaces.
    EXPECT_TRUE(block.contains("<TD>recently&nbsp;")) << block.toStdString();
    EXPECT_TRUE(block.contains("<TD>2 weeks&nbsp;"));
    EXPECT_TRUE(block.contains("The colours show when each character last logged in:"));
}

} // namespace
