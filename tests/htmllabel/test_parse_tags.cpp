// SPDX-License-Identifier: GPL-3.0-or-later
// Tag names, attributes, colours, implied end tags, hierarchy and links.
#include "htmllabel/fixedmetricsurface.h"
#include "htmllabel/htmldocument.h"
#include "htmllabel/htmllayout.h"
#include "htmllabel/htmlparser.h"

#include <gtest/gtest.h>

using namespace kelvorn::html;

namespace {

// BackColor reappears as a TD's default BgColor and as the page background when BODY sets none.
// EnableAnchors decides whether links() lists anything.
HtmlDocument parsed(const QString& html, bool anchors = true) {
    HtmlDocument doc;
    doc.settings().EnableAnchors = anchors;
    doc.settings().EnableScroll = true;
    doc.settings().BackColor = 16121855;
    doc.settings().DefaultSpacing = 2;
    doc.setDocumentHTML(html);
    return doc;
}

// The element written first in the fragment (after HTML and BODY).
HTMLElement tag(const QString& html) {
    // Index 2 skips the wrapping's HTML and BODY. The copy returned outlives the temporary
    // document.
    return parsed(html).elements()[2];
}

// Gives the types as integers, for example "1 6 16 0 17 7 1" for "<P>a", so whole sequences with
// their inserted end tags can be compared.
QString typeSequence(const HtmlDocument& doc) {
    QStringList types;
    for (const HTMLElement& e : doc.elements())
        types << QString::number(int(e.TagType));
    return types.join(QLatin1Char(' '));
}

} // namespace

// tagID upper-cases the text after '<' up to the first blank or '>'. So "<BR/>" and "<!--c-->"
// give names with no kind, and "< B>" gives an empty name.
TEST(ParseTags, TagNamesAndTypes) {
    const struct {
        const char* tag;
        const char* id;
        TagKind type;
    } cases[] = {
        {"<A href='x'>", "A", TagKind::Anchor},
        {"<br>", "BR", TagKind::LineBreak},
        {"<BR/>", "BR/", TagKind::Unknown},
        {"<!-- c -->", "!--", TagKind::Comment},
        {"<!--c-->", "!--C--", TagKind::Unknown},
        {"</li>", "/LI", TagKind::Unknown},
        {"<h3>", "H3", TagKind::Heading},
        {"</H6>", "/H6", TagKind::HeadingEnd},
        {"<th>", "TH", TagKind::Cell},
        {"</th>", "/TH", TagKind::CellEnd},
        {"<noframes>", "NOFRAMES", TagKind::Body},
        {"<tbody>", "TBODY", TagKind::TableBody},
        {"< B>", "", TagKind::Unknown},
        {"<sup>", "SUP", TagKind::Sup},
        {"</style>", "/STYLE", TagKind::StyleEnd},
        // trimming removes blanks only, not other white space
        {"<B\xA0>", "B\xA0", TagKind::Unknown},
        {"<B\x0B>", "B\x0B", TagKind::Unknown},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromLatin1(c.tag);
        EXPECT_EQ(HtmlParser::tagID(text), QString::fromLatin1(c.id)) << c.tag;
        EXPECT_EQ(HtmlParser::tagTypeOf(HtmlParser::tagID(text)), c.type) << c.tag;
    }
}

// Names come back upper-cased and values as written, without quotes. A name with no value joins
// the next one: "nowrap width=50%" yields the single name "NOWRAP WIDTH", and a trailing bare name
// is dropped. An unclosed quote runs to the '>'.
TEST(ParseTags, AttributeExtraction) {
    const struct {
        const char* tag;
        const char* pairs;
    } cases[] = {
        {"<A href='GUILD'>", "HREF=GUILD"},
        {"<A href=\"a b\" title=x>", "HREF=a b|TITLE=x"},
        {"<TD nowrap width=50%>", "NOWRAP WIDTH=50%"},
        {"<TD width=50% nowrap>", "WIDTH=50%"},
        {"<FONT color =  red size=5>", "COLOR=red|SIZE=5"},
        {"<IMG src=\"open>", "SRC=open"},
        {"<IMG alt= >", "ALT="},
        {"<BR>", ""},
        {"<P align=center>", "ALIGN=center"},
        {"<A title=\xA0x\xA0 id= \"\xA0y\">", "TITLE=\xA0x\xA0|ID=\xA0y"},
    };
    for (const auto& c : cases) {
        QStringList names;
        QStringList values;
        const int count =
            HtmlParser::extractTagAttributes(QString::fromLatin1(c.tag), names, values);
        QStringList pairs;
        // The returned count, not the list sizes, bounds the pairs.
        for (int i = 0; i < count; ++i)
            pairs << names[i] + QLatin1Char('=') + values[i];
        EXPECT_EQ(pairs.join(QLatin1Char('|')), QString::fromLatin1(c.pairs)) << c.tag;
    }
}

