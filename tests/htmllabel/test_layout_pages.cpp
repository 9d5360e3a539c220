// SPDX-License-Identifier: GPL-3.0-or-later
// Whole small pages on a 600 x 400 viewport with the program's label
// settings, every rectangle and drawn text worked out by hand on the
// fixed-metric surface: size 10 gives 8 px a character, line height 18,
// indent unit 16; padding 4, spacing 2.
#include "layout_fixture.h"

#include <gtest/gtest.h>

using namespace kelvorn::html;
using kelvorn::html::testing::LaidOutPage;

namespace {

const Colour kBlue = rgbColour(0, 0, 255);

struct Placed {
    const char* element; // tag as written, or the text run
    int occurrence;
    const char* rect;    // Left,Top-Right,Bottom
    int lineIndent;
};

void expectPlaced(const LaidOutPage& page, std::initializer_list<Placed> cases) {
    for (const Placed& c : cases) {
        const HTMLElement& e = page.element(QString::fromUtf8(c.element), c.occurrence);
        EXPECT_EQ(LaidOutPage::rect(e), c.rect) << c.element << " #" << c.occurrence;
        EXPECT_EQ(e.LineIndent, c.lineIndent) << c.element << " #" << c.occurrence;
    }
}

} // namespace

TEST(LayoutPages, ListsAfterRunningText) {
    LaidOutPage page(
        QStringLiteral("<BODY>Intro<UL><LI>one<LI>two</UL>after<OL><LI>a<LI>b<LI>c</OL>x</BODY>"),
        600, 400);
    // The UL breaks the line once (level 1, not yet broken); each LI starts
    // a line at indent 16, its text after the 24 px marker. A run that
    // starts away from L keeps its x, and its later lines (and the x after
    // it) use L + LineIndent - D, so text after the list stays at 46.
    expectPlaced(page, {
        {"<BODY>", 0, "4,4-0,24", 0},
        {"Intro", 0, "4,4-44,42", 0},
        {"<UL>", 0, "4,4-0,42", 32},
        {"<LI>", 0, "4,40-0,60", 16},
        {"one", 0, "44,40-68,78", 44},
        {"<LI>", 1, "46,58-0,78", 16},
        {"</UL>", 0, "46,58-0,96", 0},
        {"after", 0, "46,76-86,114", 0},
        {"<OL>", 0, "2,76-0,114", 32},
        {"<LI>", 2, "2,112-0,132", 16},
        {"</OL>", 0, "46,148-0,186", 0},
        {"x", 0, "46,166-54,204", 0},
    });
    EXPECT_EQ(page.texts(), "Intro@4,4 \u2022__@20,40 one@44,40 \u2022__@20,58 two@44,58 after@46,76 "
                            "1._@20,112 a@44,112 2._@20,130 b@44,130 3._@20,148 c@44,148 x@46,166");
    const HTMLElement& third = page.element(QStringLiteral("<LI>"), 4);
    EXPECT_TRUE(third.Numbered);
    EXPECT_EQ(third.ItemNumber, 3);
}

TEST(LayoutPages, NestedOrderedListsKeepTheirCounters) {
    LaidOutPage page(QStringLiteral("<OL><LI>a<OL><LI>b<LI>c</OL><LI>d</OL>e"), 600, 400);
    EXPECT_EQ(page.texts(), "1._@20,40 a@44,40 1._@36,58 b@60,58 2._@36,76 c@60,76 "
                            "2._@20,94 d@44,94 e@46,112");
}

