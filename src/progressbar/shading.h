// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

namespace kelvorn::progress {

// A colour value: red in the low byte, then green, then blue.
using Colour = quint32;

constexpr Colour rgbColour(int red, int green, int blue) {
    return Colour(red & 0xFF) | (Colour(green & 0xFF) << 8) | (Colour(blue & 0xFF) << 16);
}
constexpr int redOf(Colour c) {
    return int(c & 0xFF);
}
constexpr int greenOf(Colour c) {
    return int((c >> 8) & 0xFF);
}
constexpr int blueOf(Colour c) {
    return int((c >> 16) & 0xFF);
}

// Values above this are system colours, not plain RGB.
constexpr Colour kLastPlainColour = 0xFFFFFF;
// The light grey of the track (value 14474460).
constexpr Colour kGrey220 = rgbColour(220, 220, 220);
// As second colour of blendColor: the grey of the first colour.
constexpr Colour kGreyOfFirst = 0xFFFFFFFF;

// Nearest whole number, a half to the even neighbour (2.5 gives 2, 7.5 gives 8).
qint64 roundHalfEven(double x);

// All three channels become the rounded mean of the channels.
Colour greyOf(Colour c);
// Each channel c1 + (c2 - c1) * t, rounded; t = 0 gives c1, t = 1 gives c2.
// c2 == kGreyOfFirst stands for greyOf(c1).
Colour blendColor(Colour c1, Colour c2, double t);
// Each channel minus amount, limited to 0 ... 255; a negative amount lightens.
Colour darkenColor(Colour c, int amount);

// The tube shading of row `row` of a control `height` pixels high: how much darker
// the row is drawn, 20 lighter at the centre (per cent of the height from the top),
// growing towards the edges.
int profileAmount(int row, int height, double centre);

// Profile centres: the track is lit in the middle, the bar above it.
constexpr double kTrackCentre = 50;
constexpr double kBarCentre = 30;

} // namespace kelvorn::progress
