// SPDX-License-Identifier: GPL-3.0-or-later
// Table widths, spans, row heights, vertical alignment, fills and frames.
#include "layout_fixture.h"

#include <gtest/gtest.h>

using namespace kelvorn::html;
using kelvorn::html::testing::LaidOutPage;

namespace {

std::vector<int> cellWidths(const LaidOutPage& page) {
    std::vector<int> widths;
    for (const HTMLElement& e : const_cast<LaidOutPage&>(page).doc().elements()) {
        if (e.TagType == TagKind::Cell)
            widths.push_back(e.box().LayoutWidth);
    }
    return widths;
}

std::string boxes(const LaidOutPage& page) {
    QStringList parts;
    for (const auto& b : page.surface().boxes())
        parts << QStringLiteral("%1,%2-%3,%4").arg(b.x1).arg(b.y1).arg(b.x2).arg(b.y2);
    return parts.join(QLatin1Char(' ')).toStdString();
}

} // namespace

TEST(TableLayout, TwoCellsAtTheTopOfThePage) {
    LaidOutPage page(QStringLiteral("<TABLE><TR><TD>a</TD><TD>b</TD></TR></TABLE>c"));
    const HTMLElement& table = page.element(QStringLiteral("<TABLE>"));
    // right limit - 3 x padding, columns (388 - 3 x 2) / 2
    EXPECT_EQ(table.box().LayoutWidth, 388);
    EXPECT_EQ(cellWidths(page), (std::vector<int>{191, 191}));
    EXPECT_EQ(table.Top, 4);
    EXPECT_EQ(table.box().MeasuredHeight, 22);
    EXPECT_EQ(table.Bottom, 45);
    EXPECT_EQ(page.element(QStringLiteral("<TR>")).box().RowHeight, 20);
    EXPECT_EQ(page.element(QStringLiteral("<TD>")).box().MeasuredHeight, 16);
    // Drawing: top cells start at row top + spacing / 2 + padding; text
    // after the table continues at top + height - spacing / 2.
    EXPECT_EQ(page.texts(), "a@9,9 b@202,9 c@4,25");
    EXPECT_TRUE(page.surface().lines().empty());
}

TEST(TableLayout, ColumnWidths) {
    const struct {
        const char* html;
        std::vector<int> widths;
        int tableWidth;
    } cases[] = {
        // 30% of the column space, the rest to the automatic column, scaled
        {"<TABLE border=0><TR><TD Width=30%>a</TD><TD>b</TR></TABLE>", {115, 267}, 388},
        // pixel widths stretched in proportion to the column space
        {"<TABLE width=300><TR><TD width=50>a<TD width=60>b<TD width=70>c</TABLE>",
         {81, 97, 114},
         300},
        // a pixel table narrower than its columns grows to their sum
        {"<TABLE width=100><TR><TD width=50>a<TD width=60>b<TD width=70>c</TABLE>",
         {50, 60, 70},
         180},
        // a spanning first row is no reference; the span has both columns
        {"<TABLE width=300 cellspacing=0><TR><TD colspan=2>x</TD></TR>"
         "<TR><TD>a</TD><TD>b</TD></TR></TABLE>",
         {300, 150, 150},
         300},
        {"<TABLE width=304 cellspacing=2><TR><TD colspan=2>x</TD></TR>"
         "<TR><TD>a</TD><TD>b</TD></TR></TABLE>",
         {298, 149, 149},
         304},
        // no row without spans: equal columns
        {"<TABLE width=206><TR><TD colspan=2>x</TD></TR></TABLE>", {200}, 206},
        {"<TABLE width=50%><TR><TD>a</TD></TR></TABLE>", {190}, 194},
        // three automatic columns of 33, scaled to 33.33; the span rounds
        // each partial sum: 33, 33 + 33.33 -> 66, 66 + 33.33 -> 99
        {"<TABLE width=100 cellspacing=0><TR><TD>a<TD>b<TD>c</TR>"
         "<TR><TD colspan=3>x</TR></TABLE>",
         {33, 33, 33, 99},
         100},
        // a share, pixels and an automatic column: 58.4, 100 and round(133.6),
        // then scaled by 292 / 292.4
        {"<TABLE width=300><TR><TD width=20%>a<TD width=100>b<TD>c</TABLE>", {58, 100, 134}, 300},
        // T between the column space and W is still scaled to the column space
        {"<TABLE width=300><TR><TD width=150>a<TD width=146>b</TABLE>", {149, 145}, 300},
        // a column space below zero: round(-7) / 2 = -3, scaled by -7 / -6
        {"<TABLE width=8 cellspacing=5><TR><TD>a<TD>b</TABLE>", {-4, -4}, 8},
    };
    for (const auto& c : cases) {
        LaidOutPage page(QString::fromLatin1(c.html));
        EXPECT_EQ(cellWidths(page), c.widths) << c.html;
        for (const HTMLElement& e : page.doc().elements()) {
            if (e.TagType == TagKind::Table) {
                EXPECT_EQ(e.box().LayoutWidth, c.tableWidth) << c.html;
            }
        }
    }
}