TEST(LayoutPages, LinksAndNamedAnchors) {
    LaidOutPage page(QStringLiteral("<BODY><A href=\"x\">Link one</A> text <A name=\"n\">Anch</A>"
                                    "<P>p</P><A name=\"m\">named</A></BODY>"),
                     600, 400);
    expectPlaced(page, {
        // Opened at block level, closed inside the line: bottom of that line.
        {"<A href=\"x\">", 0, "4,4-68,24", 0},
        {"Link one", 0, "4,4-68,42", 0},
        {"</A>", 0, "68,4-68,24", 0},
        // Inside running text: starts where the skipped space starts.
        {"<A name=\"n\">", 0, "108,4-148,24", 0},
        {"</A>", 1, "148,4-148,24", 0},
        // Tags take link right x as their right edge.
        {"<P>", 0, "4,4-148,42", 0},
        {"</P>", 0, "4,22-148,60", 0},
        {"<A name=\"m\">", 0, "4,40-44,60", 0},
        {"named", 0, "4,40-44,78", 0},
    });
    EXPECT_EQ(page.texts(), "Link@4,4 _@36,4 one@44,4 _@68,4 text@76,4 Anch@116,4 p@4,22 named@4,40");
    const auto& t = page.surface().texts();
    ASSERT_EQ(t.size(), 8u);
    const bool linkLook[] = {true, true, true, false, false, true, false, false};
    for (size_t i = 0; i < t.size(); ++i) {
        EXPECT_EQ(t[i].colour, linkLook[i] ? kBlue : 0u) << i;
        EXPECT_EQ(t[i].underline, linkLook[i]) << i;
    }
}

TEST(LayoutPages, LinkOverThreeLines) {
    // Right limit 100: "bbbb" needs 60 + 8 + 32 + 2 >= 100, "yy" 84 + 16 + 2.
    LaidOutPage page(QStringLiteral("<BODY>xx <A href=\"h\">aaaa bbbb cccc</A> yy</BODY>"), 100, 400);
    expectPlaced(page, {
        {"xx ", 0, "4,4-20,42", 0},
        {"<A href=\"h\">", 0, "20,4-76,42", 0},
        {"aaaa bbbb cccc", 0, "0,0-76,60", 0},
        {"</A>", 0, "76,22-76,42", 0},
        {" yy", 0, "0,0-20,78", 0},
    });
    EXPECT_EQ(page.texts(), "xx@4,4 aaaa@28,4 bbbb@4,22 _@36,22 cccc@44,22 yy@4,40");
    const auto& t = page.surface().texts();
    ASSERT_EQ(t.size(), 6u);
    for (size_t i = 1; i <= 4; ++i)
        EXPECT_TRUE(t[i].underline) << i;
    EXPECT_FALSE(t[5].underline);
}

TEST(LayoutPages, AlignmentComesBackFromTheEnclosingBlock) {
    LaidOutPage page(QStringLiteral("<BODY><P align=\"right\">ab cd</P>x<DIV align=\"center\">cent"
                                    "<P>in</P>y</DIV>z<CENTER>c</CENTER>w</BODY>"),
                     600, 400);
    // Right: 596 + 4 - 44 - 2. Centred in the DIV: (596 - 36) / 2 + 4; the P
    // inside takes AlignCenter from the centring; after its end the DIV's
    // alignment holds again with the right limit back at 600. CENTER breaks
    // no line.
    EXPECT_EQ(page.texts(), "ab@554,22 _@570,22 cd@578,22 x@4,40 cent@284,58 in@292,76 y@298,94 "
                            "z@4,112 c@298,112 w@4,112");
    expectPlaced(page, {
        {"ab cd", 0, "4,22-594,60", 0},
        {"</P>", 0, "4,22-0,60", 0},
        {"</DIV>", 0, "4,94-0,132", 0},
    });
    EXPECT_TRUE(page.element(QStringLiteral("<P>")).AlignCenter);
    EXPECT_TRUE(page.element(QStringLiteral("c")).AlignCenter);
    EXPECT_FALSE(page.element(QStringLiteral("w")).AlignCenter);
}

TEST(LayoutPages, CentredAndRightAlignedLinesWithoutLeadingSpace) {
    LaidOutPage page(QStringLiteral("<P align=center>aaaa bbbb cccc</P><P align=right>dd <A href=x>ee</A></P>"),
                     100, 400);
    // Right limit 96 inside P: (96 - 76) / 2 + 4, then (96 - 44) / 2 + 4 with
    // no space before "cccc"; right: 96 + 4 - 44 - 2.
    EXPECT_EQ(page.texts(), "aaaa@14,22 _@46,22 bbbb@54,22 cccc@30,40 dd@54,76 ee@78,76");
    expectPlaced(page, {{"<A href=x>", 0, "70,76-94,96", 0}});
}

