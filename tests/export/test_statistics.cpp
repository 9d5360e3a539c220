// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/classnames.h"
#include "export/statistics.h"
#include "exportfixture.h"
#include "support/storeover.h"

using namespace kelvorn::exporter;
using kelvorn::exporter::test::ExportFixture;
using kelvorn::exporter::test::Member;

namespace {

// Feminine forms map to the male form, and "Eleven" is read as the plural of "Eleve". The English
// "Bard" and "Druid" get German forms, and an all-capitals name comes back in normal case. A name
// that is not known, such as "Gärtnerin", comes back unchanged in both.
TEST(ClassNames, MaleFormsAndPlurals) {
    struct Case {
        const char* input;
        const char* male;
        const char* plural;
    } cases[] = {
        {"Kriegerin", "Krieger", "Krieger"},  {"Krieger", "Krieger", "Krieger"},
        {"Hexe", "Hexer", "Hexer"},           {"Schurkin", "Schurke", "Schurken"},
        {"Eleven", "Eleve", "Eleven"},        {"Eleve", "Eleve", "Eleven"},
        {"Bard", "Barde", "Barden"},          {"Druid", "Druide", "Druiden"},
        {"Zauberin", "Zauberer", "Zauberer"}, {"Ordensschwester", "Ordensbruder", "Ordensbrüder"},
        {"KÄMPFERIN", "Kämpfer", "Kämpfer"},  {"Fian", "Fian", "Fianna"},
        {"Paladina", "Paladin", "Paladine"},  {"Gärtnerin", "Gärtnerin", "Gärtnerin"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MaleClassName(QString::fromUtf8(c.input)), QString::fromUtf8(c.male)) << c.input;
        EXPECT_EQ(ClassPlural(QString::fromUtf8(c.input)), QString::fromUtf8(c.plural)) << c.input;
    }
}

class StatisticsTest : public ExportFixture {
protected:
    // Passes only the five leading arguments of BuildStatistics; reuse defaults to off.
    QString build(bool includeInactive, bool colours, bool reuse = false) {
        return BuildStatistics(kelvorn::testing::storeOver(connection), includeInactive, reuse,
                               colours, statistics);
    }
};

// The spacer cell follows a count that has no bracketed inactive count; a row with one gets an
// empty cell there instead.
const QString kSpacer = "<TD>&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;</TD>";
// Without colours, each active character adds one "&curren;" bar and each inactive one adds one
// "o" bar.
const QString kBar = "<TD class=\"bar\">&curren;</TD>";
const QString kBarInactive = "<TD class=\"bar_inactive\">o</TD>";
// The note follows the table even when inactive characters are not included.
const QString kNote = "<Font class=\"stats\">Beim Zählen wurden nur die aktiven Chars "
                      "berücksichtigt, die Anzahl der inaktiven Chars steht in Klammern."
                      "</Font><BR><BR>";

// "Kriegerin" and "Krieger" fall into one row under the male plural, with one bar for each of the
// two.
TEST_F(StatisticsTest, FemaleAndMaleShareOneRow) {
    add("Ada", "Kriegerin", "kürzlich");
    add("Bert", "Krieger", "3 Tage");
    EXPECT_EQ(build(false, false), "<TABLE class=\"stats\" cellspacing=\"1\">"
                                   "<TR><TD>Krieger:</TD><TD>2</TD>" +
                                       kSpacer + kBar + kBar + "</TR></TR></TABLE><BR>" + kNote);
}

// Rows go by active count, highest first, then by name descending. Jäger comes before Heiler, and
// both before Barden, at 1 each; Skalden comes before Mystiker at 0. Inactive bars follow the
// active bars.
TEST_F(StatisticsTest, RowsByActiveCountThenNameDescending) {
    add("A1", "Heiler", "kürzlich");
    add("A2", "Jäger", "kürzlich");
    add("A3", "Barde", "2 Wochen");
    add("A4", "Barde", "inaktiv");
    add("A5", "Barde", "inaktiv");
    add("A6", "Skaldin", "inaktiv");
    add("A7", "", "kürzlich");                              // no class: not counted
    add(Member{"A8", {}, {}, "Heiler", 1, {}, {}, {}, {}}); // no last login: only with inactive
    add("A9", "Mystikerin", "");                            // empty last login: inactive
    const QString block = build(true, false);
    EXPECT_EQ(block,
              "<TABLE class=\"stats\" cellspacing=\"1\">"
              "<TR><TD>Jäger:</TD><TD>1</TD>" +
                  kSpacer + kBar +
                  "</TR>"
                  "<TR><TD>Heiler:</TD><TD>1&nbsp;<Font class=\"stats_inactive\">(1)</font>"
                  "</TD><TD></TD>" +
                  kBar + kBarInactive +
                  "</TR>"
                  "<TR><TD>Barden:</TD><TD>1&nbsp;<Font class=\"stats_inactive\">(2)</font>"
                  "</TD><TD></TD>" +
                  kBar + kBarInactive + kBarInactive +
                  "</TR>"
                  "<TR><TD>Skalden:</TD><TD>0&nbsp;<Font class=\"stats_inactive\">(1)</font>"
                  "</TD><TD></TD>" +
                  kBarInactive +
                  "</TR>"
                  "<TR><TD>Mystiker:</TD><TD>0&nbsp;<Font class=\"stats_inactive\">(1)</font>"
                  "</TD><TD></TD>" +
                  kBarInactive + "</TR></TR></TABLE><BR>" + kNote);

    // Without inactive characters, "tiv" and missing last logins are not counted.
    const QString active = build(false, false);
    // Without inactive characters the bracketed counts go, a class with only inactive characters
    // such as Skalden loses its row, and A8 is not counted. The empty last login of A9 still shows
    // as 0 with 1 in brackets.
    EXPECT_TRUE(active.contains("<TD>Barden:</TD><TD>1</TD>")) << active.toStdString();
    EXPECT_FALSE(active.contains("Skalden"));
    EXPECT_TRUE(active.contains("<TD>Heiler:</TD><TD>1</TD>"));
    EXPECT_TRUE(active.contains("<TD>Mystiker:</TD><TD>0&nbsp;<Font class=\"stats_inactive\">(1)"));
}

// Bars are ordered from the freshest level to inactive, not in the order the characters were
// added. The legend lists only the levels met, each with the text last counted at that level, such
// as "5 Tage".
TEST_F(StatisticsTest, ColouredBarsAndLegendOfLevelsMet) {
    add("A1", "Heiler", "kürzlich");
    add("A2", "Heiler", "2 Wochen");
    add("A3", "Heiler", "inaktiv");
    add("A4", "Heiler", "5 Tage");
    const QString block = build(true, true);
    EXPECT_TRUE(block.contains(kSpacer + "<TD class=\"bar_re\">&curren;</TD>"
                                         "<TD class=\"bar_7d\">&curren;</TD>"
                                         "<TD class=\"bar_2w\">&curren;</TD>"
                                         "<TD class=\"bar_in\">o</TD></TR>"))
        << block.toStdString();
    EXPECT_TRUE(block.endsWith(
        kNote + "<Font class=\"stats\">Die Farben stellen den Zeitpunkt des letzten Einloggens "
                "dar:</Font><BR><TABLE class=\"stats\" cellspacing=\"1\"><TR>"
                "<TD class=\"bar_re\">&curren;</TD><TD>kürzlich&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;</TD>"
                "<TD class=\"bar_7d\">&curren;</TD><TD>5 Tage&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;</TD>"
                "<TD class=\"bar_2w\">&curren;</TD><TD>2 Wochen&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;</TD>"
                "<TD class=\"bar_in\">o</TD><TD>inaktiv&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;</TD>"
                "</TR></TABLE><BR>"))
        << block.toStdString();
}

// A2's empty text is counted last at the inactive level, so that level has no text and is left out
// of the legend, while both characters are still counted.
TEST_F(StatisticsTest, LegendLeavesOutALevelWhoseLastTextWasEmpty) {
    add("A1", "Heiler", "inaktiv");
    add("A2", "Heiler", ""); // empty: level 5, and the last one counted there
    const QString block = build(true, true);
    EXPECT_FALSE(block.contains("<TD>inaktiv&nbsp;")) << block.toStdString();
    EXPECT_TRUE(block.contains("(2)"));
}

// With reuse the block from the last fresh build comes back even after A2 was added. A fresh build
// counts again and becomes the block that reuse returns.
TEST_F(StatisticsTest, ReuseGivesTheCachedBlockUntilAFreshCount) {
    add("A1", "Heiler", "kürzlich");
    const QString first = build(false, false);
    add("A2", "Jäger", "kürzlich");
    EXPECT_EQ(build(false, false, true), first);
    const QString fresh = build(false, false, false);
    EXPECT_TRUE(fresh.contains("Jäger"));
    EXPECT_EQ(build(false, false, true), fresh);
}

// Angle brackets, quotes and the ampersand of a class name are all escaped before the colon is
// added.
TEST_F(StatisticsTest, HostileClassNameIsEscaped) {
    add("A1", "<script>alert(\"&\")</script>", "kürzlich");
    const QString block = build(false, false);
    EXPECT_TRUE(block.contains("&lt;script&gt;alert(&quot;&amp;&quot;)&lt;/script&gt;:"))
        << block.toStdString();
}

} // namespace
