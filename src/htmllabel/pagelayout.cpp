// SPDX-License-Identifier: GPL-3.0-or-later
#include "htmllabel/pagelayout.h"

#include <algorithm>

namespace kelvorn::html {

namespace {

// Tables size their columns in the measuring pass and a background picture is
// tiled over the grown surface: both need the two passes apart.
bool needsTwoPasses(const HtmlDocument& document) {
    if (!document.backgroundSource().isEmpty())
        return true;
    return document.hasTable();
}

// The host hears of every picture once per pass, as with two passes; the
// pictures drawn are the ones the pass was given.
void askForPicturesAgain(HtmlDocument& document, const ImageLoader& loadImage) {
    const std::vector<QString> asked = document.takePicturesAsked();
    if (!loadImage)
        return;
    for (const QString& source : asked)
        loadImage(source);
}

} // namespace

void layOutPage(HtmlDocument& document, QtSurface& surface, int viewportWidth, int viewportHeight,
                const ImageLoader& loadImage) {
    surface.resize(viewportWidth, viewportHeight);
    if (document.elements().empty()) {
        surface.clear();
        return;
    }
    // A page as wide as the viewport is laid out alike on the grown surface,
    // so one pass that also draws gives what the two passes give.
    if (!needsTwoPasses(document)) {
        document.layout(surface, LayoutPass::MeasuringAndDrawing, viewportWidth, viewportHeight,
                        loadImage);
        if (document.contentWidth() <= viewportWidth &&
            surface.growCleared(viewportWidth,
                                std::max(viewportHeight, document.contentHeight()))) {
            askForPicturesAgain(document, loadImage);
            return;
        }
        document.takePicturesAsked(); // the drawing pass below asks again
    } else {
        document.layout(surface, LayoutPass::Measuring, viewportWidth, viewportHeight, loadImage);
    }
    // Every scroll position needs a drawn page behind it.
    surface.resize(std::max(viewportWidth, document.contentWidth()),
                   std::max(viewportHeight, document.contentHeight()));
    document.layout(surface, LayoutPass::Drawing, viewportWidth, viewportHeight, loadImage);
}

} // namespace kelvorn::html