TEST(LayoutPages, HeadingsBigHorizontalRuleQuoteAndFont) {
    LaidOutPage page(QStringLiteral("<BODY>t<H1>Head</H1>u<BIG>big</BIG>v<HR>w<BLOCKQUOTE>q</BLOCKQUOTE>"
                                    "r<FONT size=5>f</FONT>g</BODY>"),
                     600, 400);
    // H1 17.2 pt: 14 px a character, line height 30; the surface's y (22
    // after "t") is past the padding, so it breaks with the old line height
    // 30. FONT size 5 (12.4 pt) inside a run: line height 22 for the run.
    expectPlaced(page, {
        {"<H1>", 0, "4,4-0,66", 0},
        {"Head", 0, "4,34-60,96", 0},
        {"</H1>", 0, "4,34-0,84", 0},
        {"<BIG>", 0, "12,64-12,84", 0},
        {"</BIG>", 0, "39,64-39,84", 0},
        {"<HR>", 0, "4,64-0,87", 0},
        {"w", 0, "4,67-12,105", 0},
        {"<BLOCKQUOTE>", 0, "4,67-0,123", 16},
        {"q", 0, "20,103-28,141", 16},
        {"</BLOCKQUOTE>", 0, "18,103-0,141", 0},
        {"r", 0, "2,121-12,167", 0},
        {"<FONT size=5>", 0, "12,121-12,145", 0},
        {"</FONT>", 0, "22,121-22,145", 0},
        {"</BODY>", 0, "4,121-0,145", 0},
    });
    EXPECT_EQ(page.texts(), "t@4,4 Head@4,34 u@4,64 big@12,64 v@39,64 w@4,67 q@20,103 r@4,121 "
                            "f@12,121 g@22,121");
    EXPECT_EQ(page.lines(), "4,64-596,64");
    const auto& t = page.surface().texts();
    ASSERT_EQ(t.size(), 10u);
    EXPECT_TRUE(t[1].bold);
    EXPECT_DOUBLE_EQ(t[1].fontSize, 17.2f);
    EXPECT_FALSE(t[2].bold);
    EXPECT_DOUBLE_EQ(t[3].fontSize, 11.0);
    EXPECT_DOUBLE_EQ(t[8].fontSize, 12.4f);
    EXPECT_DOUBLE_EQ(t[9].fontSize, 10.0);
}

TEST(LayoutPages, ImagesBoxesAndCentring) {
    LaidOutPage page(QStringLiteral("<BODY>a<IMG src=\"green\">b<IMG src=\"none\"><BR><A href=\"x\">"
                                    "<IMG src=\"green\">Name</A><CENTER><IMG src=\"big\"></CENTER></BODY>"),
                     600, 400);
    expectPlaced(page, {
        {"<IMG src=\"green\">", 0, "4,4-18,24", 0},
        {"b", 0, "18,4-26,42", 0},
        // No picture: 24 x 24 with border 1, the line height becomes 30.
        {"<IMG src=\"none\">", 0, "2,4-32,36", 0},
        {"<BR>", 0, "32,4-32,54", 0},
        {"<A href=\"x\">", 0, "18,34-50,54", 0},
        {"<IMG src=\"green\">", 1, "4,34-18,54", 0},
        // Centred: (600 - 4 - 12) / 2 + 4, after a line break of its own.
        {"<IMG src=\"big\">", 0, "2,52-312,72", 0},
    });
    EXPECT_EQ(page.texts(), "a@4,4 b@18,4 Name@18,34");
    EXPECT_EQ(page.lines(), "4,6-29,6 4,6-4,31 29,6-29,31 4,31-30,31");
    const auto& pictures = page.surface().pictures();
    ASSERT_EQ(pictures.size(), 3u);
    EXPECT_EQ(QRect(pictures[0].x, pictures[0].y, pictures[0].width, pictures[0].height), QRect(6, 6, 10, 10));
    EXPECT_EQ(QRect(pictures[1].x, pictures[1].y, pictures[1].width, pictures[1].height), QRect(6, 36, 10, 10));
    EXPECT_EQ(QRect(pictures[2].x, pictures[2].y, pictures[2].width, pictures[2].height), QRect(298, 54, 12, 12));
    EXPECT_TRUE(page.element(QStringLiteral("<IMG src=\"big\">")).AlignCenter);
}

