// SPDX-License-Identifier: GPL-3.0-or-later
#include "progressbar/geometry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace kelvorn::progress;

TEST(Geometry, EdgeRowsAreCentred) {
    const struct {
        int height;
        double band;
        int top, bottom;
    } cases[] = {
        {9, 9, 0, 8},    // full height: -0.5 and 8.5 round to even
        {9, 6, 1, 7},    // two thirds
        {9, 4.5, 2, 6},  // half: 1.75 and 6.25
        {10, 10, 0, 10}, // 9.5 rounds up to 10, one row below the control
        {12, 8, 2, 10},  //
        {12, 6, 2, 8},   // 2.5 and 8.5 to the even neighbours
    };
    for (const auto& c : cases) {
        const RowSpan rows = edgeRows(c.height, c.band);
        EXPECT_EQ(rows.top, c.top) << c.height << " " << c.band;
        EXPECT_EQ(rows.bottom, c.bottom) << c.height << " " << c.band;
    }
}

TEST(Geometry, BarAndThumbExtent) {
    const struct {
        const char* name;
        int width;
        Fraction fraction;
        BarShape shape;
        int left, right;
    } cases[] = {
        {"bar to the rounded position", 161, 0.5, {}, 0, 80}, // 80.5 to even
        {"empty bar", 161, 0, {}, 0, 0},
        {"full bar", 161, 1, {}, 0, 161},
        {"thumb of a short range ends at the value", 100, 5.0 / 9, {true, false, 0, 0, 9}, 46, 56},
        {"thumb centred", 100, 5.0 / 9, {true, true, 0, 0, 9}, 51, 61},
        {"thumb of a long range", 100, 0.5, {true, false, 0, 0, 21}, 45, 50},
        {"thumb of 20 steps is one step", 105, 1, {true, false, 0, 0, 20}, 100, 105},
        {"thumb width in per cent", 200, 0.5, {true, false, 25, 0, 100}, 50, 100},
        {"thumb at the left edge", 100, 0, {true, false, 0, 0, 9}, -10, 0},
        {"centred thumb at the left edge", 100, 0, {true, true, 0, 0, 9}, -5, 5},
        // Exact halves of width x value / range go to the even neighbour.
        {"bar ending at 7.5", 11, fractionOf(15, 0, 22), {false, false, 0, 0, 22}, 0, 8},
        {"bar ending at 13.5", 21, fractionOf(9, 0, 14), {false, false, 0, 0, 14}, 0, 14},
        {"thumb from 12.5", 21, fractionOf(9, 0, 14), {true, false, 0, 0, 14}, 12, 13},
        {"centred thumb from 6.5", 25, fractionOf(7, 0, 25), {true, true, 0, 0, 25}, 6, 7},
    };
    for (const auto& c : cases) {
        const BarExtent e = barExtent(c.width, c.fraction, c.shape);
        EXPECT_EQ(e.left, c.left) << c.name;
        EXPECT_EQ(e.right, c.right) << c.name;
    }
}

TEST(Geometry, ValueRules) {
    EXPECT_EQ(clampValue(31, 0, 30), 30);
    EXPECT_EQ(clampValue(-1, 0, 30), 0);
    // Only stored values can put min above max: min wins.
    EXPECT_EQ(clampValue(7, 10, 5), 10);

    EXPECT_EQ(fractionOf(5, 5, 5).value(), 0);
    EXPECT_DOUBLE_EQ(fractionOf(15, 0, 30).value(), 0.5);
    EXPECT_DOUBLE_EQ(fractionOf(-5, -10, 10).value(), 0.25);
}

TEST(Geometry, SoftStepsMoveAQuarterAndJumpTheLastFour) {
    const auto run = [](qint32 value, qint32 target) {
        std::vector<qint32> seen;
        do {
            value = softStep(value, target);
            seen.push_back(value);
        } while (value != target && seen.size() < 100);
        return seen;
    };
    // 7.5 and 5.5 round to the even neighbour; 26 is within 4 and jumps to 30.
    EXPECT_EQ(run(0, 30), (std::vector<qint32>{8, 14, 18, 21, 23, 25, 30}));
    EXPECT_EQ(run(30, 0), (std::vector<qint32>{22, 16, 12, 9, 7, 5, 0}));
    EXPECT_EQ(run(10, 14), (std::vector<qint32>{14}));
    // The sum is rounded, not the quarter: 1 + 1.5 is 2.5 and gives 2; -1 + 1.5 gives 0;
    // 3 - 1.5 gives 2.
    EXPECT_EQ(run(1, 7), (std::vector<qint32>{2, 7}));
    EXPECT_EQ(run(-1, 5), (std::vector<qint32>{0, 5}));
    EXPECT_EQ(run(3, -3), (std::vector<qint32>{2, -3}));
    EXPECT_EQ(run(5, 27), (std::vector<qint32>{10, 14, 17, 20, 22, 27}));
    EXPECT_EQ(softStep(12, 12), 12);
}

TEST(Geometry, SliderPicksTheWholePartOfThePosition) {
    EXPECT_EQ(sliderValueAt(95, 100, 0, 9), 9);   // 9.5
    EXPECT_EQ(sliderValueAt(100, 100, 0, 9), 10); // beyond the last value, clamped later
    EXPECT_EQ(sliderValueAt(-20, 100, 0, 9), 0);
    EXPECT_EQ(sliderValueAt(5, 100, -10, -1), -10); // -9.5 goes down
    EXPECT_EQ(sliderValueAt(15, 100, -10, -1), -9);
    // Exact multiples of a step pick that step (29 / 100 * 100 is 29, not 28.99...).
    EXPECT_EQ(sliderValueAt(29, 100, 0, 99), 29);
    EXPECT_EQ(sliderValueAt(15, 22, 0, 21), 15);
}

namespace {

// The columns of each row of a region, as text: '#' inside, '.' outside.
std::vector<std::string> picture(const QRegion& region, int width, int height) {
    std::vector<std::string> rows;
    for (int y = 0; y < height; ++y) {
        std::string row;
        for (int x = 0; x < width; ++x)
            row += region.contains(QPoint(x, y)) ? '#' : '.';
        rows.push_back(row);
    }
    return rows;
}

} // namespace

TEST(Geometry, RegionShapesTheEnds) {
    // Height 9: s = 1.5; the cut rows run to 2 (1.5 to even) and from 8 (7.5 to even).
    EXPECT_EQ(picture(controlRegion(6, 9, true, true), 6, 9),
              (std::vector<std::string>{".####.", ".####.", "######", "######", "######", "######",
                                        "######", "######", ".####."}));
    // Notched left end: column 0 gone, column 1 keeps its top and bottom sixth.
    EXPECT_EQ(picture(controlRegion(6, 9, true, false), 6, 9),
              (std::vector<std::string>{".####.", ".####.", "..####", "..####", "..####", "..####",
                                        "..####", "..####", ".####."}));
    // Flat: only the leftmost column is lost.
    EXPECT_EQ(picture(controlRegion(6, 9, false, false), 6, 9),
              (std::vector<std::string>(9, ".#####")));
    EXPECT_EQ(controlRegion(6, 9, false, true), QRegion(0, 0, 6, 9));
    // Height 12: s = 2 exactly.
    EXPECT_EQ(picture(controlRegion(4, 12, true, true), 4, 12),
              (std::vector<std::string>{".##.", ".##.", "####", "####", "####", "####", "####",
                                        "####", "####", "####", ".##.", ".##."}));
}
