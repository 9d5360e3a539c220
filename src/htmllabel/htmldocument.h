// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "htmllabel/drawsurface.h"
#include "htmllabel/htmlelement.h"

#include <QImage>
#include <QString>

#include <functional>
#include <utility>
#include <vector>

namespace kelvorn::html {

// The label's properties that parsing and layout read.
struct LabelSettings {
    Colour BackColor = rgbColour(240, 240, 240); // button face until the host sets it
    bool EnableAnchors = false;
    bool EnableScroll = false;
    bool UnderlineLinks = true;
    QString DefaultFontName = QStringLiteral("Arial");
    double DefaultFontSize = 10;
    int DefaultPadding = 4;
    int DefaultSpacing = 4;
    // System colours used by the 3-D frames.
    Colour ButtonFace = rgbColour(240, 240, 240);
    Colour ButtonShadow = rgbColour(160, 160, 160);
};

// MeasuringAndDrawing does both at once; it gives the two passes' result only
// for a page without tables or background picture whose content is no wider
// than the viewport (layOutPage checks this).
enum class LayoutPass { Measuring, Drawing, MeasuringAndDrawing };

// Answers LoadImage: a null image means the host has no picture for the source.
using ImageLoader = std::function<QImage(const QString& source)>;

// The parsed page and its layout results, without any widget.
class HtmlDocument final {
public:
    LabelSettings& settings() { return m_settings; }
    const LabelSettings& settings() const { return m_settings; }

    // The assignment of DocumentHTML without the two yields, the font reset
    // and the refresh, which belong to the widget. Needs no surface.
    void setDocumentHTML(const QString& html);
    // The default font in the document's text colour, no styles.
    void resetFont(DrawSurface& surface) const;
    // The stored, normalised text.
    QString documentHTML() const { return m_text; }
    QString documentTitle() const;

    const std::vector<HTMLElement>& elements() const { return m_elements; }
    std::vector<HTMLElement>& elements() { return m_elements; }
    // Indexes of the A elements, in document order (empty without EnableAnchors).
    const std::vector<int>& links() const { return m_links; }
    // Whether the page holds a TABLE (found while parsing).
    bool hasTable() const { return m_hasTable; }

    Colour backgroundColour() const { return m_backgroundColour; }
    void setBackgroundColour(Colour c) { m_backgroundColour = c; }
    Colour textColour() const { return m_textColour; }
    Colour linkColour() const { return m_linkColour; }
    QString backgroundSource() const { return m_backgroundSource; }

    // One layout pass over the surface. viewportWidth/Height are the inner
    // size of the viewport; the pass updates the content size. Lists or
    // tables nested deeper than 16, or more than 17 columns or cells in a
    // row, end the pass at that element; what was laid out before stays.
    void layout(DrawSurface& surface, LayoutPass pass, int viewportWidth, int viewportHeight,
                const ImageLoader& loadImage);
    int contentWidth() const { return m_contentWidth; }
    int contentHeight() const { return m_contentHeight; }
    // The picture sources the last MeasuringAndDrawing pass asked for, in
    // order; taking them empties the list.
    std::vector<QString> takePicturesAsked() { return std::exchange(m_picturesAsked, {}); }

private:
    friend class HtmlParser;
    friend class HtmlLayout;

    LabelSettings m_settings;
    QString m_text;
    std::vector<HTMLElement> m_elements;
    std::vector<int> m_links;
    bool m_hasTable = false;
    Colour m_backgroundColour = rgbColour(240, 240, 240);
    Colour m_textColour = 0;
    Colour m_linkColour = rgbColour(0, 0, 255);
    QString m_backgroundSource;
    int m_contentWidth = 0;
    int m_contentHeight = 0;
    std::vector<QString> m_picturesAsked;
};

} // namespace kelvorn::html
