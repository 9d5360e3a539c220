// SPDX-License-Identifier: GPL-3.0-or-later
#include "exportfixture.h"
#include "support/storeover.h"

// Option 17: a player with an active character counts as active.
namespace kelvorn::exporter::test {
namespace {

// Six characters; the fourth argument of add() names the main, so Bo and Cid are alts of Ari and
// Eik is an alt of Dag.
class PlayersTest : public ExportFixture {
protected:
    void SetUp() override {
        // The base SetUp must run first, because add() needs the connection it prepares.
        ExportFixture::SetUp();
        // Ari plays on his alt Bo; Dag and his alt Eik are both gone.
        add("Ari", "Kriegerin", "inaktiv");
        add("Bo", "Heiler", "kürzlich", "Ari");
        add("Cid", "Heiler", "inaktiv", "Ari");
        add("Dag", "Skalde", "inaktiv");
        add("Eik", "Skalde", "inaktiv", "Dag");
        add("Fynn", "Skalde", "2 Wochen");
    }
    // Columns Name and Zuletzt eingeloggt, alts under their mains, option 17
    // as given, option 10 off.
    static ExportOptions grouped(bool players) {
        ExportOptions options = optionsWith({1, 9, 14});
        // activePlayers carries option 17.
        options.activePlayers = players;
        return options;
    }
    // Line ends are removed from the page so that the expected strings can run across rows without
    // them.
    QString groupedPage(bool players) {
        EXPECT_TRUE(ExportList(state, kelvorn::testing::storeOver(connection), grouped(players), 1,
                               false, false, statistics)
                        .ok);
        return read(SinglePagePath(state)).remove("\r\n");
    }
    // Gives the compact page, written by ExportGrouped to CompactPagePath, with its line ends
    // removed.
    QString compactPage(bool players) {
        EXPECT_TRUE(
            ExportGrouped(state, kelvorn::testing::storeOver(connection), grouped(players)).ok);
        return read(CompactPagePath(state)).remove("\r\n");
    }
    // Builds the block with no reuse and with coloured bars; players switches the counting of a
    // player as active.
    QString stats(bool includeInactive, bool players) {
        return BuildStatistics(kelvorn::testing::storeOver(connection), includeInactive, false,
                               true, statistics, {}, players);
    }
};

// Without option 17 Fynn is the only main listed, as number 1 before the table ends. With it,
// inactive Ari leads with Bo and Cid under him. The rows are numbered 1 to 4, and odd and even
// alternate, with inactive rows taking the inactive_ class.
TEST_F(PlayersTest, GroupedPageListsAPlayerWithAnActiveAlt) {
    EXPECT_TRUE(groupedPage(false).contains(
        "<TR class=\"odd\"><TD>1</TD><TD><B>Fynn</B></TD><TD>2 Wochen</TD></TR></TABLE>"));
    const QString page = groupedPage(true);
    EXPECT_TRUE(page.contains(
        "<TR class=\"inactive_odd\"><TD>1</TD><TD><B>Ari</B></TD><TD>inaktiv</TD></TR>"
        "<TR class=\"even\"><TD>2</TD><TD>Bo</TD><TD>kürzlich</TD></TR>"
        "<TR class=\"inactive_odd\"><TD>3</TD><TD>Cid</TD><TD>inaktiv</TD></TR>"
        "<TR class=\"even\"><TD>4</TD><TD><B>Fynn</B></TD>"))
        << page.toStdString();
    // Dag's only alt, Eik, is inactive too, so he is left out either way.
    EXPECT_FALSE(page.contains("Dag"));
}

// On the compact page the alts fill further cells of their main's row, and an unused cell stays
// empty.
TEST_F(PlayersTest, CompactPageListsAPlayerWithAnActiveAlt) {
    EXPECT_FALSE(compactPage(false).contains("Ari"));
    const QString page = compactPage(true);
    EXPECT_TRUE(page.contains("<TR class=\"inactive_odd\"><TD>1</TD><TD><B>Ari</B></TD><TD>Bo"
                              "</TD><TD>Cid</TD><TD></TD></TR><TR class=\"even\"><TD>2</TD><TD>"
                              "<B>Fynn</B></TD>"))
        << page.toStdString();
    EXPECT_FALSE(page.contains("Dag"));
}

TEST_F(PlayersTest, StatisticsCountThePlayerOnceAsActive) {
    struct Case {
        bool includeInactive, players;
        const char* fighters; // the row of the class of Ari, empty when missing
    };
    // Ari is inactive, so without either option his class has no row. With option 17 his class
    // counts 1 in the colour of Bo's recent login, whether or not inactive characters are
    // included, and he is not also counted in brackets. With only the inactive option his class
    // shows 0 with 1 in brackets.
    const Case cases[] = {
        {false, false, ""},
        // Counted once, at the freshest login of the player (Bo's).
        {false, true, "<TR><TD>Krieger:</TD><TD>1</TD><TD></TD><TD class=\"bar_re\">"},
        {true, false, "<TR><TD>Krieger:</TD><TD>0&nbsp;<Font class=\"stats_inactive\">(1)"},
        {true, true, "<TR><TD>Krieger:</TD><TD>1</TD><TD></TD><TD class=\"bar_re\">"},
    };
    for (const Case& c : cases) {
        // The trace prints both flags so a failure shows its case.
        SCOPED_TRACE(::testing::Message() << c.includeInactive << c.players);
        const QString block = stats(c.includeInactive, c.players);
        // An empty expected row means the class must not appear at all.
        if (*c.fighters)
            EXPECT_TRUE(block.contains(QString::fromUtf8(c.fighters))) << block.toStdString();
        else
            EXPECT_FALSE(block.contains("Krieger")) << block.toStdString();
        // Dag has no active alt: never counted as active.
        EXPECT_TRUE(block.contains(c.includeInactive ? "Skalden:</TD><TD>1&nbsp;"
                                                     : "Skalden:</TD><TD>1</TD>"))
            << block.toStdString();
    }
}

TEST_F(PlayersTest, OptionMissingCountsAsOff) {
    // A missing option 17 reads as false; once it is written as "1" under "Export", it reads as
    // true.
    EXPECT_FALSE(ReadExportOptions(state)[17]);
    core::SetIniValue(state, "Export", "17", "1", QString());
    EXPECT_TRUE(ReadExportOptions(state)[17]);
}

} // namespace
} // namespace kelvorn::exporter::test
