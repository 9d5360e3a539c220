// SPDX-License-Identifier: GPL-3.0-or-later
// Attributes read in place from the page text: names and values in any
// letter case, names that only Unicode upper-casing turns into ASCII, and
// the wrapping found by its tags' names in any case.
#include "htmllabel/htmldocument.h"
#include "htmllabel/htmlparser.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace kelvorn::html;

namespace {

HtmlDocument parsed(const QString& html) {
    HtmlDocument doc;
    doc.settings().DefaultFontSize = 10;
    doc.setDocumentHTML(html);
    return doc;
}

// What an element took from its attributes, as one line.
std::string attributesOf(const HTMLElement& e) {
    QStringList parts;
    if (e.AlignCenter)
        parts << QStringLiteral("center");
    if (e.AlignRight)
        parts << QStringLiteral("right");
    if (e.FontSize != 0)
        parts << QStringLiteral("size %1").arg(std::lround(e.FontSize * 10) / 10.0);
    if (!e.Href.isNull())
        parts << QStringLiteral("href '%1'").arg(e.Href.str());
    if (e.box().VAlign != 0)
        parts << QStringLiteral("valign %1").arg(int(e.box().VAlign));
    if (!e.box().Src.isNull())
        parts << QStringLiteral("src '%1'").arg(e.box().Src.str());
    if (e.box().ImageWidth != 0 || e.box().ImageHeight != 0)
        parts << QStringLiteral("image %1x%2").arg(e.box().ImageWidth).arg(e.box().ImageHeight);
    return parts.join(QLatin1String(", ")).toStdString();
}

} // namespace

TEST(ParseAttributes, NamesAndValuesInAnyCase) {
    const struct {
        const char* tag;
        const char* expected;
    } cases[] = {
        // letter case of names and values
        {"<DIV align=Center>", "center"},
        {"<div ALIGN='RiGhT'>", "right"},
        {"<TD VaLiGn=bottom>", "valign 5"},
        {"<TD valign=\"center\">", "valign 4"},
        // Unicode upper-casing: dotless i and long s become I and S
        {"<DIV align=r\xC4\xB1ght>", "right"},
        {"<FONT s\xC4\xB1ze=5>", "size 12.4"},
        {"<FONT \xC5\xBFize=4>", "size 11.2"},
        // names that are no attribute, however close
        {"<FONT siz\xC3\xA9=5>", "size 10"},
        {"<FONT SIZES=5 size=4>", "size 11.2"},
        {"<FONT CELLSPACINGANDMORE=3 size=2>", "size 8.8"},
        // values: decoded where the tag's rules decode them, quotes taken off
        {"<A HREF=\"x&#065;y\">", "href 'xAy'"},
        {"<A href='a b'>", "href 'a b'"},
        {"<A href=>", "href ''"},
        {"<IMG SRC=lamp Width=7 HEIGHT=\"8\">", "src 'lamp', image 7x8"},
        // a value that is no number ends the attributes
        {"<IMG width=x height=5 src=a>", ""},
        {"<IMG height=5 width=x src=a>", "image 0x5"},
    };
    for (const auto& c : cases) {
        const HtmlDocument doc = parsed(QString::fromUtf8(c.tag));
        ASSERT_GE(doc.elements().size(), size_t(3)) << c.tag;
        EXPECT_EQ(attributesOf(doc.elements()[2]), c.expected) << c.tag;
    }
}

TEST(ParseAttributes, ExtractedNamesAreUpperCaseWithoutTabs) {
    QStringList names;
    QStringList values;
    const QString tag = QString::fromUtf8("<IMG a\tlt = \"x y\" S\xC4\xB1ze='3' width=5>");
    ASSERT_EQ(HtmlParser::extractTagAttributes(tag, names, values), 3);
    EXPECT_EQ(names, (QStringList{QStringLiteral("ALT"), QStringLiteral("SIZE"),
                                  QStringLiteral("WIDTH")}));
    EXPECT_EQ(values,
              (QStringList{QStringLiteral("x y"), QStringLiteral("3"), QStringLiteral("5")}));
}

TEST(ParseAttributes, WrappingFindsTagNamesInAnyCase) {
    const struct {
        const char* html;
        const char* expected;
    } cases[] = {
        {"a < b <bOdY>x", "<HTML>a < b <bOdY>x</HTML>"},
        {"<hTmL><BODY bgcolor=red>x", "<hTmL><BODY bgcolor=red>x"},
        {"<htmlx><bod>x", "<HTML><BODY><htmlx><bod>x</BODY></HTML>"},
        {"x<", "<HTML><BODY>x<</BODY></HTML>"},
        {"<BOD", "<HTML><BODY><BOD</BODY></HTML>"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HtmlParser::normaliseText(QString::fromUtf8(c.html)),
                  QString::fromUtf8(c.expected))
            << c.html;
}

TEST(ParseAttributes, TextOfElementsIsAsWritten) {
    // Implied end tags have their own text; the others are slices of the page.
    const HtmlDocument doc = parsed(QStringLiteral("<P>a &amp; b<TABLE><TR><TD>c"));
    QStringList texts;
    for (const HTMLElement& e : doc.elements())
        texts << e.Text;
    EXPECT_EQ(
        texts.join(QLatin1Char('|')),
        QStringLiteral("<HTML>|<BODY>|<P>|a &#038; b|</P>|<TABLE>|<TR>|<TD>|c|</BODY>|</HTML>"));
    EXPECT_EQ(doc.elements()[3].words(),
              (QStringList{QStringLiteral("a"), QStringLiteral("&"), QStringLiteral("b")}));
}
