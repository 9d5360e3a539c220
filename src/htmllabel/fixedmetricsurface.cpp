// SPDX-License-Identifier: GPL-3.0-or-later
#include "htmllabel/fixedmetricsurface.h"

#include "htmllabel/pixels.h"

#include <cmath>

namespace kelvorn::html {

// Drops every record and puts the pen back at 0,0, but keeps the font, the colours and the size.
// clearCount lets a test see how often layout cleared the surface.
void FixedMetricSurface::clear() {
    m_texts.clear();
    m_lines.clear();
    m_boxes.clear();
    m_pictures.clear();
    m_x = 0;
    m_y = 0;
    ++m_clearCount;
}

double FixedMetricSurface::textWidth(QStringView text) const {
    // At 10 points each character is round(8) = 8 pixels, so "abc" is 24. At 11 points each is
    // round(8.8) = 9.
    return double(text.size()) * std::nearbyint(0.8 * m_fontSize);
}

double FixedMetricSurface::textHeight(QStringView) const {
    // The text is ignored: at 10 points any text is 16 pixels high.
    return std::nearbyint(1.6 * m_fontSize);
}

void FixedMetricSurface::print(QStringView text) {
    if (m_recording == Recording::All)
        m_texts.push_back({text.toString(), roundedPixels(m_x), roundedPixels(m_y), m_fontSize,
                           m_bold, m_italic, m_underline, m_foreColour});
    // The pen advances even when nothing is recorded, so layout sees the same positions in both
    // recording modes.
    m_x += textWidth(text);
}

void FixedMetricSurface::line(int x1, int y1, int x2, int y2) {
    if (m_recording == Recording::All)
        m_lines.push_back({x1, y1, x2, y2, m_foreColour});
}

void FixedMetricSurface::filledBox(int x1, int y1, int x2, int y2, Colour c) {
    if (m_recording == Recording::All)
        m_boxes.push_back({x1, y1, x2, y2, c});
}

void FixedMetricSurface::drawPicture(const QImage& picture, int x, int y, int width, int height) {
    // Only the picture's natural size is kept, not its pixels.
    if (m_recording == Recording::All)
        m_pictures.push_back({x, y, width, height, picture.size()});
}

} // namespace kelvorn::html
