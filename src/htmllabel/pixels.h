// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cmath>

namespace kelvorn::html {

// A width or height turned into a whole pixel position: to the nearest,
// halves to even. Absurd sizes from page attributes are held to a range
// that sums of positions cannot overflow.
inline int roundedPixels(double value) {
    constexpr double kLimit = 1.0e9;
    if (std::isnan(value))
        return 0;
    if (value > kLimit)
        return int(kLimit);
    if (value < -kLimit)
        return -int(kLimit);
    return int(std::nearbyint(value));
}

} // namespace kelvorn::html
