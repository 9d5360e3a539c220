// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer entry: any bytes as a page, parsed and laid out in both passes.
#include "htmllabel/fixedmetricsurface.h"
#include "htmllabel/htmldocument.h"

#include <cstddef>
#include <cstdint>

using namespace kelvorn::html;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Invalid UTF-8 turns into replacement characters, so every byte sequence becomes some string.
    const QString html = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    HtmlDocument doc;
    doc.settings().EnableAnchors = true;
    doc.settings().EnableScroll = true;
    doc.settings().DefaultSpacing = 2;
    FixedMetricSurface surface(320, 200);
    doc.setDocumentHTML(html);
    // Sources starting with 'g' get a 10 x 10 picture and all others a null image, so both the
    // picture path and the missing-picture path run.
    const ImageLoader loader = [](const QString& source) {
        return source.startsWith(QLatin1Char('g')) ? QImage(10, 10, QImage::Format_RGB32)
                                                   : QImage();
    };
    doc.layout(surface, LayoutPass::Measuring, 320, 200, loader);
    // As in the label, the surface grows to the measured content, never below 320 x 200, before
    // the drawing pass.
    surface.resize(qMax(320, doc.contentWidth()), qMax(200, doc.contentHeight()));
    doc.layout(surface, LayoutPass::Drawing, 320, 200, loader);
    (void)doc.documentTitle();
    return 0;
}
