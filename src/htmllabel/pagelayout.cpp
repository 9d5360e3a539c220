// SPDX-License-Identifier: GPL-3.0-or-later
#include "htmllabel/pagelayout.h"

#include <algorithm>

namespace kelvorn::html {

void layOutPage(HtmlDocument& document, QtSurface& surface, int viewportWidth,
                int viewportHeight, const ImageLoader& loadImage) {
    surface.resize(viewportWidth, viewportHeight);
    if (document.elements().empty()) {
        surface.clear();
        return;
    }
    document.layout(surface, LayoutPass::Measuring, viewportWidth, viewportHeight, loadImage);
    // Every scroll position needs a drawn page behind it.
    surface.resize(std::max(viewportWidth, document.contentWidth()),
                   std::max(viewportHeight, document.contentHeight()));
    document.layout(surface, LayoutPass::Drawing, viewportWidth, viewportHeight, loadImage);
}

} // namespace kelvorn::html
