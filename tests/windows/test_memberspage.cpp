// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/members.h"
#include "core/namelinks.h"
#include "core/pagetext.h"
#include "support/storeover.h"
#include "test_pages_fixture.h"
#include "windows/characterinfo.h"
#include "windows/mainchar.h"
#include "windows/memberlist.h"

using namespace kelvorn::core;
using namespace kelvorn::windows;

namespace {

// Adds nothing to GuildFixture, so each test starts from that fixture's fresh guild database and
// uses its member, insert, field and rows helpers.
class MemberListTest : public pagetests::GuildFixture {};

// Every member list page opens with this add link inside an unclosed FONT element. Tests append
// the rows and then "</FONT>". fromUtf8 is needed for the umlaut.
const QString kListHead =
    QString::fromUtf8("<FONT Size=\"3\"><A href=\"%ADDNEW%\">(Char hinzufügen)</A><BR>");

// With no rows in tblMembers, the page is only the head closed with "</FONT>".
TEST_F(MemberListTest, EmptyGuildHasOnlyTheAddLine) {
    EXPECT_EQ(MemberListHTML(kelvorn::testing::storeOver(*db)), kListHead + "</FONT>");
}

// Rows are ordered by name without regard to letter case, so "arwen" falls between Aragorn and
// Boromir. Characters with a null, single-blank or all-blank MainChar are mains and are wrapped in
// <b>. The lamp follows LastOn: kürzlich green, 13 Tage yellow, 2 Wochen orange, inaktiv red, null
// grey.
TEST_F(MemberListTest, MainsBoldAltsPlainWithLampsSortedByName) {
    member("Boromir", "Aragorn", "2 Wochen");
    member("Aragorn", " ", "kürzlich", "Elessar");
    member("Gimli", QVariant(), "inaktiv", QVariant()); // null MainChar: a main character
    member("arwen", "  ", QVariant(), QVariant());      // blanks only: a main character
    member("Faramir", " ", "13 Tage", QVariant());
    insert({QVariant(), "Geist", {}, {}, {}, -1, {}, " ", "kürzlich"}); // no name: skipped
    // The text after the lamp is the name, a blank, then LastName. Boromir's default last name " "
    // gives "Boromir  " with two blanks. A null last name gives one trailing blank, as in "Gimli
    // ".
    EXPECT_EQ(MemberListHTML(kelvorn::testing::storeOver(*db)),
              kListHead +
                  QString::fromUtf8(
                      "<b><A href=\"Aragorn\"><img src=\"green\">Aragorn Elessar</A><BR></b>"
                      "<b><A href=\"arwen\"><img src=\"grey\">arwen </A><BR></b>"
                      "<A href=\"Boromir\"><img src=\"orange\">Boromir  </A><BR>"
                      "<b><A href=\"Faramir\"><img src=\"yellow\">Faramir </A><BR></b>"
                      "<b><A href=\"Gimli\"><img src=\"red\">Gimli </A><BR></b>"
                      "</FONT>"));
}

// Only the first word of the typed text becomes the name. The stored row has Rank -1, MainChar " "
// (so it counts as a main) and a null LastOn.
TEST_F(MemberListTest, AddingByHandStoresTheFirstWordAsMain) {
    EXPECT_EQ(AddCharacterByHand(kelvorn::testing::storeOver(*db), "Aragorn der Zweite"),
              "Aragorn");
    EXPECT_EQ(rows("SELECT * FROM tblMembers"), 1);
    EXPECT_EQ(field("Aragorn", "Rank").toInt(), -1);
    EXPECT_EQ(field("Aragorn", "MainChar").toString(), " ");
    EXPECT_FALSE(field("Aragorn", "LastOn").isValid());

    // Already stored (letter case ignored): nothing added, the typed name is shown.
    EXPECT_EQ(AddCharacterByHand(kelvorn::testing::storeOver(*db), "aragorn"), "aragorn");
    // The case-insensitive duplicate returns the typed spelling but adds no row, so the count
    // stays at one.
    EXPECT_EQ(rows("SELECT * FROM tblMembers"), 1);
}

// Empty text, the hint text itself and text starting with a blank are all answered with an empty
// string.
TEST_F(MemberListTest, AddingNothingStoresNothing) {
    for (const QString& typed : {QString(), kAddHint, QString(" Vorne Leer")}) {
        EXPECT_EQ(AddCharacterByHand(kelvorn::testing::storeOver(*db), typed), QString())
            << typed.toStdString();
    }
    // Pins the hint's wording, so a change to kAddHint also has to be made here.
    EXPECT_EQ(kAddHint, QString::fromUtf8("Drück ESC, um abzubrechen"));
    // None of the three inputs in the loop stored a row.
    EXPECT_EQ(rows("SELECT * FROM tblMembers"), 0);
}

// A name full of quotes, markup and SQL goes through every operation like any other.
TEST_F(MemberListTest, HostileNameIsAddedShownChosenAndDeleted) {
    // The name has no blank, so the whole string counts as the first word. It holds a double
    // quote, a tag, an entity, single quotes, a semicolon and SQL comment markers.
    const QString evil = R"(Ev"il<b>&amp;'');DROP/**/TABLE/**/tblMembers;--)";
    // Each of ", <, > and & becomes an entity, so "&amp;" turns into "&amp;amp;". Single quotes
    // stay unchanged.
    const QString shown = R"(Ev&quot;il&lt;b&gt;&amp;amp;'');DROP/**/TABLE/**/tblMembers;--)";
    // ASSERT rather than EXPECT, because every later expectation is built from shown and would be
    // meaningless if escaping differed.
    ASSERT_EQ(EscapePageText(evil), shown);

    // " Nachname" is dropped, so the return value is evil itself.
    EXPECT_EQ(AddCharacterByHand(kelvorn::testing::storeOver(*db), evil + " Nachname"), evil);
    EXPECT_EQ(field(evil, "Rank").toInt(), -1);
    // tblRanks still has the row count the fresh guild starts with, so the name's text was stored
    // as data and not run.
    EXPECT_EQ(rows("SELECT * FROM tblRanks"), 10);
    // The new row is a main (bold) with a grey lamp from its null LastOn. Both the link target and
    // the visible text use the escaped form.
    EXPECT_TRUE(
        MemberListHTML(kelvorn::testing::storeOver(*db))
            .contains("<b><A href=\"" + shown + "\"><img src=\"grey\">" + shown + " </A><BR></b>"));

    // The heading links the escaped name. The DELETE- and MAINCHAR- command links carry the
    // escaped name as well, and the raw string appears nowhere on the page.
    const QString info = CharacterInfoPage(kelvorn::testing::storeOver(*db), evil, true);
    EXPECT_TRUE(info.startsWith("<b><FONT Size=\"5\"><a href=\"" + shown + "\">" + shown +
                                " </a></FONT></b>"))
        << info.toStdString();
    EXPECT_TRUE(info.contains("<a href=\"DELETE-" + shown + "\">"));
    EXPECT_TRUE(info.contains("<a href=\"MAINCHAR-" + shown + "\">"));
    EXPECT_FALSE(info.contains(evil));

    // Chosen as main character of another (the label hands back the raw name).
    member("Gefolge");
    // Gefolge's choice list offers evil, escaped in both target and text.
    EXPECT_TRUE(MainCharListHTML(kelvorn::testing::storeOver(*db), "Gefolge")
                    .contains("<A href=\"" + shown + "\">" + shown + " </A><BR>"));
    // The choice arrives as the raw name, and the raw name is what lands in MainChar.
    StoreMainCharChoice(kelvorn::testing::storeOver(*db), "Gefolge", evil);
    EXPECT_EQ(field("Gefolge", "MainChar").toString(), evil);
    // Looking up the alts of evil by its raw name finds Gefolge.
    EXPECT_EQ(AltNames(kelvorn::testing::storeOver(*db), evil, false), "Gefolge");
    // Gefolge's page now names its main after "Hauptchar:" as an escaped link.
    EXPECT_TRUE(CharacterInfoPage(kelvorn::testing::storeOver(*db), "Gefolge", true)
                    .contains("<b><FONT Size=\"5\">Hauptchar: </FONT></b><b><FONT Size=\"5\">"
                              "<a href=\"" +
                              shown + "\">"));

    // PlanDeletion takes the whole link text with its DELETE- prefix. It returns the raw name plus
    // the alts whose MainChar points at it.
    const DeletionPlan plan = PlanDeletion(kelvorn::testing::storeOver(*db), "DELETE-" + evil);
    EXPECT_EQ(plan.name, evil);
    EXPECT_EQ(plan.alts, QStringList{"Gefolge"});
    // Executing the plan removes evil's row and resets Gefolge's MainChar to " ", so Gefolge
    // becomes a main and is the only row left.
    ExecuteDeletion(kelvorn::testing::storeOver(*db), plan);
    EXPECT_EQ(rows("SELECT * FROM tblMembers WHERE [Name]=?", {evil}), 0);
    EXPECT_EQ(field("Gefolge", "MainChar").toString(), " ");
    EXPECT_EQ(rows("SELECT * FROM tblMembers"), 1);
}

