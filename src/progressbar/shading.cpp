// SPDX-License-Identifier: GPL-3.0-or-later
#include "progressbar/shading.h"

#include <algorithm>
#include <cmath>

namespace kelvorn::progress {

// Floors first, so the fraction is always in [0, 1), even for negatives: -2.5 floors to -3 with
// rest 0.5, and -3 is odd, so the result is -2.
qint64 roundHalfEven(double x) {
    const double lower = std::floor(x);
    const double rest = x - lower;
    auto whole = qint64(lower);
    if (rest > 0.5 || (rest == 0.5 && (whole % 2) != 0))
        ++whole;
    return whole;
}

Colour greyOf(Colour c) {
    // The mean is taken in floating point before rounding, so (10, 20, 31) gives 61 / 3 = 20.33
    // and a grey of 20.
    const int grey = int(roundHalfEven((redOf(c) + greenOf(c) + blueOf(c)) / 3.0));
    return rgbColour(grey, grey, grey);
}

Colour blendColor(Colour c1, Colour c2, double t) {
    if (c2 == kGreyOfFirst)
        c2 = greyOf(c1);
    const auto mix = [t](int a, int b) { return int(roundHalfEven(a + (b - a) * t)); };
    return rgbColour(mix(redOf(c1), redOf(c2)), mix(greenOf(c1), greenOf(c2)),
                     mix(blueOf(c1), blueOf(c2)));
}

Colour darkenColor(Colour c, int amount) {
    const auto channel = [amount](int v) { return std::clamp(v - amount, 0, 255); };
    return rgbColour(channel(redOf(c)), channel(greenOf(c)), channel(blueOf(c)));
}

int profileAmount(int row, int height, double centre) {
    if (height <= 0)
        return 0;
    const double percent = double(row) / height * 100;
    // For row 0 of a bar centred at 30, 30^1.2 is about 59.2, and minus 20 gives 39; the row at
    // the centre gives -20.
    return int(roundHalfEven(std::pow(std::abs(centre - percent), 1.2) - 20));
}

} // namespace kelvorn::progress
