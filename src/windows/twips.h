// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>

namespace kelvorn::windows {

// Window geometry is designed in twips; 15 twips are one pixel.
constexpr int kTwipsPerPixel = 15;
constexpr int px(int twips) {
    return twips / kTwipsPerPixel;
}
constexpr int tw(int pixels) {
    return pixels * kTwipsPerPixel;
}
inline QRect twipRect(int left, int top, int width, int height) {
    return QRect(px(left), px(top), px(width), px(height));
}

} // namespace kelvorn::windows
