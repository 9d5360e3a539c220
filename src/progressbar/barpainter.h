// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "progressbar/geometry.h"
#include "progressbar/shading.h"

#include <QImage>

namespace kelvorn::progress {

// Everything a drawing of the control depends on besides its value.
struct BarLook {
    BarShape shape;
    bool flat = false;
    Colour colour = rgbColour(0, 0, 150);
    // The host window's background. When it is a system colour rather than plain RGB
    // the track gets no end caps and a slider thumb away from the left edge no outer
    // left cap; the bar's left cap still blends towards `background`.
    Colour background = kGrey220;
    bool backgroundIsPlain = true;
};

// Draws the whole control anew on `surface` (W x H pixels): the track, then the bar
// for `fraction` of the range (0 ... 1). A disabled control passes shade 0.75, which
// draws the bar colour three quarters of the way to grey220. Returns whether the
// coloured part starts at the left edge (always so without slider).
bool drawControl(QImage& surface, const BarLook& look, Fraction fraction, double shade);

// The parts, for tests of each step.
void drawTrack(QImage& surface, const BarLook& look);
bool drawBar(QImage& surface, const BarLook& look, Fraction fraction, double shade);

} // namespace kelvorn::progress