TEST(TableLayout, FractionalWidthsRoundHalvesToEven) {
    // 15% of 602 - 3 x 4 = 88.5 -> 88; a 15% column of 590 likewise
    LaidOutPage table(QStringLiteral("<TABLE width=15% cellspacing=0><TR><TD>a</TD></TR></TABLE>"),
                      602);
    EXPECT_EQ(table.element(QStringLiteral("<TABLE width=15% cellspacing=0>")).box().LayoutWidth,
              88);
    LaidOutPage column(QStringLiteral("<TABLE width=590 cellspacing=0><TR><TD width=15%>a</TD><TD "
                                      "width=50%>b</TD></TR></TABLE>"));
    // 88.5 and 295 scaled by 590 / 383.5: 136.15..., 453.84...
    EXPECT_EQ(cellWidths(column), (std::vector<int>{136, 454}));
    // a pixel table that grows: no scaling, 88.5 -> 88 and T = 688.5 -> 688
    LaidOutPage grown(QStringLiteral("<TABLE width=590 cellspacing=0><TR><TD width=15%>a</TD><TD "
                                     "width=600>b</TD></TR></TABLE>"));
    EXPECT_EQ(cellWidths(grown), (std::vector<int>{88, 600}));
    EXPECT_EQ(grown.element(QStringLiteral("<TABLE width=590 cellspacing=0>")).box().LayoutWidth,
              688);
}

TEST(TableLayout, BorderFramesAndCellPositions) {
    LaidOutPage page(QStringLiteral("<TABLE border=1 width=200><TR><TD>a</TD></TR></TABLE>"));
    EXPECT_EQ(page.lines(),
              "4,4-205,4 4,4-4,31 205,4-205,31 4,31-206,31 "  // raised table frame
              "7,7-202,7 7,7-7,28 202,7-202,28 7,28-203,28"); // sunken cell frame
    const auto& l = page.surface().lines();
    const Colour white = rgbColour(255, 255, 255);
    EXPECT_EQ(l[0].colour, white);
    EXPECT_EQ(l[2].colour, page.doc().settings().ButtonShadow);
    EXPECT_EQ(l[4].colour, page.doc().settings().ButtonShadow);
    EXPECT_EQ(l[6].colour, white);
    EXPECT_EQ(page.texts(), "a@11,10");
    EXPECT_EQ(page.element(QStringLiteral("<TR>")).box().RowHeight, 21);
    EXPECT_EQ(page.element(QStringLiteral("<TABLE border=1 width=200>")).box().MeasuredHeight, 26);
}

TEST(TableLayout, BackgroundFills) {
    // BORDER=0: the cell fill stops one pixel short of the cell's right edge
    // (390) and of the row's bottom (26).
    LaidOutPage cell(QStringLiteral("<TABLE><TR><TD bgcolor=red>a</TD></TR></TABLE>"));
    EXPECT_EQ(boxes(cell), "6,6-389,25");
    EXPECT_EQ(cell.surface().boxes()[0].colour, rgbColour(255, 0, 0));
    LaidOutPage table(QStringLiteral("<TABLE bgcolor=white width=100><TR><TD>a</TD></TR></TABLE>"));
    EXPECT_EQ(boxes(table), "4,4-103,27");
}

