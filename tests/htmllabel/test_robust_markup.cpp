// SPDX-License-Identifier: GPL-3.0-or-later
// Bad input: random, truncated, deeply nested and very long markup never
// crashes, hangs or leaves an inconsistent element list.
#include "htmllabel/fixedmetricsurface.h"
#include "htmllabel/htmldocument.h"

#include <gtest/gtest.h>

#include <random>

using namespace kelvorn::html;

namespace {

// Fragments joined at random into pages. They include whole tags, closers with no opener, half
// comments, loose quotes and entity starts, whitespace, and attribute values that are zero,
// negative or 999999. The aim is to push table, font and image sizing to their extremes.
const char* const kPieces[] = {
    "<TABLE border=1 cellspacing=2 cellpadding=3 width=80%>",
    "<TR>",
    "<TD width=30%>",
    "<TD colspan=2 bgcolor=#FFEEDD valign=bottom>",
    "</TD>",
    "</TR>",
    "</TABLE>",
    "<P align=center>",
    "</P>",
    "<DIV align=right>",
    "</DIV>",
    "<BR>",
    "<HR>",
    "<UL>",
    "<OL>",
    "<LI>",
    "</UL>",
    "</OL>",
    "<A href='GUILD' title=\"x\">",
    "<A name=top>",
    "</A>",
    "<B>",
    "</B>",
    "<I>",
    "</I>",
    "<U>",
    "</U>",
    "<FONT size=+2 color=red face=\"Arial, Helvetica\">",
    "</FONT>",
    "<BIG>",
    "</BIG>",
    "<SMALL>",
    "</SMALL>",
    "<H1>",
    "</H1>",
    "<H3>",
    "</H3>",
    "<CENTER>",
    "</CENTER>",
    "<BLOCKQUOTE>",
    "</BLOCKQUOTE>",
    "<IMG src='green' width=20>",
    "<IMG src=none>",
    "<SCRIPT>",
    "</SCRIPT>",
    "<STYLE>",
    "</STYLE>",
    "<!-- note -->",
    "<!--",
    "-->",
    "<FORM>",
    "</FORM>",
    "<BODY bgcolor=navy background=green>",
    "</BODY>",
    "<TITLE>",
    "</TITLE>",
    "Gilde",
    " Mitglied ",
    "Rang&nbsp;3",
    "&amp;lt;",
    "&#65;",
    "&#",
    ";",
    "<",
    ">",
    "\"",
    "'",
    "=",
    "   ",
    "\t",
    "\r\n",
    "<TD nowrap width=50%>",
    "<TABLE width=0>",
    "<TD width=-5>",
    "<TABLE cellspacing=-40 width=3>",
    "<TD colspan=0>",
    "<TD colspan=99>",
    "<FONT size=-30>",
    "<FONT size=200>",
    "<IMG width=0 height=0 hspace=-3 src=green>",
    "<TR height=-10>",
    "<TABLE width=999999 border=999999>",
    "<TD width=999999 colspan=999999>",
    "<FONT size=999999>",
    "<IMG src=green width=999999 height=-999999 vspace=999999>",
    "<TD colspan=-999999>",
};

// Only the source "green" loads, as a 10 x 10 green image. Any other source, such as "none", gets
// a null QImage, so missing pictures are exercised as well.
QImage loader(const QString& source) {
    if (source == QLatin1String("green")) {
        QImage image(10, 10, QImage::Format_RGB32);
        image.fill(Qt::green);
        return image;
    }
    return QImage();
}

// The parent of every element must be a valid index, the root included. A child chain must move
// strictly forward, which also makes it end. Each child must point back to its parent, with
// sibling indices 0, 1, 2 and so on. ChildCount may fall short of the chain length but never
// exceed it.
void checkConsistent(const HtmlDocument& doc) {
    const auto& e = doc.elements();
    for (size_t i = 0; i < e.size(); ++i) {
        // ASSERT only leaves this helper, so callers must test HasFatalFailure themselves.
        ASSERT_EQ(e[i].Index, int(i));
        ASSERT_GE(e[i].Parent, 0);
        ASSERT_LT(e[i].Parent, int(e.size()));
        // The chain of children runs forward and ends.
        int slot = 0;
        for (int child = e[i].FirstChild; child >= 0; child = e[size_t(child)].NextSibling) {
            ASSERT_GT(child, int(i));
            ASSERT_LT(child, int(e.size()));
            ASSERT_EQ(e[size_t(child)].Parent, int(i));
            ASSERT_EQ(e[size_t(child)].SiblingIndex, slot++);
        }
        ASSERT_LE(e[i].ChildCount, slot);
    }
}

// The element list is checked before layout so that a broken tree fails here instead of deep
// inside layout.
void showPage(const QString& html, int width) {
    HtmlDocument doc;
    doc.settings().EnableAnchors = true;
    doc.settings().EnableScroll = true;
    doc.settings().DefaultSpacing = 2;
    doc.settings().BackColor = 16121855;
    // Only sizes and the element list are checked here: the drawing requests
    // (a background alone may be a quarter million tiles) are not kept.
    FixedMetricSurface surface(width, 200, FixedMetricSurface::Recording::None);
    doc.setDocumentHTML(html);
    checkConsistent(doc);
    // The measuring pass sets contentWidth and contentHeight. The surface must be grown to them
    // before the drawing pass, or drawing would run past its edges.
    doc.layout(surface, LayoutPass::Measuring, width, 200, loader);
    surface.resize(qMax(width, doc.contentWidth()), qMax(200, doc.contentHeight()));
    doc.layout(surface, LayoutPass::Drawing, width, 200, loader);
    // Content is never smaller than the viewport, even for a width of 1 or an empty page.
    ASSERT_GE(doc.contentHeight(), 200);
    ASSERT_GE(doc.contentWidth(), width);
    (void)doc.documentTitle();
}

QString randomPage(std::mt19937& random, int pieces) {
    // Pieces are picked uniformly and may repeat, so the same generator state always yields the
    // same page.
    std::uniform_int_distribution<size_t> pick(0, std::size(kPieces) - 1);
    QString html;
    for (int i = 0; i < pieces; ++i)
        html += QString::fromLatin1(kPieces[pick(random)]);
    return html;
}

} // namespace

