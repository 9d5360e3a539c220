// SPDX-License-Identifier: GPL-3.0-or-later
#include "heraldfixture.h"
#include "roster/xmlscan.h"

#include <gtest/gtest.h>

using kelvorn::roster::GetXmlAttribute;
using kelvorn::roster::GetXmlElement;
using kelvorn::roster::GetXmlOpeningTag;

namespace {

// One row of the GetXmlElement table: the text searched, the tag looked for, whether attributes
// must follow the tag name, whether the result keeps the opening and closing tags, and the string
// expected; the label names the row when it fails.
struct ElementCase {
    const char* label;
    const char* text;
    const char* tag;
    bool hasAttributes;
    bool withTags;
    const char* expected;
};

// The rows pin down a plain scan: the tag matches ignoring letter case and may begin an opening
// tag rather than name it whole, and brackets around it are allowed. The content ends at the first
// closing tag met, so nesting is not balanced, and an element without a closing tag, self-closing
// included, gives an empty string.
const ElementCase kElementCases[] = {
    // The four rows on <a><b x="1">k</b></a>
    {"content of b", R"(<a><b x="1">k</b></a>)", "b", true, false, "k"},
    {"whole b", R"(<a><b x="1">k</b></a>)", "b", true, true, R"(<b x="1">k</b>)"},
    {"no b without attributes", R"(<a><b x="1">k</b></a>)", "b", false, false, ""},
    {"content of a", R"(<a><b x="1">k</b></a>)", "a", false, false, R"(<b x="1">k</b>)"},
    // Tag forms
    {"empty tag", "<a>k</a>", "", false, false, ""},
    {"tag with bracket", "<a>k</a>", "<a>", false, false, "k"},
    {"whole element without attributes", "<x><a>k</a></x>", "a", false, true, "<a>k</a>"},
    {"opening tag beginning", R"(<c name="Bob">1</c><c name="Bobby">2</c>)", R"(c name="Bobby")",
     true, false, "2"},
    {"name ends at equals sign", R"(<c="1">v</c>)", "c=", true, false, "v"},
    // No balancing, first match, misses
    {"self-closing has no closing tag", R"(<a><b x="1"/></a>)", "b", true, false, ""},
    {"nested ends at inner closing", "<a><a>x</a>y</a>", "a", false, true, "<a><a>x</a>"},
    {"first of two", "<b>1</b><b>2</b>", "b", false, false, "1"},
    {"closing missing", "<b>1", "b", false, false, ""},
    {"opening tag not ended", "<b x", "b", true, false, ""},
    // Case and references
    {"capital tag found by lower tag", R"(<GUILD NAME="Ä&amp;O">x</GUILD>)", "guild name", true,
     true, R"(<GUILD NAME="Ä&amp;O">x</GUILD>)"},
    {"references unchanged", "<n>Tom &amp; Jerry&apos;s</n>", "n", false, false,
     "Tom &amp; Jerry&apos;s"},
    {"blanks kept", "<n>  a  </n>", "n", false, false, "  a  "},
};

// Every row runs even after one fails, and the streamed label tells which row broke.
TEST(XmlScan, ElementTable) {
    for (const ElementCase& c : kElementCases)
        EXPECT_EQ(GetXmlElement(QString::fromUtf8(c.text), QString::fromUtf8(c.tag),
                                c.hasAttributes, c.withTags),
                  QString::fromUtf8(c.expected))
            << c.label;
}

// One row of the GetXmlAttribute table. A non-empty element limits the search to that element's
// opening tag, and quoted picks between a value in double quotes and one that runs to the next
// blank.
struct AttributeCase {
    const char* label;
    const char* text;
    const char* name;
    const char* element;
    bool quoted;
    const char* expected;
};

// The value must follow the name, the equals sign and the quote with nothing between. The name
// matches ignoring case and also as the end of a longer name, so guildname is found before name.
const AttributeCase kAttributeCases[] = {
    {"plain", R"(<g name="Eule" realm="Albion">)", "realm", "", true, "Albion"},
    {"missing, others follow", R"(<g name="Eule" realm="Albion">)", "alliance", "", true, ""},
    {"blank before quote", R"(<g realm= "Albion">)", "realm", "", true, ""},
    {"empty value", R"(<g realm="" x="1">)", "realm", "", true, ""},
    {"case of the name", R"(<GUILD NAME="Eule">)", "Name", "", true, "Eule"},
    {"timestamp in lower case", R"(<guild timestamp="2026-12-01 18:30:00">)", "TimeStamp", "", true,
     "2026-12-01 18:30:00"},
    {"end of a longer name first", R"(<g guildname="A" name="B">)", "name", "", true, "A"},
    {"reference unchanged", R"(<g name="A &amp; B">)", "name", "", true, "A &amp; B"},
    {"closing quote missing", R"(<g name="A)", "name", "", true, ""},
    {"empty text", "", "name", "", true, ""},
    {"narrowed to the element's opening tag", R"(<a x="1"><b x="2">k</b></a>)", "x", "b", true,
     "2"},
    {"element narrowing stops at its tag", R"(<b y="1">z="3"</b>)", "z", "b", true, ""},
    {"not quoted", "<g level=50 x=1>", "level", "", false, "50"},
    {"not quoted at the end", "level=50", "level", "", false, "50"},
    // The blank that ends the value is searched from just after the "=".
    {"not quoted, blank after the equals sign", "<g level= 50 x=1>", "level", "", false, " 50"},
};

TEST(XmlScan, AttributeTable) {
    for (const AttributeCase& c : kAttributeCases)
        EXPECT_EQ(GetXmlAttribute(QString::fromUtf8(c.text), QString::fromUtf8(c.name),
                                  QString::fromUtf8(c.element), c.quoted),
                  QString::fromUtf8(c.expected))
            << c.label;
}

// The guild element of a roster: its opening tag is cut after the first ">".
TEST(XmlScan, GuildOpeningTagOfRoster) {
    // A roster whose guild opening tag carries the attributes the cut must keep; its last eight
    // characters are the closing </guild>.
    const QString roster = QStringLiteral(
        "<?xml version=\"1.0\"?><guild name=\"Eule\" TimeStamp=\"2026-12-01 18:30:00\" "
        "realm=\"Albion\"><character name=\"Jörg\" laston=\"Recently\"><class>Druid</class>"
        "</character></guild>");
    QString guild = GetXmlElement(roster, QStringLiteral("guild name"), true, true);
    // indexOf gives the position of the first ">", the one closing the opening tag, so adding one
    // keeps that bracket; were there none, -1 + 1 would cut the string to empty.
    guild.truncate(guild.indexOf(QLatin1Char('>')) + 1);
    EXPECT_EQ(guild, QStringLiteral("<guild name=\"Eule\" TimeStamp=\"2026-12-01 18:30:00\" "
                                    "realm=\"Albion\">"));
    EXPECT_EQ(GetXmlAttribute(guild, QStringLiteral("timestamp"), QString(), true),
              QStringLiteral("2026-12-01 18:30:00"));
    // The same cut without a copy of the element; none when the element has
    // no closing tag.
    EXPECT_EQ(GetXmlOpeningTag(roster, QStringLiteral("GUILD NAME")), guild);
    // Dropping the last eight characters removes </guild>, so the element has no closing tag and
    // no opening tag is returned.
    EXPECT_EQ(GetXmlOpeningTag(roster.left(roster.size() - 8), QStringLiteral("guild name")),
              QString());
    EXPECT_EQ(GetXmlOpeningTag(roster, QStringLiteral("alliance name")), QString());

    // The lower-case jörg in the tag still finds Jörg, so case is ignored for letters outside
    // ASCII as well.
    const QString character =
        GetXmlElement(roster, QStringLiteral("character name=\"jörg\""), true, true);
    EXPECT_EQ(GetXmlElement(character, QStringLiteral("class"), false, false),
              QStringLiteral("Druid"));
    EXPECT_EQ(GetXmlAttribute(character, QStringLiteral("laston"), QString(), true),
              QStringLiteral("Recently"));
}

} // namespace
