// SPDX-License-Identifier: GPL-3.0-or-later
// Lines, breaks, blocks, lists and headings on the fixed-metric surface.
#include "layout_fixture.h"

#include <gtest/gtest.h>

using namespace kelvorn::html;
using kelvorn::html::testing::LaidOutPage;

TEST(LayoutText, WordsAndSpacesOfOneLine) {
    LaidOutPage page(QStringLiteral("Hello world"));
    EXPECT_EQ(page.texts(), "Hello@4,4 _@44,4 world@52,4");
    const HTMLElement& run = page.element(QStringLiteral("Hello world"));
    EXPECT_EQ(LaidOutPage::rect(run), "4,4-92,42");
    EXPECT_EQ(page.doc().contentHeight(), 300);
    EXPECT_EQ(page.doc().contentWidth(), 400);
}

TEST(LayoutText, BreaksAndBlocks) {
    const struct {
        const char* html;
        const char* texts;
    } cases[] = {
        {"", ""}, // an empty page draws nothing
        {"a<BR>b", "a@4,4 b@4,22"},
        {"a<BR><BR>b", "a@4,4 b@4,40"},
        // BR, P and the end of P each move down one line
        {"a<BR><P>b</P>c", "a@4,4 b@4,40 c@4,58"},
        // the end of a P right after a BR moves down none
        {"<P>b<BR></P>c", "b@4,22 c@4,40"},
        {"<DIV>a</DIV><DIV>b</DIV>", "a@4,22 b@4,58"},
        // FONT size 3 is the default size
        {"<FONT Size=3>Hello</FONT>", "Hello@4,4"},
        // the end of BIG inside running text keeps the line
        // the space before b is drawn in BIG's font (9 px)
        {"a <BIG>b</BIG> c", "a@4,4 _@12,4 b@21,4 _@30,4 c@38,4"},
        {"a&nbsp;b c", "a_b@4,4 _@28,4 c@36,4"},
        {"x<B>bold</B> <I>it</I>", "x@4,4 bold@12,4 _@44,4 it@52,4"},
        {"<SCRIPT>var a</SCRIPT>shown", "shown@4,4"},
        {"a<SCRIPT>var a</SCRIPT> b", "a@4,4 _@12,4 b@20,4"},
        {"<STYLE>p {}</STYLE>x", "x@4,4"},
        {"<BLOCKQUOTE>q</BLOCKQUOTE>r", "q@20,40 r@4,58"},
        // right after a BR the quote moves down one line, not two
        {"a<BR><BLOCKQUOTE>q</BLOCKQUOTE>r", "a@4,4 q@20,40 r@4,58"},
    };
    for (const auto& c : cases) {
        LaidOutPage page(QString::fromLatin1(c.html));
        EXPECT_EQ(page.texts(), c.texts) << c.html;
    }
}

TEST(LayoutText, WrapsAtTheRightLimit) {
    // The first run is glued to BODY, so fitting adds no space to the width.
    LaidOutPage page(QStringLiteral("aaaa bbbb cccc"), 100);
    EXPECT_EQ(page.texts(), "aaaa@4,4 _@36,4 bbbb@44,4 cccc@4,22");
    // A word longer than the line stands alone and overflows.
    LaidOutPage lone(QStringLiteral("a xxxxxxxxxxxxxxxxxxxx b"), 100);
    EXPECT_EQ(lone.texts(), "a@4,4 xxxxxxxxxxxxxxxxxxxx@4,22 b@4,40");
    // a&nbsp;b is one word: never broken, drawn with a space.
    LaidOutPage nbsp(QStringLiteral("aaaaaaa a&nbsp;b"), 100);
    EXPECT_EQ(nbsp.texts(), "aaaaaaa@4,4 a_b@4,22");
}

TEST(LayoutText, AlignedParagraphs) {
    // Centred: (right limit - end x) / 2 + L, right limit 396 inside P,
    // end x measured from the line's start.
    LaidOutPage centred(QStringLiteral("<P align=center>abcd</P>"));
    EXPECT_EQ(centred.texts(), "abcd@184,22");
    // Right: right limit + L - end x - D = 396 + 4 - 36 - 2.
    LaidOutPage right(QStringLiteral("<P align=right>abcd</P>"));
    EXPECT_EQ(right.texts(), "abcd@362,22");
    // Every line of a wrapped right-aligned run ends at the right; the line
    // that starts with a word after the break takes no space before it.
    LaidOutPage wrapped(QStringLiteral("<P align=right>aaaa bbbb cccc</P>"), 100);
    EXPECT_EQ(wrapped.texts(), "aaaa@22,22 _@54,22 bbbb@62,22 cccc@54,40");
    LaidOutPage inCenter(QStringLiteral("<CENTER>ab</CENTER>"));
    EXPECT_EQ(inCenter.texts(), "ab@194,4");
}

