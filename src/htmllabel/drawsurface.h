// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "htmllabel/htmlelement.h"

#include <QImage>
#include <QString>

namespace kelvorn::html {

// What layout needs from a drawing surface. Positions are pixels from the
// surface's top left corner; font sizes are points.
class DrawSurface {
public:
    virtual void clear() = 0;
    virtual void setBackColour(Colour c) = 0;
    virtual Colour backColour() const = 0;
    virtual int innerWidth() const = 0;
    virtual int innerHeight() const = 0;

    virtual void setFontName(const QString& name) = 0;
    virtual QString fontName() const = 0;
    virtual void setFontSize(double points) = 0;
    virtual double fontSize() const = 0;
    virtual void setBold(bool on) = 0;
    virtual bool bold() const = 0;
    virtual void setItalic(bool on) = 0;
    virtual bool italic() const = 0;
    virtual void setUnderline(bool on) = 0;
    virtual bool underline() const = 0;
    virtual void setForeColour(Colour c) = 0;
    virtual Colour foreColour() const = 0;

    virtual double textWidth(QStringView text) const = 0;
    virtual double textHeight(QStringView text) const = 0;

    virtual void setCurrentX(double x) = 0;
    virtual void setCurrentY(double y) = 0;
    virtual double currentX() const = 0;
    virtual double currentY() const = 0;

    // Draws at the current position, transparent background, fore colour,
    // current font; moves current x to the end of the text.
    virtual void print(QStringView text) = 0;
    // One-pixel line in the fore colour, the end point excluded.
    virtual void line(int x1, int y1, int x2, int y2) = 0;
    // Both corners included.
    virtual void filledBox(int x1, int y1, int x2, int y2, Colour c) = 0;
    virtual void drawPicture(const QImage& picture, int x, int y, int width, int height) = 0;

protected:
    ~DrawSurface() = default;
};

} // namespace kelvorn::html
