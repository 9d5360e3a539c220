// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/members.h"
#include "support/storeover.h"
#include "test_pages_fixture.h"
#include "windows/characterinfo.h"

using namespace kelvorn::core;
using namespace kelvorn::windows;

namespace {

// Gives rank 3 the title "Offizier" in tblRanks, so pages show that rank as "Offizier (3)".
class InfoPanelTest : public pagetests::GuildFixture {
protected:
    void SetUp() override {
        GuildFixture::SetUp();
        ASSERT_TRUE(db->execute("UPDATE tblRanks SET [Name]=? WHERE [ID]=?", {"Offizier", 3}));
    }
    void fellowship() {
        // Insert fields are name, last name, race, class, level, rank, realm points, main
        // character and last login. Aragorn is the main character; Boromir and Arwen name him as
        // theirs.
        insert({"Aragorn", "Elessar", "Briton", "Paladin", 50, 3, 12000, " ", "kürzlich"});
        insert({"Boromir", " ", "Highlander", "Armsman", 45, 5, 1234567, "Aragorn", "2 Wochen"});
        insert({"Arwen", {}, "Elf", "Druid", 20, {}, {}, "Aragorn", {}});
    }
};

// The page of one character without relations: the fixed frame around its values.
QString facts(const QString& name, const QString& header, const QString& values) {
    // %1 is the name, used for the heading link and the DELETE- and MAINCHAR- targets; %2 is the
    // heading text; %3 holds class, race, level, realm points, rank and the login image with its
    // text, in the order of the label column.
    return QString::fromUtf8("<b><FONT Size=\"5\"><a href=\"%1\">%2</a></FONT></b>"
                             "<FONT Size=\"2\"><TABLE cellSpacing=\"1\" cellPadding=\"1\" "
                             "width=\"100%\" border=\"0\"><TR><TD>"
                             "<b>Klasse:</b><BR><b>Volk:</b><BR><b>Level:</b><BR>"
                             "<b>Reichspunkte:</b><BR><b>Gildenrang:</b><BR>"
                             "<b>Zuletzt eingeloggt:</b>"
                             "<br><a href=\"DELETE-%1\"><img src=\"x.bmp\" border=\"0\"> "
                             "Löschen</a></TD><TD>%3"
                             "<br><a href=\"MAINCHAR-%1\">Hauptchar wählen</a>"
                             "</TD></TR></TABLE><BR>")
        .arg(name, header, values);
}

// 12000 is shown as 12.000, rank 3 as its title with the number, and "kürzlich" gets the green
// image.
const QString kAragorn = facts("Aragorn", "Aragorn Elessar",
                               QString::fromUtf8("Paladin<BR>Briton<BR>50<BR>12.000<BR>"
                                                 "Offizier (3)<BR><img src=\"green\">kürzlich"));
// The stored last name " " yields the heading "Boromir" plus two blanks; rank 5 shows as the bare
// number 5, and "2 Wochen" gets the orange image.
const QString kBoromir = facts("Boromir", "Boromir  ",
                               "Armsman<BR>Highlander<BR>45<BR>1.234.567<BR>5<BR>"
                               "<img src=\"orange\">2 Wochen");
// Missing values: no last name leaves "Arwen " in the heading, missing realm points give an empty
// line, a missing rank reads -1, and no login gives the grey image with no text.
const QString kArwen = facts("Arwen", "Arwen ",
                             "Druid<BR>Elf<BR>20<BR><BR>-1<BR>"
                             "<img src=\"grey\">");
const QString kAlts = "<b><FONT Size=\"5\">Nebenchars</FONT></b><FONT Size=\"1\"><BR><BR></FONT>";

TEST_F(InfoPanelTest, MainCharacterWithItsAlts) {
    fellowship();
    // Main character's facts, the alts heading, then each alt's facts closed by </FONT>: Arwen
    // before Boromir, though Boromir was inserted first.
    EXPECT_EQ(CharacterInfoPage(kelvorn::testing::storeOver(*db), "Aragorn", true),
              kAragorn + kAlts + kArwen + "</FONT>" + kBoromir + "</FONT>" + "</FONT>");
    // With the third argument false the page holds only the character's own facts.
    EXPECT_EQ(CharacterInfoPage(kelvorn::testing::storeOver(*db), "Aragorn", false),
              kAragorn + "</FONT>");
}

// Option 17: the main character's panel shows when its player last played.
TEST_F(InfoPanelTest, PlayersFreshestLoginOnlyWithTheOption) {
    fellowship();
    // Aragorn's own login becomes "inaktiv", so the player line must take Boromir's "2 Wochen"
    // from the alts instead.
    ASSERT_TRUE(
        db->execute("UPDATE tblMembers SET LastOn=? WHERE [Name]=?", {"inaktiv", "Aragorn"}));
    const QString page = CharacterInfoPage(kelvorn::testing::storeOver(*db), "Aragorn", true, true);
    EXPECT_TRUE(page.contains(QString::fromUtf8("</TABLE><BR><b>Spieler zuletzt eingeloggt:</b> "
                                                "<img src=\"orange\">2 Wochen<BR><BR>"
                                                "<b><FONT Size=\"5\">Nebenchars")))
        << page.toStdString();
    EXPECT_FALSE(CharacterInfoPage(kelvorn::testing::storeOver(*db), "Aragorn", true, false)
                     .contains("Spieler"));
    // Not for an alt, nor for a main character without alts.
    EXPECT_FALSE(CharacterInfoPage(kelvorn::testing::storeOver(*db), "Boromir", true, true)
                     .contains("Spieler"));
    // Gimli is a main character without alts, so the player line is left out here too.
    insert({"Gimli", {}, "Zwerg", "Krieger", 40, {}, {}, {}, "inaktiv"});
    EXPECT_FALSE(CharacterInfoPage(kelvorn::testing::storeOver(*db), "Gimli", true, true)
                     .contains("Spieler"));
}

TEST_F(InfoPanelTest, AltWithItsMainCharacter) {
    fellowship();
    // An alt's page shows its own facts, then the "Hauptchar: " heading and the main's facts; the
    // other alt Arwen does not appear.
    EXPECT_EQ(CharacterInfoPage(kelvorn::testing::storeOver(*db), "Boromir", true),
              kBoromir + "<b><FONT Size=\"5\">Hauptchar: </FONT></b>" + kAragorn + "</FONT>" +
                  "</FONT>");
}

TEST_F(InfoPanelTest, NamesThatAreNotStored) {
    // member takes name, main character, last login and last name.
    member("Pippin", "Gandalf", "3 Tage", "Tuk");
    EXPECT_EQ(CharacterInfoPage(kelvorn::testing::storeOver(*db), "", true), "</FONT>");
    // Neither an empty name nor an unknown one yields anything but the closing tag.
    EXPECT_EQ(CharacterInfoPage(kelvorn::testing::storeOver(*db), "Niemand", true), "</FONT>");
    // Not stored, yet someone's main character: its alts are still listed.
    EXPECT_EQ(
        CharacterInfoPage(kelvorn::testing::storeOver(*db), "Gandalf", true),
        kAlts + facts("Pippin", "Pippin Tuk", "<BR><BR><BR><BR>-1<BR><img src=\"yellow\">3 Tage") +
            "</FONT></FONT>");
}

TEST_F(InfoPanelTest, RankText) {
    struct Case {
        QVariant rank;
        QVariant title;
        const char* text;
    };
    const Case cases[] = {
        {3, "Offizier", "Offizier (3)"},
        {3, QVariant(), "3"},
        {3, "", "3"},  // an empty title counts as none
        {3, "3", "3"}, // the title is the number itself
        {3, "<Chef>", "&lt;Chef&gt; (3)"},
        {QVariant(), "Anwärter", "Anwärter (-1)"}, // no rank reads as -1
        {12, QVariant(), "12"},                    // a number without a row in tblRanks
    };
    // Each case empties tblMembers and sets the title of the rank's row. Without a rank, a row -1
    // is inserted with the title, giving "Anwärter (-1)"; for rank 12 the update meets no row, so
    // the bare number shows.
    for (const Case& c : cases) {
        db->execute("DELETE FROM tblMembers");
        db->execute("UPDATE tblRanks SET [Name]=? WHERE [ID]=?",
                    {c.title, c.rank.isValid() ? c.rank : -1});
        if (!c.rank.isValid())
            db->execute("INSERT INTO tblRanks ([ID], [Name]) VALUES (-1, ?)", {c.title});
        // Legolas has only a rank, so four empty lines come before the rank text and the grey
        // image follows it.
        insert({"Legolas", {}, {}, {}, {}, c.rank, {}, " ", {}});
        SCOPED_TRACE(c.text);
        EXPECT_TRUE(CharacterInfoPage(kelvorn::testing::storeOver(*db), "Legolas", false)
                        .contains(QString::fromUtf8("<BR><BR><BR><BR>") +
                                  QString::fromUtf8(c.text) + "<BR><img src=\"grey\">"));
    }
}

// Alts are joined by tabs in storage order (Zora before Bert). With true a last name is appended
// unless it is the blank " ", the main character's name matches regardless of letter case, and a
// name without alts gives an empty string.
TEST_F(InfoPanelTest, AltNamesInStorageOrder) {
    member("Zora", "Haupt", "kürzlich", "Zett");
    member("Bert", "Haupt", "kürzlich", " ");
    member("Anna", "Andere");
    EXPECT_EQ(AltNames(kelvorn::testing::storeOver(*db), "Haupt", false), "Zora\tBert");
    EXPECT_EQ(AltNames(kelvorn::testing::storeOver(*db), "Haupt", true), "Zora Zett\tBert");
    EXPECT_EQ(AltNames(kelvorn::testing::storeOver(*db), "haupt", false),
              "Zora\tBert"); // letter case ignored
    EXPECT_EQ(AltNames(kelvorn::testing::storeOver(*db), "Anna", true), "");
}

class DeletionTest : public pagetests::GuildFixture {};

// PlanDeletion reads the whole link text. No alt gives only the question; with one alt it becomes
// the main character; with more, the first alt becomes main character for the rest, who are joined
// by "und".
TEST_F(DeletionTest, QuestionAndHandOverByNumberOfAlts) {
    const QString first = QString::fromUtf8("Soll Aragorn wirklich gelöscht werden?");
    struct Case {
        QStringList alts;
        QString question;
    };
    const Case cases[] = {
        {{}, first},
        {{"Bert"},
         first + "\r\n\r\n(Statt Aragorn verwend ich dann einfach mal Bert als Mainchar.)"},
        {{"Bert", "Dora"},
         first + QString::fromUtf8("\r\n\r\n(Statt Aragorn verwend ich dann einfach mal Bert als "
                                   "Mainchar für Dora.")},
        {{"Bert", "Dora", "Carl"}, // storage order, not by name
         first + QString::fromUtf8("\r\n\r\n(Statt Aragorn verwend ich dann einfach mal Bert als "
                                   "Mainchar für Dora und Carl.")},
    };
    for (const Case& c : cases) {
        db->execute("DELETE FROM tblMembers");
        member("Aragorn");
        // Zed is unrelated and must keep its blank main character through every deletion.
        member("Zed");
        for (const QString& alt : c.alts)
            member(alt, "Aragorn");
        SCOPED_TRACE(c.alts.join(",").toStdString());

        const DeletionPlan plan = PlanDeletion(kelvorn::testing::storeOver(*db), "DELETE-Aragorn");
        EXPECT_EQ(plan.name, "Aragorn");
        EXPECT_EQ(plan.rest, "Aragorn");
        EXPECT_EQ(plan.alts, c.alts);
        EXPECT_EQ(plan.question, c.question);

        // After deletion Aragorn's row is gone, the first alt has no main character (" "), and
        // every further alt points to the first. The rows left are Zed plus the alts.
        ExecuteDeletion(kelvorn::testing::storeOver(*db), plan);
        EXPECT_EQ(rows("SELECT * FROM tblMembers WHERE [Name]=?", {"Aragorn"}), 0);
        EXPECT_EQ(field("Zed", "MainChar").toString(), " ");
        if (!c.alts.isEmpty()) {
            EXPECT_EQ(field(c.alts[0], "MainChar").toString(), " ");
            for (const QString& alt : c.alts.mid(1))
                EXPECT_EQ(field(alt, "MainChar").toString(), c.alts[0]);
        }
        EXPECT_EQ(rows("SELECT * FROM tblMembers"), 1 + c.alts.size());
    }
}

// The link text carries the name and last name; plan.name takes only the name, while the question
// repeats the full text.
TEST_F(DeletionTest, UpdateRunPassesNameAndSurname) {
    member("Aragorn", " ", "kürzlich", "Elessar");
    member("Bert", "Aragorn");
    const DeletionPlan plan =
        PlanDeletion(kelvorn::testing::storeOver(*db), "DELETE-Aragorn Elessar");
    EXPECT_EQ(plan.name, "Aragorn");
    EXPECT_TRUE(plan.question.startsWith(
        QString::fromUtf8("Soll Aragorn Elessar wirklich gelöscht werden?\r\n\r\n(Statt "
                          "Aragorn Elessar verwend ich")));
    ExecuteDeletion(kelvorn::testing::storeOver(*db), plan);
    EXPECT_EQ(rows("SELECT * FROM tblMembers"), 1);
}

// "DELETE-" yields an empty name; characters whose main character is stored as "" are not taken as
// its alts, so their value and both rows stay.
TEST_F(DeletionTest, EmptyNameTakesNoMainsForAlts) {
    member("Leer", "");
    member("Auch", "");
    const DeletionPlan plan = PlanDeletion(kelvorn::testing::storeOver(*db), "DELETE-");
    EXPECT_TRUE(plan.alts.isEmpty());
    ExecuteDeletion(kelvorn::testing::storeOver(*db), plan);
    EXPECT_EQ(field("Auch", "MainChar").toString(), "");
    EXPECT_EQ(rows("SELECT * FROM tblMembers"), 2);
}

TEST(InfoLinkRest, PartAfterTheFirstDash) {
    // Only the first dash splits, so a dash inside the name survives; text without a dash comes
    // back whole.
    EXPECT_EQ(InfoLinkRest("DELETE-Jean-Luc"), "Jean-Luc");
    EXPECT_EQ(InfoLinkRest("MAINCHAR-Bob"), "Bob");
    EXPECT_EQ(InfoLinkRest("Bob"), "Bob");
}

} // namespace