TEST(LayoutText, HorizontalRuleAtTheTopOfTheLine) {
    LaidOutPage page(QStringLiteral("text<HR>more"));
    EXPECT_EQ(page.lines(), "4,4-396,4");
    EXPECT_EQ(page.element(QStringLiteral("<HR>")).Top, 4);
    EXPECT_EQ(page.texts(), "text@4,4 more@4,7");
}

TEST(LayoutText, Headings) {
    // H1: 17.2 points, 14 px a character, line height 28 + 2.
    LaidOutPage page(QStringLiteral("<H1>Title</H1>text"));
    EXPECT_EQ(page.texts(), "Title@4,4 text@4,34");
    ASSERT_EQ(page.surface().texts().size(), 2u);
    EXPECT_TRUE(page.surface().texts()[0].bold);
    EXPECT_DOUBLE_EQ(page.surface().texts()[0].fontSize, 17.2f);
    EXPECT_FALSE(page.surface().texts()[1].bold);
    EXPECT_DOUBLE_EQ(page.surface().texts()[1].fontSize, 10.0);
    // Below running text a heading starts a new line of its own height.
    LaidOutPage second(QStringLiteral("a<H2>T</H2>"));
    EXPECT_EQ(second.texts(), "a@4,4 T@4,32");
}

TEST(LayoutText, OrderedListNumbersLineUp) {
    LaidOutPage page(QStringLiteral("<OL><LI>a<LI>b<LI>c</OL>after"));
    // The end of the list breaks the line but keeps x where the last
    // item's continuation lines would start.
    EXPECT_EQ(page.texts(), "1._@20,40 a@44,40 2._@20,58 b@44,58 3._@20,76 c@44,76 after@46,94");
    const HTMLElement& item = page.element(QStringLiteral("<LI>"), 1);
    EXPECT_TRUE(item.Numbered);
    EXPECT_EQ(item.ItemNumber, 2);
    EXPECT_EQ(item.Top, 58);
}

TEST(LayoutText, BulletsAndNestedLists) {
    LaidOutPage page(QStringLiteral("<UL><LI>a<UL><LI>b</UL></UL>"));
    EXPECT_EQ(page.texts(), "\u2022__@20,40 a@44,40 \u2022__@36,58 b@60,58");
    // Outside any list an LI gets a bullet.
    LaidOutPage lone(QStringLiteral("<LI>x"));
    EXPECT_EQ(lone.texts(), "\u2022__@4,22 x@28,22");
}

TEST(LayoutText, EndOfListOutsideAnyListGoesBelowLevelZero) {
    const struct {
        const char* html;
        const char* texts;
    } cases[] = {
        // the level is -1, not 0: no new line, and b starts where a's
        // continuation lines would
        {"a</UL>b", "a@4,4 b@4,4"},
        // the OL opens level 0, not 1: no new line before the item
        {"</OL><OL><LI>x", "1._@20,22 x@44,22"},
        // two lists from level -1: the inner one is at level 1 and breaks
        {"</UL>a<UL><UL></UL>b", "a@4,4 b@20,22"},
    };
    for (const auto& c : cases) {
        LaidOutPage page(QString::fromUtf8(c.html));
        EXPECT_EQ(page.texts(), c.texts) << c.html;
    }
}

TEST(LayoutText, ContentHeightGrowsWithThePage) {
    QString html;
    for (int i = 0; i < 30; ++i)
        html += QStringLiteral("line<BR>");
    LaidOutPage page(html);
    // The last BR leaves y at 4 + 30 * 18; the height is one line more.
    EXPECT_EQ(page.doc().contentHeight(), 4 + 30 * 18 + 18);
    EXPECT_EQ(page.surface().innerHeight(), page.doc().contentHeight());
}