TEST(LayoutPages, ContentHeightFollowsTheLastLines) {
    QString html = QStringLiteral("<BODY>");
    for (int i = 0; i < 21; ++i)
        html += QStringLiteral("<BR>");
    LaidOutPage short21(html + QStringLiteral("</BODY>"), 600, 400);
    EXPECT_EQ(short21.doc().contentHeight(), 400); // y 382 is not past 390
    // y 400 after the 22nd BR: 418; the text on that line changes nothing;
    // the BR after it reaches 418 > 408: 436.
    LaidOutPage page(html + QStringLiteral("<BR>x<BR></BODY>"), 600, 400);
    EXPECT_EQ(page.doc().contentHeight(), 436);
    EXPECT_EQ(page.doc().contentWidth(), 600);
}

TEST(LayoutPages, LineHeightOfFontAndBigAtBlockLevelAndInRuns) {
    const struct {
        const char* html;
        const char* texts;
    } cases[] = {
        // FONT at block level keeps the line height 18; its end inside the
        // run leaves it too, so the BR moves down 18.
        {"<FONT size=5>a</FONT><BR>b", "a@4,4 b@4,22"},
        // FONT inside a run takes 12.4 pt's line height 22 for the BR.
        {"a<FONT size=5>b</FONT><BR>c", "a@4,4 b@12,4 c@4,26"},
        // BIG at block level: the BR breaks with 18 and takes BIG's 20 afresh;
        // the end of BIG after it breaks the line again with 20.
        {"<BIG>a<BR></BIG>b", "a@4,4 b@4,42"},
    };
    for (const auto& c : cases) {
        LaidOutPage page(QString::fromLatin1(c.html), 600, 400);
        EXPECT_EQ(page.texts(), c.texts) << c.html;
    }
}

TEST(LayoutPages, MissingPictureKeepsTheGivenSize) {
    LaidOutPage page(QStringLiteral("<IMG src=none width=40 height=10>x"), 600, 400);
    // x 4 + HSpace 2, frame to 6 + 40 + 1 and 6 + 10 + 1; the line height 18
    // is more than 10 + 2 + 4.
    EXPECT_EQ(page.lines(), "6,6-47,6 6,6-6,17 47,6-47,17 6,17-48,17");
    EXPECT_EQ(LaidOutPage::rect(page.element(QStringLiteral("<IMG src=none width=40 height=10>"))),
              "4,4-50,24");
    EXPECT_EQ(page.texts(), "x@50,4");
}

TEST(LayoutPages, TileBoundsRoundHalvesToEven) {
    // Rows 0 to 390 / 12 + 1 = 33.5, rounded 34; columns 0 to 606 / 12 =
    // 50.5, rounded 50.
    LaidOutPage page(QStringLiteral("<BODY background='big'>x</BODY>"), 606, 390);
    const auto& pictures = page.surface().pictures();
    ASSERT_EQ(pictures.size(), 35u * 51u);
    EXPECT_EQ(QPoint(pictures.back().x, pictures.back().y), QPoint(600, 408));
}

TEST(LayoutPages, FrameOnAWhitePageUsesTheButtonFace) {
    LaidOutPage page(QStringLiteral("<BODY bgcolor=white><IMG src=none></BODY>"), 600, 400);
    const auto& frame = page.surface().lines();
    ASSERT_EQ(frame.size(), 4u);
    const LabelSettings& s = page.doc().settings();
    EXPECT_EQ(frame[0].colour, s.ButtonShadow);
    EXPECT_EQ(frame[1].colour, s.ButtonShadow);
    EXPECT_EQ(frame[2].colour, s.ButtonFace);
    EXPECT_EQ(frame[3].colour, s.ButtonFace);
}

TEST(LayoutPages, EndOfALinkAtBlockLevel) {
    // Closed after a block tag: bottom = y + line height - spacing.
    LaidOutPage page(QStringLiteral("<A href=x>ab<BR></A>c"), 600, 400);
    expectPlaced(page, {
        {"<A href=x>", 0, "4,4-20,38", 0},
        {"<BR>", 0, "4,4-20,42", 0},
        {"</A>", 0, "4,22-20,42", 0},
    });
    EXPECT_EQ(page.texts(), "ab@4,4 c@4,22");
    const auto& t = page.surface().texts();
    ASSERT_EQ(t.size(), 2u);
    EXPECT_TRUE(t[0].underline);
    EXPECT_EQ(t[0].colour, kBlue);
    EXPECT_FALSE(t[1].underline);
    EXPECT_EQ(t[1].colour, 0u);
}
