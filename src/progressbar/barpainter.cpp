// SPDX-License-Identifier: GPL-3.0-or-later
#include "progressbar/barpainter.h"

#include <algorithm>

namespace kelvorn::progress {

namespace {

// One drawing on a surface: the steps below paint single pixels and one-pixel lines
// in computed colours, clipped to the surface.
class Canvas final {
public:
    Canvas(QImage& surface, const BarLook& look) : m_surface(surface), m_look(look) {}

    int width() const { return m_surface.width(); }
    int height() const { return m_surface.height(); }

    void pixel(int x, int y, Colour c) {
        if (x >= 0 && y >= 0 && x < width() && y < height())
            m_surface.setPixel(x, y, qRgb(redOf(c), greenOf(c), blueOf(c)));
    }

    // A horizontal line from x1 towards x2, x2 itself left out.
    void line(int x1, int x2, int y, Colour c) {
        const int step = x1 < x2 ? 1 : -1;
        for (int x = x1; x != x2; x += step)
            pixel(x, y, c);
    }

    // The one-pixel column ending at x (column x - 1), `band` rows high and centred;
    // each row darkened by the tube profile unless flat.
    void edgeColumn(int x, Colour c, double band, bool highlight, bool flat) {
        const RowSpan rows = edgeRows(height(), band);
        for (int y = rows.top; y <= rows.bottom; ++y) {
            int amount = 0;
            if (!flat && !m_look.flat)
                amount = profileAmount(y, height(), highlight ? kTrackCentre : kBarCentre);
            pixel(x - 1, y, darkenColor(c, amount));
        }
    }

    // Shorthands for the three column kinds.
    void flatColumn(int x, Colour c, double band) { edgeColumn(x, c, band, false, true); }
    void litColumn(int x, Colour c, double band) { edgeColumn(x, c, band, true, false); }
    void shadedColumn(int x, Colour c, double band) { edgeColumn(x, c, band, false, false); }

private:
    QImage& m_surface;
    const BarLook& m_look;
};

} // namespace

void drawTrack(QImage& surface, const BarLook& look) {
    if (look.flat) {
        surface.fill(qRgb(220, 220, 220));
        return;
    }
    Canvas canvas(surface, look);
    const int w = canvas.width();
    const int h = canvas.height();
    for (int y = 0; y <= h; ++y)
        canvas.line(0, w, y, darkenColor(kGrey220, profileAmount(y, h, kTrackCentre)));

    // End caps need a real background colour to fade into.
    if (!look.backgroundIsPlain || look.background > kLastPlainColour)
        return;
    const Colour bg = look.background;
    const Colour rim = blendColor(kGrey220, bg, 0.8);
    // Right end: rounded.
    canvas.flatColumn(w, bg, h);
    canvas.litColumn(w, rim, h * 2.0 / 3);
    canvas.litColumn(w, kGrey220, h / 2.0);
    // Left end: hollow.
    canvas.flatColumn(1, bg, h);
    canvas.litColumn(2, kGrey220, h);
    canvas.litColumn(2, rim, h * 2.0 / 3);
    canvas.flatColumn(2, bg, h / 2.0);
}

bool drawBar(QImage& surface, const BarLook& look, Fraction fraction, double shade) {
    Canvas canvas(surface, look);
    const int w = canvas.width();
    const int h = canvas.height();
    const BarExtent extent = barExtent(w, fraction, look.shape);
    const Colour c = blendColor(look.colour, kGrey220, shade);

    for (int y = 0; y <= h; ++y) {
        const Colour row = look.flat ? c : darkenColor(c, profileAmount(y, h, kBarCentre));
        canvas.line(extent.left, extent.right, y, row);
    }
    const bool atLeft = extent.left < 1;
    if (look.flat || (fraction.isZero() && !look.shape.slider))
        return atLeft;

    // Right cap: a dark rim, then a lit column fading into the track.
    const int xr = std::min(extent.right, w - 1);
    const Colour deep = darkenColor(c, 80);
    canvas.shadedColumn(xr, darkenColor(c, 70), h);
    canvas.litColumn(xr + 1, kGrey220, h);
    canvas.shadedColumn(xr + 1, blendColor(deep, kGrey220, 0.6), h * 2.0 / 3);
    canvas.shadedColumn(xr + 1, deep, h / 2.0);
    canvas.shadedColumn(xr - 1, darkenColor(c, 60), h / 2.0);

    // Left cap: a thumb inside the track is edged with the track's grey, a bar at the
    // left edge fades into the background.
    const int xl = atLeft ? 1 : extent.left;
    if (xl > 1 && look.shape.slider) {
        if (look.backgroundIsPlain && look.background <= kLastPlainColour) {
            canvas.litColumn(xl, kGrey220, h);
            canvas.shadedColumn(xl, blendColor(c, kGrey220, 0.5), h * 2.0 / 3);
        }
    } else {
        canvas.flatColumn(xl, look.background, h);
        canvas.shadedColumn(xl, blendColor(c, look.background, 0.5), h * 2.0 / 3);
    }
    canvas.shadedColumn(xl, c, h / 2.0);
    return atLeft;
}

bool drawControl(QImage& surface, const BarLook& look, Fraction fraction, double shade) {
    drawTrack(surface, look);
    return drawBar(surface, look, fraction, shade);
}

} // namespace kelvorn::progress
