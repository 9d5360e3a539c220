// SPDX-License-Identifier: GPL-3.0-or-later
#include "htmllabel/htmldocument.h"

#include "htmllabel/htmllayout.h"
#include "htmllabel/htmlparser.h"

namespace kelvorn::html {

// Each assignment uses a fresh parser bound to this document, so no parser state carries over from
// one call to the next.
void HtmlDocument::setDocumentHTML(const QString& html) {
    HtmlParser parser(*this);
    parser.assign(html);
}

void HtmlDocument::resetFont(DrawSurface& surface) const {
    surface.setFontName(m_settings.DefaultFontName);
    surface.setFontSize(m_settings.DefaultFontSize);
    surface.setForeColour(m_textColour);
    surface.setBold(false);
    surface.setItalic(false);
    surface.setUnderline(false);
}

QString HtmlDocument::documentTitle() const {
    const int count = int(m_elements.size());
    // Stops one short of the end so that i + 1 is always a valid index. The title is the decoded
    // text of the element right after the first TITLE tag. With no TITLE, or one that is the last
    // element, the result is "Unknown".
    for (int i = 0; i + 1 < count; ++i) {
        if (m_elements[size_t(i)].TagType == TagKind::Title)
            return HtmlParser::decodeText(m_elements[size_t(i + 1)].Text.view());
    }
    return QStringLiteral("Unknown");
}

void HtmlDocument::layout(DrawSurface& surface, LayoutPass pass, int viewportWidth,
                          int viewportHeight, const ImageLoader& loadImage) {
    // Each call builds a new layout object over the document and surface for just this one pass.
    HtmlLayout layout(*this, surface, pass, viewportWidth, viewportHeight, loadImage);
    layout.run();
}

} // namespace kelvorn::html
