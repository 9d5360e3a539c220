// SPDX-License-Identifier: GPL-3.0-or-later
// Normalising, tokens, entities, decoding and words.
#include "htmllabel/htmldocument.h"
#include "htmllabel/htmlparser.h"

#include <gtest/gtest.h>

using namespace kelvorn::html;

namespace {

// Every test here parses with the same settings (anchors and scrolling on, a fixed background
// colour and spacing), so the element lists they check differ only by the markup passed in.
HtmlDocument parsed(const QString& html) {
    HtmlDocument doc;
    doc.settings().EnableAnchors = true;
    doc.settings().EnableScroll = true;
    doc.settings().BackColor = 16121855;
    doc.settings().DefaultSpacing = 2;
    doc.setDocumentHTML(html);
    return doc;
}

// The first text run's words, or an empty list.
QStringList firstWords(const HtmlDocument& doc) {
    // Tags are skipped, so the result is the words() split of the first element with IsTag false,
    // whatever tags come before it.
    for (const HTMLElement& e : doc.elements()) {
        if (!e.IsTag)
            return e.words();
    }
    // A document made only of tags, or with no elements, gives no words.
    return {};
}

} // namespace

// Empty input still gets both wrappers, so the list is HTML, BODY, BODY end, HTML end, with the
// body pair at indices 1 and 2.
TEST(ParseText, EmptyDocumentIsWrappedIntoFourElements) {
    const HtmlDocument doc = parsed(QString());
    EXPECT_EQ(doc.documentHTML(), QStringLiteral("<HTML><BODY></BODY></HTML>"));
    ASSERT_EQ(doc.elements().size(), 4u);
    EXPECT_EQ(doc.elements()[1].TagType, TagKind::Body);
    EXPECT_EQ(doc.elements()[2].TagType, TagKind::BodyEnd);
}

// normaliseText adds only the uppercase wrappers that are missing. A bare body gets HTML around
// it. Text that already opens with html and body is left alone even without closing tags. Plain
// text gets both, and CR LF, tab and LF each become a single space.
TEST(ParseText, WrappingOnlyWhereMissing) {
    EXPECT_EQ(HtmlParser::normaliseText(QStringLiteral("<body>x</body>")),
              QStringLiteral("<HTML><body>x</body></HTML>"));
    EXPECT_EQ(HtmlParser::normaliseText(QStringLiteral("<html><body>x")),
              QStringLiteral("<html><body>x"));
    EXPECT_EQ(HtmlParser::normaliseText(QStringLiteral("a\r\nb\tc\nd")),
              QStringLiteral("<HTML><BODY>a b c d</BODY></HTML>"));
}

// A run of n blanks keeps ceil(n / 8) separators. For example, 9 blanks keep 2 and 64 keep 8; each
// kept blank after the first shows up in words() as an empty entry.
TEST(ParseText, SpaceRunsShortenToAnEighth) {
    const struct {
        int spaces;
        int kept;
    } cases[] = {{1, 1}, {2, 1}, {8, 1}, {9, 2}, {16, 2}, {17, 3}, {64, 8}};
    for (const auto& c : cases) {
        const QString text =
            QStringLiteral("a") + QString(c.spaces, QLatin1Char(' ')) + QStringLiteral("b");
        const HtmlDocument doc = parsed(text);
        QStringList expected{QStringLiteral("a")};
        // kept - 1 empty strings stand between "a" and "b", so with kept 1 the list is just "a",
        // "b".
        for (int i = 1; i < c.kept; ++i)
            expected << QString();
        expected << QStringLiteral("b");
        EXPECT_EQ(firstWords(doc), expected) << c.spaces << " spaces";
    }
}

TEST(ParseText, Entities) {
    // Each markup case is decoded once and compared as shown text. "&amp;lt;" stops at "&lt;".
    // Unknown names, capitalised names and &nbsp; stay literal. A numeric reference skips the one
    // character after its digits when a ";" follows later. &#1234; yields nothing.
    const struct {
        const char* html;
        const char* shown;
    } cases[] = {
        {"&amp;lt;", "&lt;"},
        {"&lt;b&gt;", "<b>"},
        {"&quot;x&quot;", "\"x\""},
        {"&uarr;&darr;", "&uarr;&darr;"},
        {"&#65;", "A"},
        {"&#1234;", ""},
        {"&#149;", "\u2022"},
        {"&#65x", "&#65x"}, // no ";" anywhere after: copied
        {"&#65x;", "A;"},   // the character after the digits is skipped
        {"&copy;&deg;&middot;", "\u00a9\u00b0\u00b7"},
        {"&eacute;&egrave;&agrave;&aacute;&euml;", "\u00e9\u00e8\u00e0\u00e1\u00eb"},
        {"&Eacute;", "&Eacute;"}, // case-sensitive
        {"a&nbsp;b", "a&nbsp;b"},
        // decoded line breaks and tabs split words; a lone carriage return stays
        {"a&#013;&#010;b&#009;c&#10;d", "a b c d"},
        {"a&#013;b", "a\rb"},
    };
    for (const auto& c : cases) {
        // The "x<B>" prefix gives the fixed order HTML, BODY, "x", B, so the decoded run is always
        // element 4.
        const HtmlDocument doc = parsed(QStringLiteral("x<B>") + QString::fromUtf8(c.html));
        const QStringList words = doc.elements()[4].words();
        EXPECT_EQ(words.join(QLatin1Char(' ')), QString::fromUtf8(c.shown)) << c.html;
    }
    // Before parsing, &lt; and &amp; are rewritten as the numeric references &#060; and &#038;.
    EXPECT_EQ(HtmlParser::normaliseText(QStringLiteral("&lt;&amp;")),
              QStringLiteral("<HTML><BODY>&#060;&#038;</BODY></HTML>"));
}

