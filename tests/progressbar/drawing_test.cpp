// SPDX-License-Identifier: GPL-3.0-or-later
#include "progressbar/barpainter.h"

#include <gtest/gtest.h>

#include <array>

using namespace kelvorn::progress;

namespace {

constexpr Colour kBackground = rgbColour(200, 180, 160);
constexpr Colour kOverlayBlue = rgbColour(128, 128, 255);

struct Pixel {
    int x, y;
    int red, green, blue;
};

QImage drawn(int width, int height, const BarLook& look, double fraction, double shade = 0,
             bool* atLeft = nullptr) {
    QImage surface(width, height, QImage::Format_RGB32);
    surface.fill(Qt::magenta);
    const bool left = drawControl(surface, look, fraction, shade);
    if (atLeft)
        *atLeft = left;
    return surface;
}

void expectPixels(const QImage& surface, std::initializer_list<Pixel> pixels) {
    for (const Pixel& p : pixels) {
        const QRgb got = surface.pixel(p.x, p.y);
        EXPECT_EQ((std::array<int, 3>{qRed(got), qGreen(got), qBlue(got)}),
                  (std::array<int, 3>{p.red, p.green, p.blue}))
            << "pixel " << p.x << "," << p.y;
    }
}

BarLook overlayLook() {
    BarLook look;
    look.colour = kOverlayBlue;
    look.background = kBackground;
    return look;
}

} // namespace

// The wait overlay's bar (161 x 9) at half its range: the bar ends at 80 (80.5 to even).
TEST(Drawing, ShadedBarWithCaps) {
    bool atLeft = false;
    const QImage s = drawn(161, 9, overlayLook(), 0.5, 0, &atLeft);
    EXPECT_TRUE(atLeft);
    expectPixels(s,
                 {
                     // Bar body: colour darkened by the profile with centre 30 (39, -16, 5, 113).
                     {40, 0, 89, 89, 216},
                     {40, 3, 144, 144, 255},
                     {40, 4, 123, 123, 250},
                     {40, 8, 15, 15, 142},
                     // Inner right rim (column ending at xr - 1), half height: colour - 60, shaded.
                     {78, 1, 114, 114, 241},
                     {78, 2, 76, 76, 203},
                     {78, 6, 13, 13, 140},
                     {78, 7, 44, 44, 171},
                     // Right rim (column ending at xr): colour - 70, shaded, full height.
                     {79, 0, 19, 19, 146},
                     {79, 8, 0, 0, 72},
                     // Outer right column: grey220 lit, then the blend, then colour - 80.
                     {80, 0, 131, 131, 131},
                     {80, 1, 137, 137, 188},
                     {80, 4, 43, 43, 170},
                     {80, 7, 67, 67, 118},
                     {80, 8, 159, 159, 159},
                     // Track: grey220 darkened by the profile with centre 50.
                     {81, 0, 131, 131, 131},
                     {120, 4, 232, 232, 232},
                     {159, 8, 159, 159, 159},
                     // Track's right end: background, the 0.8 blend, grey220 lit.
                     {160, 0, 200, 180, 160},
                     {160, 1, 143, 127, 111},
                     {160, 4, 232, 232, 232},
                     {160, 7, 170, 154, 138},
                     {160, 8, 200, 180, 160},
                     // Bar's left end (column ending at 1): background, half blend, colour.
                     {0, 0, 200, 180, 160},
                     {0, 1, 150, 140, 194},
                     {0, 4, 123, 123, 250},
                     {0, 7, 80, 70, 124},
                     {0, 8, 200, 180, 160},
                 });
}

TEST(Drawing, EmptyRangeDrawsNoBarAndTheHollowLeftEnd) {
    const QImage s = drawn(161, 9, overlayLook(), 0);
    expectPixels(s, {
                        {0, 0, 200, 180, 160},
                        {0, 4, 200, 180, 160},
                        {1, 0, 131, 131, 131},
                        {1, 1, 143, 127, 111},
                        {1, 4, 200, 180, 160},
                        {1, 7, 170, 154, 138},
                        {1, 8, 159, 159, 159},
                        {2, 4, 232, 232, 232},
                        {80, 0, 131, 131, 131},
                    });
}

TEST(Drawing, DisabledBarIsThreeQuartersGrey) {
    const QImage s = drawn(161, 9, overlayLook(), 0.5, 0.75);
    // (197, 197, 229) darkened by the profile.
    expectPixels(s, {{40, 0, 158, 158, 190}, {40, 3, 213, 213, 245}, {40, 8, 84, 84, 116}});
}

TEST(Drawing, FlatControlHasNeitherShadingNorCaps) {
    BarLook look = overlayLook();
    look.flat = true;
    const QImage s = drawn(161, 9, look, 0.5);
    expectPixels(s, {{0, 0, 128, 128, 255},
                     {0, 8, 128, 128, 255},
                     {79, 4, 128, 128, 255},
                     {80, 4, 220, 220, 220},
                     {160, 0, 220, 220, 220}});
}

TEST(Drawing, SliderThumb) {
    BarLook look;
    look.background = kBackground;
    look.shape = {true, false, 0, 0, 9};
    bool atLeft = true;
    // Value 5 of 0 ... 9 on 100 pixels: the thumb covers 46 ... 55.
    const QImage s = drawn(100, 9, look, 5.0 / 9, 0, &atLeft);
    EXPECT_FALSE(atLeft);
    expectPixels(
        s, {
               {44, 4, 232, 232, 232},
               // Left cap inside the track: grey220 lit, the half blend with grey, the colour.
               {45, 0, 131, 131, 131},
               {45, 1, 96, 96, 171},
               {45, 4, 0, 0, 145},
               {45, 7, 26, 26, 101},
               {45, 8, 159, 159, 159},
               {50, 3, 16, 16, 166},
               {54, 2, 8, 8, 98},
               {55, 8, 0, 0, 0},
               {56, 1, 118, 118, 146},
               {56, 7, 48, 48, 76},
               {57, 0, 131, 131, 131},
           });
}

TEST(Drawing, SliderThumbAtTheLeftEdgeFadesIntoTheBackground) {
    BarLook look;
    look.background = kBackground;
    look.shape = {true, false, 0, 0, 9};
    bool atLeft = false;
    // Value 0: the thumb lies left of the control; caps are drawn all the same.
    const QImage s = drawn(100, 9, look, 0, 0, &atLeft);
    EXPECT_TRUE(atLeft);
    expectPixels(s, {
                        {0, 0, 200, 180, 160},
                        {0, 1, 86, 76, 141},   // blend(colour, background, 0.5) - 14
                        {0, 4, 0, 0, 145},     // colour - 5
                        {2, 4, 232, 232, 232}, // track
                    });
}

TEST(Drawing, SystemColourBackgroundLeavesTheTrackWithoutEnds) {
    BarLook look = overlayLook();
    look.backgroundIsPlain = false;
    const QImage s = drawn(161, 9, look, 0);
    expectPixels(s, {{0, 0, 131, 131, 131}, {1, 4, 232, 232, 232}, {160, 0, 131, 131, 131}});
}