TEST(TableLayout, RowHeightAndVerticalAlignment) {
    LaidOutPage bottom(
        QStringLiteral("<TABLE><TR><TD>a<BR>b</TD><TD valign=bottom>c</TD></TR></TABLE>"));
    EXPECT_EQ(bottom.element(QStringLiteral("<TR>")).box().RowHeight, 38);
    EXPECT_EQ(bottom.element(QStringLiteral("<TD>")).box().MeasuredHeight, 34);
    EXPECT_EQ(bottom.element(QStringLiteral("<TD valign=bottom>")).box().MeasuredHeight, 16);
    EXPECT_EQ(bottom.texts(), "a@9,9 b@9,27 c@202,22");

    LaidOutPage centre(
        QStringLiteral("<TABLE><TR><TD>a<BR>b</TD><TD valign=center>c</TD></TR></TABLE>"));
    EXPECT_EQ(centre.texts(), "a@9,9 b@9,27 c@202,16");

    LaidOutPage high(QStringLiteral("<TABLE><TR height=50><TD>a</TD></TR></TABLE>"));
    EXPECT_EQ(high.element(QStringLiteral("<TR height=50>")).box().RowHeight, 50);
}

TEST(TableLayout, ImageMakesTheRowTaller) {
    LaidOutPage page(QStringLiteral("<TABLE><TR><TD><img src='big'></TD><TD>x</TD></TR></TABLE>"));
    // line height 12 + 2 x 2 + 0 = 16 < 18: the row keeps the text height
    EXPECT_EQ(page.element(QStringLiteral("<TR>")).box().RowHeight, 20);
    LaidOutPage tall(QStringLiteral("<TABLE><TR><TD><img src='big' vspace=10></TD></TR></TABLE>"));
    // line height 32: end of cell moves the pen to y 8 + 32
    EXPECT_EQ(tall.element(QStringLiteral("<TR>")).box().RowHeight, 34);
}

TEST(TableLayout, CentredTable) {
    LaidOutPage page(
        QStringLiteral("<CENTER><TABLE width=100><TR><TD>a</TD></TR></TABLE></CENTER>"));
    EXPECT_EQ(page.texts(), "a@157,9"); // left (400 - 4 - 100) / 2 + 4
    EXPECT_TRUE(page.element(QStringLiteral("<TABLE width=100>")).AlignCenter);
}

TEST(TableLayout, WideTableWidensTheContent) {
    LaidOutPage page(QStringLiteral("<TABLE width=600><TR><TD>a</TD></TR></TABLE>"));
    EXPECT_EQ(page.doc().contentWidth(), 604);
    EXPECT_EQ(page.surface().innerWidth(), 604);
}

TEST(TableLayout, NestedTable) {
    LaidOutPage page(
        QStringLiteral("<TABLE width=200 cellspacing=0 cellpadding=0><TR><TD>"
                       "<TABLE width=100 cellspacing=0 cellpadding=3><TR><TD>x</TD></TR></TABLE>"
                       "y</TD></TR></TABLE>z"));
    // The inner table starts at the cell's left margin + its own padding;
    // text after it continues at its top + height.
    EXPECT_EQ(page.texts(), "x@10,7 y@4,25 z@4,43");
}

TEST(TableLayout, LimitsEndThePass) {
    auto row = [](int cells) {
        QString html = QStringLiteral("<TABLE><TR>");
        for (int i = 0; i < cells; ++i)
            html += QStringLiteral("<TD>c</TD>");
        return html + QStringLiteral("</TR></TABLE>after");
    };
    EXPECT_EQ(LaidOutPage(row(17)).surface().texts().size(), 18u);
    // 18 columns: nothing of the table is laid out, nor anything after it
    EXPECT_TRUE(LaidOutPage(QStringLiteral("before<BR>") + row(18)).texts() == "before@4,4");

    QString nested = QStringLiteral("top");
    for (int i = 0; i < 30; ++i)
        nested += QStringLiteral("<TABLE><TR><TD>x");
    LaidOutPage deep(nested);
    EXPECT_EQ(deep.surface().texts().size(), 1u + 16u);
}

