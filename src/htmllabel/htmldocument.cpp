#include "htmllabel/htmldocument.h"

#include "htmllabel/htmllayout.h"
#include "htmllabel/htmlparser.h"

namespace kelvorn::html {

void HtmlDocument::setDocumentHTML(const QString& html, DrawSurface& surface) {
    HtmlParser parser(*this);
    parser.assign(html, surface);
}

QString HtmlDocument::documentTitle() const {
    const int count = int(m_elements.size());
    for (int i = 0; i + 1 < count; ++i) {
        if (m_elements[size_t(i)].TagType == 4)
            return HtmlParser::decodeText(m_elements[size_t(i + 1)].Text);
    }
    return QStringLiteral("Unknown");
}

void HtmlDocument::layout(DrawSurface& surface, LayoutPass pass, int viewportWidth,
                          int viewportHeight, const ImageLoader& loadImage) {
    HtmlLayout layout(*this, surface, pass, viewportWidth, viewportHeight, loadImage);
    layout.run();
}

} // namespace kelvorn::html