// 20000 quotes that never close: the call must still return and find at least one attribute.
TEST(ParseTags, EndlessAttributesTerminate) {
    QString tag = QStringLiteral("<TD");
    for (int i = 0; i < 20000; ++i)
        tag += QStringLiteral(" a=\"");
    tag += QLatin1Char('>');
    QStringList names;
    QStringList values;
    EXPECT_GT(HtmlParser::extractTagAttributes(tag, names, values), 0);
}

// colour starts at 12345 and is compared only when the call reports success, since the failing
// values may leave it untouched.
TEST(ParseTags, ColourValues) {
    const struct {
        const char* value;
        Colour colour;
        bool ok;
    } cases[] = {
        {"#888888", rgbColour(136, 136, 136), true},
        {"888888", rgbColour(136, 136, 136), true},
        {"FFF", rgbColour(255, 15, 255), true},
        {"Red", rgbColour(255, 0, 0), true},
        {"grey", 0, true},
        {"Fuchsia", rgbColour(255, 0, 255), true},
        {"#00FF0080", rgbColour(0, 255, 128), true},
        {"F", 0, false},
        {"FF", 0, false},
        {"#123456789", 0, true},
    };
    for (const auto& c : cases) {
        Colour colour = 12345;
        EXPECT_EQ(HtmlParser::colourValue(QString::fromLatin1(c.value), colour), c.ok) << c.value;
        if (c.ok) {
            EXPECT_EQ(colour, c.colour) << c.value;
        }
    }
    for (const char* font : {"<FONT color=#888888>", "<FONT color='888888'>",
                             "<FONT color=\"#888888\">", "<FONT color=888888>"})
        EXPECT_EQ(tag(QString::fromLatin1(font)).Color, rgbColour(136, 136, 136)) << font;
}