TEST(RobustMarkup, RandomPages) {
    // The fixed seed makes all 400 pages repeatable. Page length cycles from 1 to 120 pieces, and
    // width ranges over 1 to 700 pixels.
    std::mt19937 random(20261212);
    std::uniform_int_distribution<int> width(1, 700);
    for (int round = 0; round < 400; ++round) {
        const QString html = randomPage(random, 1 + round % 120);
        // On failure, the page that caused it is printed.
        SCOPED_TRACE(html.toStdString());
        showPage(html, width(random));
        // Stops at the first fatal failure, since ASSERTs inside showPage and checkConsistent do
        // not end the test by themselves.
        if (HasFatalFailure())
            return;
    }
}

// The pages above keep no drawing record; without one a page lays out alike.
TEST(RobustMarkup, PagesWithoutARecordLayOutAlike) {
    const QString html = QStringLiteral(
        "<BODY background=green><TABLE width=80% border=1><TR><TD bgcolor=#FFEEDD>Gilde "
        "<IMG src=green><HR></TD></TR></TABLE><P>Mitglied</P>");
    struct Shown {
        int width = 0, height = 0;
        size_t texts = 0, lines = 0, boxes = 0, pictures = 0;
    };
    // Lays out the same page twice, changing only the recording mode, to show that recording
    // changes what is kept but not the measured size.
    const auto show = [&](FixedMetricSurface::Recording recording) {
        HtmlDocument doc;
        FixedMetricSurface surface(300, 200, recording);
        doc.setDocumentHTML(html);
        doc.layout(surface, LayoutPass::Measuring, 300, 200, loader);
        surface.resize(qMax(300, doc.contentWidth()), qMax(200, doc.contentHeight()));
        doc.layout(surface, LayoutPass::Drawing, 300, 200, loader);
        return Shown{doc.contentWidth(),     doc.contentHeight(),    surface.texts().size(),
                     surface.lines().size(), surface.boxes().size(), surface.pictures().size()};
    };
    const Shown all = show(FixedMetricSurface::Recording::All);
    const Shown none = show(FixedMetricSurface::Recording::None);
    EXPECT_EQ(none.width, all.width);
    EXPECT_EQ(none.height, all.height);
    EXPECT_GT(all.texts, 0u);
    EXPECT_GT(all.lines, 0u);
    EXPECT_GT(all.boxes, 0u);
    // The page background is drawn as tiles of the green image, so at least one tile plus the
    // image in the cell gives more than one picture.
    EXPECT_GT(all.pictures, 1u); // the tiles and the picture in the cell
    // With Recording::None, nothing is kept of any kind.
    EXPECT_EQ(none.texts + none.lines + none.boxes + none.pictures, 0u);
}

TEST(RobustMarkup, RandomCharacters) {
    std::mt19937 random(7);
    // The alphabet is mostly markup and entity punctuation plus letters of table tags and digits,
    // so 200 random characters often form tags, attributes and references.
    const QString alphabet = QStringLiteral("<>/=\"' &#;!-abTDRLIPA0123456789%");
    std::uniform_int_distribution<int> pick(0, int(alphabet.size()) - 1);
    for (int round = 0; round < 300; ++round) {
        QString html;
        for (int i = 0; i < 200; ++i)
            html += alphabet.at(pick(random));
        showPage(html, 300);
        if (HasFatalFailure())
            return;
    }
}

