// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRegion>
#include <QtGlobal>

namespace kelvorn::progress {

// Rows (both included) of an edge column `bandHeight` pixels high, centred in a
// control `height` pixels high. The band height may be fractional (two thirds, half).
struct RowSpan {
    int top = 0;
    int bottom = -1;
};
RowSpan edgeRows(int height, double bandHeight);

// The position of the value between min and max: (value - min) / (max - min), kept as
// its two whole numbers so that products with the width land on exact halves (which
// then round to even) rather than a hair beside them. A plain number converts with
// denominator 1.
struct Fraction {
    Fraction(double value = 0) : numerator(value) {}
    Fraction(double num, double den) : numerator(num), denominator(den) {}
    double value() const { return numerator / denominator; }
    bool isZero() const { return numerator == 0; }
    // width x fraction, with one rounding step only.
    double of(double width) const { return width * numerator / denominator; }

    double numerator = 0;
    double denominator = 1;
};

// The coloured part of the bar: columns from left up to, not including, right.
struct BarExtent {
    int left = 0;
    int right = 0;
};

struct BarShape {
    bool slider = false;
    bool alignMiddle = false;
    qint32 sliderWidthPercent = 0;
    qint32 min = 0;
    qint32 max = 100;
};

// Thumb width of a slider `width` pixels wide: the set percentage of the width, else
// one step of a short range (up to 21 values), else a twentieth of the width.
int thumbWidth(int width, const BarShape& shape);
// Without slider the bar runs from the left edge to the value's position; with slider
// the thumb ends at it, or is centred on it with alignMiddle.
BarExtent barExtent(int width, Fraction fraction, const BarShape& shape);

// Down to max first, then up to min; a min above max thus wins.
qint32 clampValue(qint64 target, qint32 min, qint32 max);
// Position of the value between min and max, 0 when they are equal.
Fraction fractionOf(qint32 value, qint32 min, qint32 max);
// One step of the soft animation: value plus a quarter of the remaining distance,
// rounded (halves to even), and the whole rest once it is 4 or less.
qint32 softStep(qint32 value, qint32 target);
// The value a slider click at x picks in a control `width` pixels wide: the whole part
// of x / width * (max - min + 1) + min, with x below 0 taken as 0. Not yet clamped.
double sliderValueAt(double x, int width, qint32 min, qint32 max);

// The window region: the control's rectangle, from column 0 when the left end is
// rounded, else from column 1. Round ends cut the top and bottom sixth from the outer
// right column and from column 0 (left rounded), or leave column 1 only its top and
// bottom sixth (notched left end).
QRegion controlRegion(int width, int height, bool roundEnds, bool leftRounded);

} // namespace kelvorn::progress
