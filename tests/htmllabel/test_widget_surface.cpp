// SPDX-License-Identifier: GPL-3.0-or-later
// The Qt drawing surface: what its operations paint, and rendering a window of it.
#include "htmllabel/qtsurface.h"

#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

#include <cmath>

namespace kelvorn::html::test {
namespace {

const Colour Red = rgbColour(255, 0, 0);
const Colour White = rgbColour(255, 255, 255);

// Reads one pixel of an image as a QColor for comparison.
QColor at(const QImage& image, int x, int y) { return QColor(image.pixel(x, y)); }

TEST(QtSurfaceDrawing, boxesIncludeBothCornersLinesLeaveOutTheirEnd) {
    QtSurface surface(QtSurface::Metrics::Fixed);
    surface.resize(20, 20);
    surface.setBackColour(White);
    surface.clear();
    // filledBox takes two corners and fills both of them: x 2 to 4 and y 3 to 5.
    surface.filledBox(2, 3, 4, 5, Red);
    surface.setForeColour(rgbColour(0, 0, 255));
    // A line stops before its end point: x 0 to 4 on row 10, and rows 0 to 3 in column 10 for the
    // vertical line.
    surface.line(0, 10, 5, 10);
    surface.line(10, 0, 10, 4);
    const QImage image = surface.toImage();
    ASSERT_EQ(image.size(), QSize(20, 20));
    EXPECT_EQ(at(image, 2, 3), QColor(255, 0, 0));
    EXPECT_EQ(at(image, 4, 5), QColor(255, 0, 0));
    EXPECT_EQ(at(image, 5, 5), QColor(255, 255, 255));
    EXPECT_EQ(at(image, 1, 3), QColor(255, 255, 255));
    EXPECT_EQ(at(image, 0, 10), QColor(0, 0, 255));
    EXPECT_EQ(at(image, 4, 10), QColor(0, 0, 255));
    EXPECT_EQ(at(image, 5, 10), QColor(255, 255, 255));
    EXPECT_EQ(at(image, 10, 3), QColor(0, 0, 255));
    EXPECT_EQ(at(image, 10, 4), QColor(255, 255, 255));
}

TEST(QtSurfaceDrawing, renderCopiesTheWindowAtItsOffset) {
    QtSurface surface(QtSurface::Metrics::Fixed);
    // A 50000 px tall surface, so the box at y 40000 tests offsets beyond 16 bits.
    surface.resize(200, 50000);
    surface.setBackColour(White);
    surface.clear();
    surface.filledBox(100, 40000, 109, 40009, Red);
    QImage view = QtSurface::makeImage(20, 20);
    // Offset (95, 39995) maps the box's 100 to 109 onto view pixels 5 to 14 on both axes.
    surface.render(view, QPoint(95, 39995));
    EXPECT_EQ(at(view, 5, 5), QColor(255, 0, 0));
    EXPECT_EQ(at(view, 14, 14), QColor(255, 0, 0));
    EXPECT_EQ(at(view, 15, 15), QColor(255, 255, 255));
    EXPECT_EQ(at(view, 4, 4), QColor(255, 255, 255));
    // Beyond the surface the background colour shows.
    surface.render(view, QPoint(190, 49990));
    EXPECT_EQ(at(view, 15, 15), QColor(255, 255, 255));
}

TEST(QtSurfaceDrawing, clearDropsWhatWasDrawnAndPrintMovesOn) {
    QtSurface surface(QtSurface::Metrics::Fixed);
    surface.resize(100, 100);
    surface.clear();
    // Fixed metrics give 8 px per character at the default size, so printing three characters
    // moves currentX by 24 and leaves currentY unchanged.
    surface.setCurrentX(4);
    surface.setCurrentY(4);
    surface.print(QStringLiteral("abc"));
    EXPECT_DOUBLE_EQ(surface.currentX(), 4 + 3 * 8);
    EXPECT_DOUBLE_EQ(surface.currentY(), 4);
    // The count is 1 after clear, and print adds one; a second clear goes back to 1, dropping the
    // text.
    EXPECT_EQ(surface.itemCount(), 2);
    surface.clear();
    EXPECT_EQ(surface.itemCount(), 1);
}

TEST(QtSurfaceMetrics, fixedMetricsFollowTheFontSize) {
    QtSurface surface(QtSurface::Metrics::Fixed);
    surface.setFontSize(10);
    // Size 10 gives 8 px per character and 16 px height; size 14 gives 11 px and 22 px.
    EXPECT_DOUBLE_EQ(surface.textWidth(QStringLiteral("Name")), 32);
    EXPECT_DOUBLE_EQ(surface.textHeight(QStringLiteral("X")), 16);
    surface.setFontSize(14);
    EXPECT_DOUBLE_EQ(surface.textWidth(QStringLiteral("Name")), 4 * 11);
    EXPECT_DOUBLE_EQ(surface.textHeight(QStringLiteral("X")), 22);
}

TEST(QtSurfaceMetrics, fontMetricsAreWholePixelHeightsGrowingWithTheSize) {
    // Default construction measures with real fonts, so only whole pixels, bounds and ratios are
    // checked, not exact sizes.
    QtSurface surface;
    surface.setFontName(QStringLiteral("Arial"));
    surface.setFontSize(10);
    const double small = surface.textHeight(QStringLiteral("X"));
    const double narrow = surface.textWidth(QStringLiteral("Mitglieder"));
    surface.setFontSize(20);
    const double large = surface.textHeight(QStringLiteral("X"));
    EXPECT_EQ(small, std::floor(small));
    // Doubling the size must grow height by more than 1.7 times and width by more than 1.8 times.
    EXPECT_GT(large, small * 1.7);
    EXPECT_GT(surface.textWidth(QStringLiteral("Mitglieder")), narrow * 1.8);
    surface.setBold(true);
    // Bold at size 20 is compared with the regular size-10 width, so it only has to stay at least
    // that wide.
    EXPECT_GT(surface.textWidth(QStringLiteral("Mitglieder")), narrow * 1.8);
    // Points at 96 dots per inch: 10 points are 13 to 14 pixels of em, a
    // line of text somewhat more.
    EXPECT_GE(small, 13);
    EXPECT_LE(small, 18);
}

} // namespace
} // namespace kelvorn::html::test