TEST(RobustMarkup, EveryTruncationOfAPage) {
    const QString page = QStringLiteral(
        "<TABLE width=100% cellspacing=0 cellpadding=2 border=1><TR><TD width=30%>"
        "<A href='MAIN-Bob' title=\"Hauptchar\">Bob</A> <IMG src='green'></TD>"
        "<TD bgcolor=#EEEEEE><FONT size=2 color=gray>Stufe 50 &middot; Rang 3</FONT><BR>"
        "<UL><LI>eins<LI>zwei</UL></TD></TR><TR><TD colspan=2><!-- Ende -->"
        "<CENTER><B>Summe:</B> 2</CENTER></TABLE><P align=right>&copy; Gilde</P>");
    // Every prefix is tried, from empty to whole, so each cut falls inside a tag, an attribute
    // value, an entity and the comment at least once.
    for (int length = 0; length <= page.size(); ++length) {
        showPage(page.left(length), 320);
        if (HasFatalFailure())
            return;
    }
}

TEST(RobustMarkup, DeepNesting) {
    for (const char* open : {"<TABLE><TR><TD>", "<UL><LI>", "<OL><LI>", "<BLOCKQUOTE>", "<B><I>",
                             "<FONT size=+1>", "<DIV>", "<P>"}) {
        QString html;
        for (int i = 0; i < 30; ++i)
            html += QString::fromLatin1(open) + QStringLiteral("x");
        showPage(html, 400);
        for (int i = 0; i < 5000; ++i)
            html += QString::fromLatin1(open);
        showPage(html, 400);
    }
}

TEST(RobustMarkup, EndlessAttributesAndOpenComments) {
    // One unterminated tag with 50000 unquoted-then-open attributes.
    QString attributes = QStringLiteral("<TD");
    for (int i = 0; i < 50000; ++i)
        attributes += QStringLiteral(" width=\"5");
    showPage(attributes, 400);
    showPage(QStringLiteral("text <!-- ") + QString(100000, QLatin1Char('x')), 400);
    showPage(QString(100000, QLatin1Char('<')), 400);
    showPage(QString(100000, QLatin1Char('>')), 400);
    // Stray "<" after the last ">": every one is dropped.
    showPage(QStringLiteral("<HTML><BODY>x") + QString(300000, QLatin1Char('<')), 400);
    // A numeric reference with 100000 digits must not crash the decoder.
    showPage(QStringLiteral("&#") + QString(100000, QLatin1Char('9')) + QLatin1Char(';'), 400);
}

TEST(RobustMarkup, ManyParagraphsInsideDeepNesting) {
    QString html;
    // 100000 unclosed B tags hold every following paragraph at a depth of over 100000 elements.
    for (int i = 0; i < 100000; ++i)
        html += QStringLiteral("<B>");
    for (int i = 0; i < 100000; ++i)
        html += QStringLiteral("<P>x</P>");
    showPage(html, 400);
}

TEST(RobustMarkup, ManyEntities) {
    QString html;
    // Each repetition decodes to "<", "&lt;", an e acute and "&uarr;", which is 1 + 4 + 1 + 6 = 12
    // characters. The whole input holds no blanks, so it is one run with no separators.
    for (int i = 0; i < 300000; ++i)
        html += QStringLiteral("&lt;&amp;lt;&eacute;&uarr;");
    HtmlDocument doc;
    doc.setDocumentHTML(html);
    // HTML, BODY, the single run, BODY end and HTML end.
    ASSERT_EQ(doc.elements().size(), 5u);
    const QString shown = doc.elements()[2].words().join(QLatin1Char(' '));
    EXPECT_EQ(shown.size(), 300000 * 12);
    EXPECT_TRUE(shown.startsWith(QStringLiteral("<&lt;\u00e9&uarr;<")));
}

TEST(RobustMarkup, LongDocument) {
    // About 5 MB: every row of a member table, with links and images.
    const QString row =
        QStringLiteral("<TR><TD><IMG src='green'></TD><TD><A href='CHAR-Name'>Name</A></TD>"
                       "<TD>Stufe 50</TD><TD>Rang 3</TD></TR>\r\n");
    // Rows are added until about 5 MB. Each row ends with CR LF, which normalising turns into a
    // blank.
    QString html = QStringLiteral("<TABLE width=100% cellspacing=0>");
    while (html.size() < 5 * 1024 * 1024)
        html += row;
    html += QStringLiteral("</TABLE>");
    HtmlDocument doc;
    FixedMetricSurface surface(400, 200);
    doc.setDocumentHTML(html);
    EXPECT_GT(doc.elements().size(), 500000u);
    // Only the measuring pass runs, yet it still lays out every row.
    doc.layout(surface, LayoutPass::Measuring, 400, 200, loader);
    // A height above one million shows that positions are not held in 16 bits.
    EXPECT_GT(doc.contentHeight(), 1000000); // no 16-bit limit
}