// FONT sizes step 1.2 points from 10 at size 3. Size 5 is 10 + 2 × 1.2 = 12.4, +1 means size 4,
// which is 11.2, and -2 matches size 1, which is 7.6. A non-number such as "big" keeps 10.
TEST(ParseTags, FontSizesAndDefaults) {
    const struct {
        const char* tag;
        float size;
    } cases[] = {
        {"<FONT>", 10.0f},
        {"<FONT Size=3>", 10.0f},
        {"<FONT size=5>", 12.4f},
        {"<FONT size=+1>", 11.2f},
        {"<FONT size=-2>", 7.6f},
        {"<FONT size=1>", 7.6f},
        {"<FONT size=big>", 10.0f},
        {"<H1>", 17.2f},
        {"<H6>", 11.2f},
        {"<H4>", 13.6f},
        {"<BIG>", 11.0f},
        {"<SMALL>", 9.0f},
        {"<H2>", 16.0f},
        {"<H3>", 14.8f},
        {"<H5>", 12.4f},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(tag(QString::fromLatin1(c.tag)).FontSize, c.size) << c.tag;

    // FACE keeps the name before the first comma. With a leading comma the whole value stays, and
    // with no FACE the name is Arial.
    const HTMLElement font = tag(QStringLiteral("<FONT face=\"Verdana, Arial\">"));
    EXPECT_EQ(font.FontFace, QStringLiteral("Verdana"));
    EXPECT_EQ(tag(QStringLiteral("<FONT face=\",Arial\">")).FontFace, QStringLiteral(",Arial"));
    EXPECT_EQ(tag(QStringLiteral("<FONT>")).FontFace, QStringLiteral("Arial"));

    // A FONT takes the text colour in force when it is classified.
    const HtmlDocument doc = parsed(QStringLiteral("<BODY text=red><FONT>x</FONT></BODY>"));
    EXPECT_EQ(doc.elements()[2].Color, rgbColour(255, 0, 0));
}

// A bare TABLE gets spacing and padding 2 and width 1.0, a fraction like the 0.8 from "80%". A px
// value stays in pixels.
TEST(ParseTags, TableAndCellAttributes) {
    HTMLElement e = tag(QStringLiteral("<TABLE>"));
    EXPECT_EQ(e.box().CellSpacing, 2);
    EXPECT_EQ(e.box().CellPadding, 2);
    EXPECT_FLOAT_EQ(e.box().Width, 1.0f);
    e = tag(
        QStringLiteral("<TABLE width=\"80%\" border=1 cellpadding=3 cellspacing=0 bgcolor=white>"));
    EXPECT_FLOAT_EQ(e.box().Width, 0.8f);
    EXPECT_EQ(e.box().Border, 1);
    EXPECT_EQ(e.box().CellPadding, 3);
    EXPECT_EQ(e.box().CellSpacing, 0);
    EXPECT_TRUE(e.box().HasBgColor);
    EXPECT_EQ(e.box().BgColor, rgbColour(255, 255, 255));
    EXPECT_FLOAT_EQ(tag(QStringLiteral("<TABLE width=300px>")).box().Width, 300.0f);
    EXPECT_FLOAT_EQ(tag(QStringLiteral("<TD height=50%>")).box().Height, 0.5f);

    e = tag(QStringLiteral("<TD>"));
    EXPECT_EQ(e.box().ColSpan, 1);
    EXPECT_EQ(e.box().VAlign, 3);
    EXPECT_EQ(e.box().BgColor, Colour(16121855));
    EXPECT_FALSE(e.box().HasBgColor);
    // nowrap joins with width into one name, so WIDTH is never seen and the default 1.0 stays.
    EXPECT_FLOAT_EQ(tag(QStringLiteral("<TD nowrap width=50%>")).box().Width, 1.0f);
    EXPECT_FLOAT_EQ(tag(QStringLiteral("<TD width=50%>")).box().Width, 0.5f);
    EXPECT_EQ(tag(QStringLiteral("<TD valign=bottom colspan=2>")).box().VAlign, 5);
    EXPECT_EQ(tag(QStringLiteral("<TD valign=center>")).box().VAlign, 4);
    EXPECT_EQ(tag(QStringLiteral("<TD valign=middle>")).box().VAlign, 3);
    // COLSPAN rounds halves to the even neighbour: 2.5 gives 2, and 3.5 gives 4.
    EXPECT_EQ(tag(QStringLiteral("<TD colspan=2.5>")).box().ColSpan, 2);
    EXPECT_EQ(tag(QStringLiteral("<TD colspan=3.5>")).box().ColSpan, 4);
    EXPECT_TRUE(tag(QStringLiteral("<DIV align=Right>")).AlignRight);
}

// Attributes are read in order, and the first value that is not a valid number stops the rest.
// BORDER applies, CELLPADDING keeps its default, and the tag still gets its kind.
TEST(ParseTags, BadNumberEndsTheTagsAttributes) {
    const HTMLElement e = tag(QStringLiteral("<TABLE border=2 cellpadding=x cellspacing=5>"));
    EXPECT_EQ(e.box().Border, 2);
    EXPECT_EQ(e.box().CellPadding, 2); // default kept
    EXPECT_EQ(e.box().CellSpacing, 2); // never reached
    EXPECT_EQ(e.TagType, TagKind::Table);
    // A percent WIDTH is no number for an IMG, so the SRC after it stays empty.
    const HTMLElement img = tag(QStringLiteral("<IMG width=50% src=a>"));
    EXPECT_EQ(img.box().ImageWidth, 0);
    EXPECT_TRUE(img.box().Src.isEmpty());
    // "#FF" is no colour, so SIZE is never read.
    const HTMLElement font = tag(QStringLiteral("<FONT color=#FF size=5>"));
    EXPECT_FLOAT_EQ(font.FontSize, 10.0f);
    // Numbers beyond any page's size read as no number.
    const HTMLElement huge =
        tag(QStringLiteral("<TABLE border=3 cellpadding=2000000 cellspacing=5>"));
    EXPECT_EQ(huge.box().Border, 3);
    EXPECT_EQ(huge.box().CellPadding, 2);
    EXPECT_EQ(huge.box().CellSpacing, 2);
}

// BODY's colours and BACKGROUND go to the document, not to BODY's own box.
TEST(ParseTags, DocumentAttributes) {
    HtmlDocument doc = parsed(QStringLiteral(
        "<BODY bgcolor=#FFFFFF text=navy link=red background=\"stone.png\">x</BODY>"));
    EXPECT_EQ(doc.backgroundColour(), rgbColour(255, 255, 255));
    EXPECT_EQ(doc.textColour(), rgbColour(0, 0, 128));
    EXPECT_EQ(doc.linkColour(), rgbColour(255, 0, 0));
    EXPECT_EQ(doc.backgroundSource(), QStringLiteral("stone.png"));
    EXPECT_FALSE(doc.elements()[1].box().HasBgColor);
    doc = parsed(QStringLiteral("x"));
    EXPECT_EQ(doc.backgroundColour(), Colour(16121855));
    EXPECT_EQ(doc.textColour(), 0u);
    EXPECT_EQ(doc.linkColour(), rgbColour(0, 0, 255));
    EXPECT_TRUE(doc.backgroundSource().isEmpty());
}

// TITLE re-encodes "&amp;" as "&#038;" instead of decoding it, while HREF is decoded. links()
// lists the indices of anchor elements.
TEST(ParseTags, LinkElement) {
    const HtmlDocument doc = parsed(
        QStringLiteral("<A href='GUILD' title=\"Gilde &amp; mehr\" name=g1>Gilde wechseln</A>"));
    const auto& e = doc.elements();
    EXPECT_EQ(e[2].TagType, TagKind::Anchor);
    EXPECT_EQ(e[2].Href, QStringLiteral("GUILD"));
    EXPECT_EQ(e[2].Title, QStringLiteral("Gilde &#038; mehr"));
    EXPECT_EQ(e[2].ID, QStringLiteral("g1"));
    EXPECT_EQ(e[2].Top, -1);
    EXPECT_EQ(e[2].Right, -1);
    EXPECT_EQ(e[3].words(), (QStringList{QStringLiteral("Gilde"), QStringLiteral("wechseln")}));
    EXPECT_EQ(e[4].TagType, TagKind::AnchorEnd);
    EXPECT_EQ(doc.links(), std::vector<int>{2});
    EXPECT_TRUE(parsed(QStringLiteral("<A href=x>a</A>"), false).links().empty());
    EXPECT_EQ(tag(QStringLiteral("<A href=\"a&#38;b\">")).Href, QStringLiteral("a&b"));
}

TEST(ParseTags, ImageAttributesAndNames) {
    HTMLElement img = tag(QStringLiteral("<IMG src=\"a&amp;b\" alt='&lt;x&gt;'>"));
    EXPECT_EQ(img.box().HSpace, 2);
    EXPECT_EQ(img.box().VSpace, 2);
    EXPECT_EQ(img.box().ImageWidth, 0);
    EXPECT_EQ(img.box().ImageHeight, 0);
    EXPECT_EQ(img.box().Src, QStringLiteral("a&b"));
    EXPECT_EQ(img.box().Alt, QStringLiteral("<x>"));
    // Whole numbers round halves to the even neighbour.
    img = tag(QStringLiteral("<IMG width=10.5 height=11.5 hspace=0 vspace=7 border=2>"));
    EXPECT_EQ(img.box().ImageWidth, 10);
    EXPECT_EQ(img.box().ImageHeight, 12);
    EXPECT_EQ(img.box().HSpace, 0);
    EXPECT_EQ(img.box().VSpace, 7);
    EXPECT_EQ(img.box().Border, 2);
    EXPECT_FLOAT_EQ(img.box().Width, 0.0f); // WIDTH of an IMG is its picture width only

    // ID and NAME fill the same field: the later one in the tag wins.
    EXPECT_EQ(tag(QStringLiteral("<A id=eins name=zwei>")).ID, QStringLiteral("zwei"));
    EXPECT_EQ(tag(QStringLiteral("<A name=zwei ID=eins>")).ID, QStringLiteral("eins"));
    // BACKGROUND on any tag is kept as written.
    EXPECT_EQ(parsed(QStringLiteral("<P background=\"a&amp;b.png\">x")).backgroundSource(),
              QStringLiteral("a&#038;b.png"));
}

// From the cases: 16/17 are P and /P, 27/28 TABLE and /TABLE, 35/36 TR and /TR, 37/38 TD and /TD,
// and 0 is a text run.
TEST(ParseTags, ImpliedEndTags) {
    const struct {
        const char* html;
        const char* types;
    } cases[] = {
        // each cell closed once and the row once
        {"<TR><TD>a<TD>b</TR>", "1 6 35 37 0 38 37 0 38 36 7 1"},
        {"<P>a</P><P>b<TABLE>", "1 6 16 0 17 16 0 17 27 7 1"},
        {"<P>a<P>b", "1 6 16 0 17 16 0 7 1"},
        {"<TABLE><TR><TD>a<TR><TD>b</TABLE>", "1 6 27 35 37 0 38 36 35 37 0 38 36 28 7 1"},
        // nested tables are passed over
        {"<TABLE><TR><TD><TABLE><TR><TD>x</TABLE>y</TABLE>",
         "1 6 27 35 37 27 35 37 0 38 36 28 0 38 36 28 7 1"},
        {"<TD><P>x</TD>", "1 6 37 16 0 17 38 7 1"},
        {"<TR><TD>x<TR>", "1 6 35 37 0 38 36 35 7 1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(typeSequence(parsed(QString::fromLatin1(c.html))).toStdString(), c.types)
            << c.html;
    // An inserted end tag carries its own text. Index is renumbered after insertion, so it equals
    // each element's position.
    const HtmlDocument doc = parsed(QStringLiteral("<TD>a<TD>b"));
    EXPECT_EQ(doc.elements()[4].Text, QStringLiteral("</TD>"));
    for (size_t i = 0; i < doc.elements().size(); ++i)
        EXPECT_EQ(doc.elements()[i].Index, int(i));
}

// Any end tag closes the innermost open element, whatever its name: /B closes I, and /I then
// closes B.
TEST(ParseTags, HierarchyClosesTheInnermostElement) {
    const HtmlDocument doc = parsed(QStringLiteral("<B><I>x</B>y</I>"));
    const auto& e = doc.elements();
    // 0 HTML, 1 BODY, 2 B, 3 I, 4 x, 5 /B, 6 y, 7 /I, 8 /BODY, 9 /HTML
    EXPECT_EQ(e[0].ChildCount, 2); // BODY and /HTML
    EXPECT_EQ(childrenOf(e, 0), (std::vector<int>{1, 9}));
    EXPECT_EQ(e[1].Parent, 0);
    EXPECT_EQ(e[1].ChildCount, 1); // B; /BODY sits after the counted children
    EXPECT_EQ(childrenOf(e, 1), (std::vector<int>{2, 8}));
    EXPECT_EQ(e[2].ChildCount, 2); // I and y, then /I closed B
    EXPECT_EQ(childrenOf(e, 2), (std::vector<int>{3, 6, 7}));
    EXPECT_EQ(childrenOf(e, 3), (std::vector<int>{4, 5}));
    EXPECT_EQ(e[3].ChildCount, 1);
    EXPECT_EQ(e[6].Parent, 2);
    EXPECT_EQ(e[6].SiblingIndex, 1);
    EXPECT_EQ(e[8].Parent, 1);
    EXPECT_EQ(e[8].SiblingIndex, 1);
}

// The second /body closes HTML's level. What follows it gets Parent 0, and the B at 6 gets no
// children.
TEST(ParseTags, StrayEndTagEndsTheHierarchy) {
    const HtmlDocument doc = parsed(QStringLiteral("<html><body>a</body></body>b<b>c</b></html>"));
    const auto& e = doc.elements();
    // 0 html 1 body 2 a 3 /body 4 /body 5 b 6 B 7 c 8 /b 9 /html
    EXPECT_EQ(e[0].ChildCount, 1);
    EXPECT_EQ(childrenOf(e, 0), (std::vector<int>{1, 4}));
    EXPECT_EQ(e[5].Parent, 0);
    EXPECT_TRUE(childrenOf(e, 6).empty());
}

// Each of the 200000 B tags sits inside the one before it. The last, at 200001 after HTML and
// BODY, has Parent 200000.
TEST(ParseTags, DeepNestingBuildsWithoutRecursion) {
    QString html;
    for (int i = 0; i < 200000; ++i)
        html += QStringLiteral("<B>");
    const HtmlDocument doc = parsed(html);
    EXPECT_EQ(doc.elements()[200001].Parent, 200000);
}

TEST(ParseTags, Navigation) {
    HtmlDocument doc = parsed(QStringLiteral("<TABLE><TR><TD>a</TD><TD>b</TD></TR></TABLE>"));
    FixedMetricSurface surface(400, 300);
    const HtmlLayout nav(doc, surface, LayoutPass::Measuring, 400, 300, {});
    // 0 HTML 1 BODY 2 TABLE 3 TR 4 TD 5 a 6 /TD 7 TD 8 b 9 /TD 10 /TR 11 /TABLE
    EXPECT_EQ(nav.parentOf(1), -1); // the root's children have no parent
    EXPECT_EQ(nav.parentOf(3), 2);
    EXPECT_EQ(nav.firstChildOf(3), 4);
    EXPECT_EQ(nav.firstChildOf(5), -1);
    EXPECT_EQ(nav.nextSiblingOf(4), 7);
    EXPECT_EQ(nav.nextSiblingOf(7), -1); // the end tag is not a counted child
    EXPECT_EQ(nav.nextSiblingOf(1), -1);
    // findAncestor gives the enclosing element of that kind, or -1 when none encloses it.
    EXPECT_EQ(nav.findAncestor(5, TagKind::Table), 2);
    EXPECT_EQ(nav.findAncestor(5, TagKind::Body), 1);
    EXPECT_EQ(nav.findAncestor(5, TagKind::Center), -1);
}