TEST(TableLayout, RowsFollowEachOther) {
    LaidOutPage page(QStringLiteral(
        "<TABLE border=1 width=200><TR><TD>a</TD></TR><TR><TD>b</TD></TR></TABLE>c"));
    // rows of 21 + spacing 2 + border 1; the table 2 x border + both rows
    EXPECT_EQ(page.texts(), "a@11,10 b@11,34 c@4,53");
    const HTMLElement& table = page.element(QStringLiteral("<TABLE border=1 width=200>"));
    EXPECT_EQ(table.box().MeasuredHeight, 50);
    EXPECT_EQ(table.Bottom, 73);
    EXPECT_EQ(page.lines(), "4,4-205,4 4,4-4,55 205,4-205,55 4,55-206,55 "
                            "7,7-202,7 7,7-7,28 202,7-202,28 7,28-203,28 "
                            "7,31-202,31 7,31-7,52 202,31-202,52 7,52-203,52");
}

TEST(TableLayout, OddSpacingBorderFillsAndBottomAlignment) {
    // Text on the first line pushes the table down a line. Columns: (100 - 3 x 3)
    // / 2 = 45 each, scaled by 91 / 90 to 45.5, rounded to even: 46.
    LaidOutPage page(QStringLiteral(
        "abc<TABLE width=100 border=2 cellpadding=3 cellspacing=3 bgcolor=#00ff00><TR>"
        "<TD bgcolor=red valign=bottom>x</TD><TD>y<BR>z</TD></TR></TABLE>after"));
    EXPECT_EQ(cellWidths(page), (std::vector<int>{46, 46}));
    const HTMLElement& table = page.element(
        QStringLiteral("<TABLE width=100 border=2 cellpadding=3 cellspacing=3 bgcolor=#00ff00>"));
    EXPECT_EQ(table.Top, 22);
    EXPECT_EQ(table.box().MeasuredHeight, 50);
    EXPECT_EQ(table.Bottom, 91);
    EXPECT_EQ(page.element(QStringLiteral("<TR>")).box().RowHeight, 41);
    // bottom: round(27 + 41 - 16 - 1.5 - 6) = 44; top: round(27 + 1.5 + 3) = 32
    EXPECT_EQ(page.texts(), "abc@4,4 x@15,44 y@64,32 z@64,50 after@4,71");
    EXPECT_EQ(boxes(page), "4,22-103,74 11,29-51,66");
    EXPECT_EQ(page.lines(), "4,22-105,22 4,22-4,74 105,22-105,74 4,74-106,74 "
                            "9,27-53,27 9,27-9,68 53,27-53,68 9,68-54,68 "
                            "58,27-102,27 58,27-58,68 102,27-102,68 58,68-103,68");
}

TEST(TableLayout, CentredNestedTable) {
    const auto page = [](const char* inner) {
        return QStringLiteral("<TABLE width=200 cellspacing=0 cellpadding=0><TR><TD>") +
               QString::fromLatin1(inner) +
               QStringLiteral("<TR><TD>x</TD></TR></TABLE></TD></TR></TABLE>");
    };
    // (204 - 4 - 100) / 2 + 4: the centred place keeps no padding
    EXPECT_EQ(
        LaidOutPage(page("<TABLE align=center width=100 cellspacing=0 cellpadding=5>")).texts(),
        "x@59,9");
    // too wide to centre: the cell's left margin plus the table's own padding
    EXPECT_EQ(
        LaidOutPage(page("<TABLE align=center width=300 cellspacing=0 cellpadding=5>")).texts(),
        "x@14,9");
}
