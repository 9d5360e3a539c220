// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/members.h"
#include "support/storeover.h"
#include "test_pages_fixture.h"
#include "windows/characterinfo.h"
#include "windows/mainchar.h"
#include "windows/ranks.h"

using namespace kelvorn::core;
using namespace kelvorn::windows;

namespace {

// The second argument names the main char, and a single blank marks a main. So Anton, Bert and
// Cara are mains, and Dora and Emil are Bert's alts.
class ChooserTest : public pagetests::GuildFixture {
protected:
    void SetUp() override {
        GuildFixture::SetUp();
        member("Cara", " ", "kürzlich", "Cee");
        member("Anton");
        member("Bert", " ", "inaktiv", QVariant());
        member("Dora", "Bert"); // alts of Bert
        member("Emil", "Bert");
        member("Fritz", ""); // empty, not a single blank: not offered
    }
};

TEST(MainCharQuestion, NameAsGiven) {
    EXPECT_EQ(MainCharQuestion("bert Baumann"), "Wer ist denn der Hauptchar von bert Baumann?");
}

// Bert Baumann is matched by its first word, so Bert and its alts are left out, as is Fritz, whose
// main char is empty. The list opens with the %NONE% link and names Anton before Cara. Dora, being
// an alt, is offered Bert.
TEST_F(ChooserTest, ListsOtherMainsOnly) {
    EXPECT_EQ(MainCharListHTML(kelvorn::testing::storeOver(*db), "Bert Baumann"),
              "<FONT Size=\"3\"><b><A href=\"%NONE%\">(kein Mainchar)</A><BR></b>"
              "<A href=\"Anton\">Anton  </A><BR>"
              "<A href=\"Cara\">Cara Cee</A><BR>"
              "</FONT>");
    EXPECT_TRUE(MainCharListHTML(kelvorn::testing::storeOver(*db), "Dora")
                    .contains("<A href=\"Bert\">Bert </A><BR>"));
}

// Moving Bert under Anton takes Dora and Emil with it, so AltNames lists all three, separated by
// tabs. Cara is not linked to them and keeps its blank.
TEST_F(ChooserTest, ChoosingAMainMovesTheAltsAlong) {
    StoreMainCharChoice(kelvorn::testing::storeOver(*db), "Bert Baumann", "Anton");
    for (const char* name : {"Bert", "Dora", "Emil"})
        EXPECT_EQ(field(name, "MainChar").toString(), "Anton") << name;
    EXPECT_EQ(AltNames(kelvorn::testing::storeOver(*db), "Anton", false), "Bert\tDora\tEmil");
    EXPECT_EQ(field("Cara", "MainChar").toString(), " ");
}

// %NONE% turns Dora into a main with a single blank. Choosing it again after Gustav has become
// Dora's alt leaves Gustav under Dora, and Emil stays under Bert.
TEST_F(ChooserTest, NoMainCharMakesAMainAndKeepsItsAlts) {
    StoreMainCharChoice(kelvorn::testing::storeOver(*db), "Dora", "%NONE%");
    EXPECT_EQ(field("Dora", "MainChar").toString(), " ");
    member("Gustav", "Dora");
    StoreMainCharChoice(kelvorn::testing::storeOver(*db), "Dora", "%NONE%");
    EXPECT_EQ(field("Gustav", "MainChar").toString(), "Dora");
    EXPECT_EQ(field("Emil", "MainChar").toString(), "Bert");
}

// Only Cara, the word before the blank in Cara Cee, is stored.
TEST_F(ChooserTest, TargetIsCutAtItsFirstBlank) {
    StoreMainCharChoice(kelvorn::testing::storeOver(*db), "Emil", "Cara Cee");
    EXPECT_EQ(field("Emil", "MainChar").toString(), "Cara");
}

class RanksTest : public pagetests::GuildFixture {};

// Ten number links, 0 to 9, fill the first cell, then each title follows with its own <BR>; an
// empty title leaves a bare <BR>.
QString ranksPage(const QStringList& titles) {
    QString page = QString::fromUtf8(
        "<FONT Size=\"3\">Klick auf die Rangnummer, um den Titel des Rangs zu ändern.<BR>"
        "<TABLE border=\"0\"><TR><TD Width=\"30%\"><B>Rangnummer</B><BR><CENTER>");
    for (int id = 0; id <= 9; ++id)
        page += QString("<A href=\"%1\">%1</A><BR>").arg(id);
    page += "</CENTER></TD><TD><B>Titel</B><BR>";
    for (const QString& title : titles)
        page += title + "<BR>";
    return page + "</TR></TABLE></FONT>";
}

TEST_F(RanksTest, NewGuildShowsTenNumbersWithoutTitles) {
    EXPECT_EQ(RanksHTML(kelvorn::testing::storeOver(*db)), ranksPage(QStringList(10, QString())));
}

// Titles are stored as given and escaped only on the page, and an unset id and a non-numeric one
// both read as empty. The character page shows the title with the rank number while a title
// exists, and only the number once the title is emptied.
TEST_F(RanksTest, TitlesAreStoredShownAndEmptiedToNull) {
    StoreRankTitle(kelvorn::testing::storeOver(*db), "3", "Offizier");
    StoreRankTitle(kelvorn::testing::storeOver(*db), "0", "<Gildenleiter> \"GL\"");
    EXPECT_EQ(RankTitle(kelvorn::testing::storeOver(*db), "3"), "Offizier");
    EXPECT_EQ(RankTitle(kelvorn::testing::storeOver(*db), "4"), "");
    EXPECT_EQ(RankTitle(kelvorn::testing::storeOver(*db), "kein"), "");
    QStringList titles(10, QString());
    titles[0] = "&lt;Gildenleiter&gt; &quot;GL&quot;";
    titles[3] = "Offizier";
    EXPECT_EQ(RanksHTML(kelvorn::testing::storeOver(*db)), ranksPage(titles));

    member("Legolas");
    db->execute("UPDATE tblMembers SET Rank=3");
    EXPECT_TRUE(CharacterInfoPage(kelvorn::testing::storeOver(*db), "Legolas", false)
                    .contains("<BR>Offizier (3)<BR>"));
    StoreRankTitle(kelvorn::testing::storeOver(*db), "3", "");
    // Read from the table itself, because the check below must tell NULL apart from empty text,
    // which the page cannot show.
    SqlQuery stored(*db, "SELECT [Name] FROM tblRanks WHERE [ID]=3");
    ASSERT_TRUE(stored.next());
    EXPECT_FALSE(stored.value(0).isValid()); // NULL, not empty text
    EXPECT_TRUE(CharacterInfoPage(kelvorn::testing::storeOver(*db), "Legolas", false)
                    .contains("<BR>3<BR>"));
}

} // namespace