TEST(LayoutText, FontAndColours) {
    LaidOutPage page(QStringLiteral("<FONT color=red size=5 face=Verdana>x</FONT>y"));
    ASSERT_EQ(page.surface().texts().size(), 2u);
    const auto& x = page.surface().texts()[0];
    EXPECT_EQ(x.colour, rgbColour(255, 0, 0));
    EXPECT_DOUBLE_EQ(x.fontSize, 12.4f);
    EXPECT_EQ(page.surface().texts()[1].colour, 0u);
    EXPECT_DOUBLE_EQ(page.surface().texts()[1].fontSize, 10.0);
}

TEST(LayoutText, FontSizeNoFontCanHaveIsIgnored) {
    // SIZE=-9 gives 10 - 10.8 points: the size stays, the colour applies,
    // and what returns to that size later keeps the size it has.
    const struct {
        const char* html;
        const char* texts;
        double sizes[4];
    } cases[] = {
        {"<FONT size=-9 color=red>a</FONT>b", "a@4,4 b@12,4", {10, 10}},
        {"x<FONT size=-9>y<BIG>a</BIG>b</FONT>c<BR>d",
         "x@4,4 y@12,4 a@20,4 b@29,4 c@38,4 d@4,24",
         {10, 10, 11, 11}},
        {"<FONT size=-9><H1>h</H1>t</FONT>", "h@4,4 t@4,34", {17.2f, 17.2f}},
    };
    for (const auto& c : cases) {
        LaidOutPage page(QString::fromLatin1(c.html));
        EXPECT_EQ(page.texts(), c.texts) << c.html;
        const auto& t = page.surface().texts();
        for (size_t i = 0; i < 4 && c.sizes[i] > 0; ++i) {
            ASSERT_LT(i, t.size()) << c.html;
            EXPECT_DOUBLE_EQ(t[i].fontSize, c.sizes[i]) << c.html << " #" << i;
        }
    }
    LaidOutPage red(QStringLiteral("<FONT size=-9 color=red>a</FONT>"));
    EXPECT_EQ(red.surface().texts().at(0).colour, rgbColour(255, 0, 0));
}

TEST(LayoutText, NestingBeyondSixteenListsEndsThePass) {
    QString html = QStringLiteral("before");
    for (int i = 0; i < 30; ++i)
        html += QStringLiteral("<UL><LI>x");
    LaidOutPage page(html);
    // Sixteen levels are laid out, the seventeenth UL ends the pass.
    EXPECT_EQ(page.surface().texts().size(), 1u + 16u * 2u);
}

TEST(LayoutText, FixedMetricsRoundHalvesToEven) {
    FixedMetricSurface surface(100, 100);
    const struct {
        double size;
        double charWidth;
        double height;
    } cases[] = {{10, 8, 16}, {11.2, 9, 18}, {8.125, 6, 13}, {9.375, 8, 15}, {10.9375, 9, 18}};
    for (const auto& c : cases) {
        surface.setFontSize(c.size);
        surface.setBold(true); // styles change no metric
        EXPECT_DOUBLE_EQ(surface.textWidth(QStringLiteral("abc")), 3 * c.charWidth) << c.size;
        EXPECT_DOUBLE_EQ(surface.textHeight(QStringLiteral("X")), c.height) << c.size;
    }
}

TEST(LayoutText, AlignmentInsideCellsAndAfterParagraphs) {
    LaidOutPage cell(QStringLiteral(
        "<TABLE width=100 cellspacing=0 cellpadding=0><TR><TD align=right>ab</TD></TR></TABLE>"));
    EXPECT_EQ(cell.texts(), "ab@88,4"); // cell right limit 104 + L 4 - end x 20 - D 0
    // A P takes its own alignment; after its end the enclosing DIV's holds
    // again, with the right limit back at the surface's width.
    LaidOutPage div(QStringLiteral("<DIV align=right><P>a</P>bb</DIV>"));
    EXPECT_EQ(div.texts(), "a@4,40 bb@382,58");
}

TEST(LayoutText, ContinuationLinesOfAListItem) {
    // The item's first line stays where the marker ended; the lines after
    // it start at L + its LineIndent - D = 4 + 44 - 2.
    LaidOutPage page(QStringLiteral("<UL><LI>aaaa bbbb cccc</UL>"), 100);
    EXPECT_EQ(page.texts(), "\u2022__@20,40 aaaa@44,40 bbbb@46,58 cccc@46,76");
}
