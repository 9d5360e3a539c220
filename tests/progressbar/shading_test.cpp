// SPDX-License-Identifier: GPL-3.0-or-later
#include "progressbar/shading.h"

#include <gtest/gtest.h>

using namespace kelvorn::progress;

// Exact halves round to the even neighbour on both signs, so 2.5 gives 2 and -1.5 gives -2. Every
// other value goes to the nearest whole number.
TEST(Shading, RoundsHalvesToEven) {
    const struct {
        double in;
        qint64 out;
    } cases[] = {{7.5, 8},   {13.5, 14}, {2.5, 2},  {-0.5, 0},   {-1.5, -2},
                 {-2.5, -2}, {2.49, 2},  {2.51, 3}, {-7.25, -7}, {0, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(roundHalfEven(c.in), c.out) << c.in;
}

// A colour keeps red in the lowest byte and blue in the highest, so (128, 128, 255) is 0xFF8080.
// Grey 220 in all three channels is 14474460.
TEST(Shading, ColourValueLayout) {
    EXPECT_EQ(kGrey220, 14474460u);
    EXPECT_EQ(rgbColour(128, 128, 255), 0xFF8080u);
    EXPECT_EQ(redOf(rgbColour(1, 2, 3)), 1);
    EXPECT_EQ(greenOf(rgbColour(1, 2, 3)), 2);
    EXPECT_EQ(blueOf(rgbColour(1, 2, 3)), 3);
}

TEST(Shading, ColourFunctions) {
    // The grey is the mean of the three channels: 61 / 3 is 20.33, which gives 20, and 511 / 3
    // gives 170.
    EXPECT_EQ(greyOf(rgbColour(10, 20, 31)), rgbColour(20, 20, 20));
    EXPECT_EQ(greyOf(rgbColour(128, 128, 255)), rgbColour(170, 170, 170));

    const Colour c = rgbColour(128, 128, 255);
    EXPECT_EQ(blendColor(c, kGrey220, 0), c);
    EXPECT_EQ(blendColor(c, kGrey220, 1), kGrey220);
    // 255 + (220 - 255) * 0.75 = 228.75
    EXPECT_EQ(blendColor(c, kGrey220, 0.75), rgbColour(197, 197, 229));
    // 10 + (11 - 10) * 0.5 = 10.5 goes to the even 10; 11 + 1 * 0.5 = 11.5 to 12.
    EXPECT_EQ(blendColor(rgbColour(10, 11, 0), rgbColour(11, 12, 0), 0.5), rgbColour(10, 12, 0));
    // Second colour -1: towards the grey of the first.
    EXPECT_EQ(blendColor(c, kGreyOfFirst, 0.5), rgbColour(149, 149, 212));

    // Darkening subtracts the amount from each channel and clamps the result to 0 ... 255. So 128
    // - 70 is 58, an amount of 200 leaves 0, and -20 lightens while blue stays at 255.
    EXPECT_EQ(darkenColor(c, 70), rgbColour(58, 58, 185));
    EXPECT_EQ(darkenColor(c, 200), rgbColour(0, 0, 55));
    EXPECT_EQ(darkenColor(c, -20), rgbColour(148, 148, 255));
}

TEST(Shading, ProfileIsLightAtItsCentreAndDarkTowardsTheEdges) {
    // A control 100 pixels high, bar centre 30: 30^1.2 - 20 and 70^1.2 - 20.
    EXPECT_EQ(profileAmount(0, 100, kBarCentre), 39);
    EXPECT_EQ(profileAmount(100, 100, kBarCentre), 144);
    EXPECT_EQ(profileAmount(30, 100, kBarCentre), -20);
    EXPECT_EQ(profileAmount(50, 100, kTrackCentre), -20);

    // The wait overlays' bar, 9 pixels high.
    const int bar[] = {39, 14, -8, -16, 5, 29, 55, 84, 113};
    // The track's amounts mirror around the line between rows 4 and 5, while the bar's lightest
    // row is row 3, with -16.
    const int track[] = {89, 61, 34, 9, -12, -12, 9, 34, 61};
    for (int row = 0; row < 9; ++row) {
        EXPECT_EQ(profileAmount(row, 9, kBarCentre), bar[row]) << row;
        EXPECT_EQ(profileAmount(row, 9, kTrackCentre), track[row]) << row;
    }
}
