// SPDX-License-Identifier: GPL-3.0-or-later
#include "progressbar/geometry.h"

#include "progressbar/shading.h"

#include <algorithm>
#include <cmath>

namespace kelvorn::progress {

RowSpan edgeRows(int height, double bandHeight) {
    return {int(roundHalfEven((height - 1 - bandHeight) / 2)),
            int(roundHalfEven((height - 1 + bandHeight) / 2))};
}

int thumbWidth(int width, const BarShape& shape) {
    const double range = double(shape.max) - shape.min;
    if (shape.sliderWidthPercent != 0)
        return int(roundHalfEven(width * double(shape.sliderWidthPercent) / 100));
    if (range < 21) {
        // Only stored values can make min exceed max; a zero step count gets no thumb.
        if (range + 1 == 0)
            return 0;
        return int(roundHalfEven(width / (range + 1)));
    }
    return int(roundHalfEven(width / 20.0));
}

BarExtent barExtent(int width, Fraction fraction, const BarShape& shape) {
    if (!shape.slider)
        return {0, int(roundHalfEven(fraction.of(width)))};
    const int thumb = thumbWidth(width, shape);
    // The thumb's start as one quotient: (width x numerator - thumb x denominator) /
    // denominator, halved thumb with alignMiddle.
    const double back = shape.alignMiddle ? thumb / 2.0 : thumb;
    const double left = (double(width) * fraction.numerator - back * fraction.denominator) /
                        fraction.denominator;
    const int first = int(roundHalfEven(left));
    return {first, first + thumb};
}

qint32 clampValue(qint64 target, qint32 min, qint32 max) {
    if (target > max)
        target = max;
    if (target < min)
        target = min;
    return qint32(target);
}

Fraction fractionOf(qint32 value, qint32 min, qint32 max) {
    if (max == min)
        return 0;
    return {double(value) - min, double(max) - min};
}

qint32 softStep(qint32 value, qint32 target) {
    // The new value as a whole is rounded, so from an odd value a quarter of x.5
    // can end below the nearer half (1 + 1.5 gives 2, not 3).
    qint64 next = roundHalfEven(value + (double(target) - value) / 4);
    if (std::abs(target - next) <= 4)
        next = target;
    return qint32(next);
}

double sliderValueAt(double x, int width, qint32 min, qint32 max) {
    // x x steps / width in one quotient, so that a click on an exact step boundary
    // picks that step.
    const double steps = double(max) - min + 1;
    return std::floor(std::max(x, 0.0) * steps / width) + min;
}

namespace {

// A rectangle given by its corners, the far ones excluded.
QRect corners(int x1, double y1, int x2, double y2) {
    const int top = int(roundHalfEven(y1));
    const int bottom = int(roundHalfEven(y2));
    return QRect(x1, top, x2 - x1, bottom - top);
}

} // namespace

QRegion controlRegion(int width, int height, bool roundEnds, bool leftRounded) {
    const int firstColumn = leftRounded ? 0 : 1;
    QRegion region(corners(firstColumn, 0, width, height));
    if (!roundEnds)
        return region;
    const double s = height / 6.0;
    if (leftRounded) {
        region = region.xored(corners(0, 0, 1, s));
        region = region.xored(corners(0, 5 * s, 1, 6 * s));
    } else {
        region = region.xored(corners(1, s, 2, 5 * s));
    }
    region = region.xored(corners(width - 1, 0, width, s));
    region = region.xored(corners(width - 1, 5 * s, width, 6 * s));
    return region;
}

} // namespace kelvorn::progress
