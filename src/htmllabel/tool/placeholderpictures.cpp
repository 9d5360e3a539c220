// SPDX-License-Identifier: GPL-3.0-or-later
#include "htmllabel/tool/placeholderpictures.h"

#include <QColor>

namespace kelvorn::html::tool {

namespace {

// Makes a square RGB32 image of one colour.
QImage blank(int size, QRgb fill) {
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(fill);
    return image;
}

// Draws a one-pixel border, using the width for both sides, so it expects a square image.
void frame(QImage& image, QRgb colour) {
    const int last = image.width() - 1;
    for (int i = 0; i <= last; ++i) {
        image.setPixel(i, 0, colour);
        image.setPixel(i, last, colour);
        image.setPixel(0, i, colour);
        image.setPixel(last, i, colour);
    }
}

// darker(160) gives the frame the fill's brightness divided by 1.6.
QImage lamp(QRgb colour) {
    QImage image = blank(10, colour);
    frame(image, QColor(colour).darker(160).rgb());
    return image;
}

// A white box with a grey frame; the tick is drawn only when ticked is true.
QImage checkBox(bool ticked) {
    QImage image = blank(12, qRgb(255, 255, 255));
    frame(image, qRgb(128, 128, 128));
    if (ticked) {
        // A tick from (3, 6) down to (5, 8) and up to (9, 4).
        for (int i = 0; i <= 2; ++i)
            image.setPixel(3 + i, 6 + i, qRgb(0, 0, 0));
        for (int i = 0; i <= 4; ++i)
            image.setPixel(5 + i, 8 - i, qRgb(0, 0, 0));
    }
    return image;
}

// Two red diagonals run from (1, 1) to (10, 10) and from (10, 1) to (1, 10), with no frame.
QImage cross() {
    QImage image = blank(12, qRgb(255, 255, 255));
    for (int i = 1; i <= 10; ++i) {
        image.setPixel(i, i, qRgb(220, 0, 0));
        image.setPixel(11 - i, i, qRgb(220, 0, 0));
    }
    return image;
}

} // namespace

// Names are matched exactly and case-sensitively; anything else returns a null image, which
// callers can test with isNull.
QImage placeholderPicture(const QString& source) {
    if (source == QLatin1String("green"))
        return lamp(qRgb(0, 192, 0));
    if (source == QLatin1String("yellow"))
        return lamp(qRgb(240, 220, 0));
    if (source == QLatin1String("orange"))
        return lamp(qRgb(255, 140, 0));
    if (source == QLatin1String("red"))
        return lamp(qRgb(220, 0, 0));
    if (source == QLatin1String("grey"))
        return lamp(qRgb(150, 150, 150));
    if (source == QLatin1String("0"))
        return checkBox(false);
    if (source == QLatin1String("1"))
        return checkBox(true);
    if (source == QLatin1String("x.bmp"))
        return cross();
    return {};
}

} // namespace kelvorn::html::tool