TEST(ParseText, TokensAndGluedRuns) {
    // "bold" follows "word" with only a tag between them, so it is glued. " word " ends in a
    // blank, so "bold2" is not glued.
    const HtmlDocument doc = parsed(QStringLiteral("word<B>bold</B> word <B>bold2</B>"));
    const auto& e = doc.elements();
    // HTML BODY "word" B "bold" /B " word " B "bold2" /B /BODY /HTML
    ASSERT_EQ(e.size(), 12u);
    EXPECT_EQ(e[2].Text, QStringLiteral("word"));
    EXPECT_TRUE(e[4].Glued);
    EXPECT_EQ(e[4].words(), QStringList{QStringLiteral("bold")});
    EXPECT_EQ(e[6].Text, QStringLiteral(" word "));
    // A leading or trailing blank becomes an empty entry at that end of words(), while Text keeps
    // the blanks as written.
    EXPECT_EQ(e[6].words(), (QStringList{QString(), QStringLiteral("word"), QString()}));
    EXPECT_FALSE(e[8].Glued);
    // Index always equals the element's position in the list.
    for (size_t i = 0; i < e.size(); ++i)
        EXPECT_EQ(e[i].Index, int(i));

    // A blank before the first of two tags still parts the runs; none glues them.
    const HtmlDocument nested =
        parsed(QStringLiteral("08:42 <A href=\"x\"><B>Sigrun</B></A>x<I><B>y</B></I>"));
    const auto& n = nested.elements();
    ASSERT_EQ(n.size(), 16u);
    EXPECT_EQ(n[5].Text, QStringLiteral("Sigrun"));
    EXPECT_FALSE(n[5].Glued);
    EXPECT_EQ(n[11].Text, QStringLiteral("y"));
    EXPECT_TRUE(n[11].Glued);
}

TEST(ParseText, SpaceOnlyRunsAndTrailingTextAreDropped) {
    // Default settings here. The blank inside B makes no text element, and "tail" after </html> is
    // dropped, leaving only the six tags.
    HtmlDocument doc;
    doc.setDocumentHTML(QStringLiteral("<html><body><b> </b></body></html>tail"));
    for (const HTMLElement& e : doc.elements())
        EXPECT_TRUE(e.IsTag) << e.Text.toStdString();
    EXPECT_EQ(doc.elements().size(), 6u);
}

TEST(ParseText, StrayAndUnclosedMarkup) {
    // A stray "<" swallows text up to the next ">".
    HtmlDocument doc = parsed(QStringLiteral("a < b <B>c</B>"));
    // Element 3 is the stray "<" up to the ">" of <B>, kept as one tag of kind Unknown, so that
    // <B> never opens bold.
    EXPECT_EQ(doc.elements()[3].Text, QStringLiteral("< b <B>"));
    EXPECT_EQ(doc.elements()[3].TagType, TagKind::Unknown);

    // An unclosed comment ends the document; what came before remains.
    doc = parsed(QStringLiteral("a<!-- never closed <B>x</B>"));
    // Only HTML, BODY and "a" remain: no end elements are added after an unclosed comment.
    ASSERT_EQ(doc.elements().size(), 3u);
    EXPECT_EQ(doc.elements()[2].words(), QStringList{QStringLiteral("a")});

    // A comment is one element with everything inside it.
    doc = parsed(QStringLiteral("a<!-- <B>x</B> -->b"));
    EXPECT_EQ(doc.elements()[3].Text, QStringLiteral("<!-- <B>x</B> -->"));
    EXPECT_EQ(doc.elements()[3].TagType, TagKind::Comment);

    // A "<" without any ">" after it is dropped, the text after it kept.
    doc = parsed(QStringLiteral("<html><body>a<b>x <y"));
    // "<y" has no ">" and is lost, while the blank after "x" still yields an empty entry.
    EXPECT_EQ(doc.elements().back().words(), (QStringList{QStringLiteral("x"), QString()}));
}

TEST(ParseText, Title) {
    // The title is the decoded text of the element after the first TITLE tag, whatever kind that
    // element is. That is why an empty TITLE gives "</TITLE>" and "<title><b>x" gives "<b>". Blank
    // runs shrink to one blank, but leading and trailing blanks stay.
    EXPECT_EQ(parsed(QStringLiteral("<HEAD><TITLE>Gilde &amp; Co</TITLE></HEAD>x")).documentTitle(),
              QStringLiteral("Gilde & Co"));
    EXPECT_EQ(parsed(QStringLiteral("x")).documentTitle(), QStringLiteral("Unknown"));
    EXPECT_EQ(parsed(QStringLiteral("<TITLE></TITLE>")).documentTitle(),
              QStringLiteral("</TITLE>"));
    // A document that was never parsed reports "Unknown" too.
    EXPECT_EQ(HtmlDocument().documentTitle(), QStringLiteral("Unknown"));
    EXPECT_EQ(parsed(QStringLiteral("<TITLE> a  b </TITLE>")).documentTitle(),
              QStringLiteral(" a b "));
    // the first TITLE wins; a TITLE that is the last element gives none
    EXPECT_EQ(parsed(QStringLiteral("<TITLE>&#65;1</TITLE><TITLE>2</TITLE>")).documentTitle(),
              QStringLiteral("A1"));
    EXPECT_EQ(parsed(QStringLiteral("<html><body><title>")).documentTitle(),
              QStringLiteral("Unknown"));
    EXPECT_EQ(parsed(QStringLiteral("<html><body><title><b>x")).documentTitle(),
              QStringLiteral("<b>"));
}
