// SPDX-License-Identifier: GPL-3.0-or-later
// Images, the 3-D frame of tables, cells and images, and the tiled
// background picture.
#include "htmllabel/htmllayout.h"
#include "htmllabel/pixels.h"

namespace kelvorn::html {

namespace {
// Rounds through roundedPixels: to the nearest whole pixel, halves to even, NaN to 0 and anything
// beyond one billion held at plus or minus one billion.
int rounded(double v) {
    return roundedPixels(v);
}
} // namespace

// Places one image at the current pen: it adds the horizontal spacing, draws the frame and then
// the picture, moves m_x past the right edge and raises the line height to fit.
void HtmlLayout::image(HTMLElement& e) {
    BoxAttributes& box = e.editBox();
    const QImage picture = loadImage(box.Src);
    // Starts a new line only after the top padding, outside tables, and when no line break already
    // came; the element's Top then follows the new line.
    if (m_y > m_settings.DefaultPadding && !m_inTable && !m_lineBroken) {
        newLine();
        e.Top = m_y;
    }
    // A picture that does not load keeps its box: 24 by 24 pixels unless sizes were given, with a
    // one-pixel frame so the empty place still shows.
    if (picture.isNull()) {
        if (box.ImageWidth == 0)
            box.ImageWidth = 24;
        if (box.ImageHeight == 0)
            box.ImageHeight = 24;
        box.Border = 1;
    } else {
        if (box.ImageWidth == 0)
            box.ImageWidth = picture.width();
        if (box.ImageHeight == 0)
            box.ImageHeight = picture.height();
    }
    if (m_centred || e.AlignCenter) {
        e.AlignCenter = true;
        // For example, margin 10, limit 410 and width 100 give (410 - 10 - 100) / 2 + 10 = 160; an
        // image wider than the space stays at the margin.
        m_x = qMax(m_leftMargin, (m_rightLimit - m_leftMargin - box.ImageWidth) / 2 + m_leftMargin);
    }
    m_x += box.HSpace;
    if (box.Border > 0 && drawing())
        drawFrame3D(true, m_x, m_y + box.VSpace, m_x + box.ImageWidth + box.Border,
                    m_y + box.VSpace + box.ImageHeight + box.Border);
    m_x += box.Border;
    if (!picture.isNull() && drawing())
        m_surface.drawPicture(picture, m_x, m_y + box.VSpace, box.ImageWidth, box.ImageHeight);
    m_x += box.ImageWidth + box.Border + box.HSpace;
    // For example, a 24-pixel placeholder with border 1 and VSpace 0 needs 24 + 2 + 0 = 26.
    const int needed = box.ImageHeight + 2 * box.Border + 2 * box.VSpace;
    if (m_lineHeight < needed)
        m_lineHeight = needed;
    m_linkRightX = m_x;
    // Only the measuring pass widens the content, and only when the page can scroll.
    if (measuring() && m_settings.EnableScroll)
        m_doc.m_contentWidth = qMax(m_doc.m_contentWidth, m_x + m_settings.DefaultPadding);
}

// A sunken frame has the dark colour on top and left and the light one on bottom and right; on a
// white background the light edge uses ButtonFace so it stays visible.
void HtmlLayout::drawFrame3D(bool sunken, int x1, int y1, int x2, int y2) {
    const Colour white = rgbColour(255, 255, 255);
    const Colour light = m_surface.backColour() == white ? m_settings.ButtonFace : white;
    const Colour dark = m_settings.ButtonShadow;
    const Colour topLeft = sunken ? dark : light;
    const Colour bottomRight = sunken ? light : dark;
    const Colour saved = m_surface.foreColour();
    m_surface.setForeColour(topLeft);
    m_surface.line(x1, y1, x2, y1);
    m_surface.line(x1, y1, x1, y2);
    m_surface.setForeColour(bottomRight);
    m_surface.line(x2, y1, x2, y2);
    // line() leaves out its end point, so the bottom edge runs to x2 + 1 to fill the corner pixel
    // (x2, y2) that the right edge skips.
    m_surface.line(x1, y2, x2 + 1, y2);
    m_surface.setForeColour(saved);
}

void HtmlLayout::tileBackground() {
    const QImage picture = loadImage(m_doc.m_backgroundSource);
    if (picture.isNull() || picture.width() <= 0 || picture.height() <= 0 || !drawing())
        return;
    const int w = picture.width();
    const int h = picture.height();
    // For example, a 500 by 800 surface and a 64-pixel tile give rows = round(8.8125) = 9 and
    // columns = round(12.5) = 12; the loops run from 0 through these, giving 10 rows and 13
    // columns.
    const int rows = rounded(double(m_surface.innerHeight()) / h + 1);
    const int columns = rounded(double(m_surface.innerWidth()) / w);
    // A tiny picture under a page grown huge would take millions of tiles:
    // the rows beyond a quarter million tiles stay plain.
    constexpr long long kMaxTiles = 250000;
    // With 12 columns, 13 tiles make a row, so at most 250000 / 13 = 19230 rows are drawn.
    const long long rowLimit = kMaxTiles / (columns + 1LL);
    for (int i = 0; i <= rows && i < rowLimit; ++i) {
        for (int j = 0; j <= columns; ++j)
            m_surface.drawPicture(picture, w * j, h * i, w, h);
    }
}

} // namespace kelvorn::html
