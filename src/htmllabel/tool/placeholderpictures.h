// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QString>

namespace kelvorn::html::tool {

// The viewer's answer to LoadImage: "green", "yellow", "orange", "red" and
// "grey" are 10 x 10 lamps; "0", "1" and "x.bmp" 12 x 12 pictures (empty box,
// ticked box, red cross). Any other source has no picture (a null image).
// Drawn pixel by pixel, so no window system is needed.
QImage placeholderPicture(const QString& source);

} // namespace kelvorn::html::tool