// Covers &, <, > and "; entities that are already present and get escaped again; single quotes and
// umlauts that stay unchanged; and empty input.
TEST(PageText, EveryMarkupCharacterIsEscaped) {
    const std::pair<const char*, const char*> cases[] = {
        {"&amp;", "&amp;amp;"},           {"&lt;i&gt;", "&amp;lt;i&amp;gt;"},
        {"Ärger & Co", "Ärger &amp; Co"}, {"<b>\"x\"</b>", "&lt;b&gt;&quot;x&quot;&lt;/b&gt;"},
        {"O''Brien", "O''Brien"},         {"", ""},
        {"\"", "&quot;"},                  {"Ende>", "Ende&gt;"},
    };
    // Both sides go through fromUtf8, because "Ärger" is written as UTF-8 in the source.
    for (const auto& [value, page] : cases)
        EXPECT_EQ(EscapePageText(QString::fromUtf8(value)), QString::fromUtf8(page)) << value;
}

// The add box's rules, also for what a line edit cannot hold.
TEST_F(MemberListTest, RefusedTextsStoreNothing) {
    // Refused: a DELETE- prefix, a line feed, a carriage return, a leading blank, a %NAME% prefix
    // and a mixed-case "fN:" prefix.
    for (const char* typed :
         {"DELETE-Bob", "Zeilen\nUmbruch", "Wagen\rRücklauf", " Vorne", "%NAME%Bob", "fN:x"}) {
        // A non-empty refusal text means the box rejects the input. AddCharacterByHand then
        // returns an empty string for the same text.
        EXPECT_FALSE(AddBoxRefusal(QString::fromUtf8(typed)).isEmpty()) << typed;
        EXPECT_EQ(AddCharacterByHand(kelvorn::testing::storeOver(*db), QString::fromUtf8(typed)),
                  QString())
            << typed;
    }
    // Accepted: "Delete-" in a different letter case, hyphens, entities, a trailing blank and
    // doubled inner blanks.
    for (const char* typed : {"Delete-Bob", "Anna-Lena", "&amp;", "Bob ", "Bob  der  Zweite"})
        EXPECT_EQ(AddBoxRefusal(QString::fromUtf8(typed)), QString()) << typed;
    // Neither loop stored anything.
    EXPECT_EQ(rows("SELECT * FROM tblMembers"), 0);
}

