// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "htmllabel/htmldocument.h"
#include "htmllabel/qtsurface.h"

namespace kelvorn::html {

// The layout half of a refresh: the measuring pass on a surface of the
// viewport's inner size, the surface grown to the content where the content is
// larger, then the drawing pass, whose drawing lasts. A page without tables or
// background picture that fits the viewport's width is measured and drawn in
// one pass, with the same result. A document without elements is not laid
// out; the surface is then the viewport's size, cleared.
void layOutPage(HtmlDocument& document, QtSurface& surface, int viewportWidth,
                int viewportHeight, const ImageLoader& loadImage);

} // namespace kelvorn::html