// Ordinary names are their own link targets; every other name gets a target
// that no window takes for a command and that gives the name back whole.
TEST(NameLinks, OnlyUnusualNamesAreEncoded) {
    // These names are their own targets even with quotes or markup, because escaping for the page
    // is a separate step.
    for (const char* name : {"Aragorn", "Anna-Lena", "O\"Brien<b>&amp;", "Ärwin", "Delete-Bob"})
        EXPECT_EQ(NameLinkTarget(QString::fromUtf8(name)), QString::fromUtf8(name)) << name;
    // Command prefixes and markers, "fn:" in either case, a leading '#', tabs, doubled or edge
    // blanks, line breaks and the empty name all need encoding.
    for (const char* name :
         {"DELETE-Bob", "MAINCHAR-Bob", "%ADDNEW%", "%NONE%", "FN:close()", "fn:x", "#oben",
          "%NAME%Bob", "Tab\tName", "Zwei  Blanks", " Vorne", "Hinten ", "Zeile\nUmbruch", ""}) {
        // An encoded target starts with %NAME%, holds no blank, tab or '#', and NameFromLinkTarget
        // turns it back into the exact name.
        const QString target = NameLinkTarget(QString::fromUtf8(name));
        EXPECT_TRUE(target.startsWith("%NAME%")) << name;
        EXPECT_FALSE(target.contains(' ') || target.contains('\t') || target.contains('#')) << name;
        EXPECT_EQ(NameFromLinkTarget(target), QString::fromUtf8(name)) << name;
    }
    // A target without the %NAME% prefix comes back unchanged.
    EXPECT_EQ(NameFromLinkTarget("Anna-Lena"), "Anna-Lena");
}

} // namespace
