// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/trendpicture.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPolygonF>

#include <cmath>

namespace kelvorn::windows {
using exporter::ChartShape;

// Renders a ChartLayout into an RGB picture by walking its shapes in order and drawing each with
// QPainter, so a later shape paints over an earlier one. The picture is the layout's width and
// height rounded up, e.g. 720.2 × 534 gives 721 × 534, and it is filled white first because a
// freshly made QImage holds undefined pixels. One Arial font at the layout's pixel size serves
// every text, and its metrics place each text by its anchor.
QImage DrawTrendChart(const exporter::ChartLayout& layout) {
    QImage image(int(std::ceil(layout.width)), int(std::ceil(layout.height)),
                 QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QFont font(QStringLiteral("Arial"));
    // setPixelSize takes an int, so a fractional fontSize is cut down, e.g. 11.6 becomes 11.
    font.setPixelSize(int(layout.fontSize));
    painter.setFont(font);
    const QFontMetricsF metrics(font);
    for (const ChartShape& s : layout.shapes) {
        const QColor color(exporter::ChartColorName(s.color));
        switch (s.kind) {
        case ChartShape::Line:
            painter.setPen(QPen(color, 1));
            // Line reads points[0] and points[1], and Dot and Text read points[0]; each such shape
            // must carry that many points.
            painter.drawLine(s.points[0], s.points[1]);
            break;
        case ChartShape::Polyline:
            painter.setPen(QPen(color, 2));
            painter.drawPolyline(QPolygonF(s.points));
            break;
        case ChartShape::Dot:
            painter.setPen(Qt::NoPen);
            painter.setBrush(color);
            // A dot is a filled circle of radius 2.5 around its point, 5 pixels across, with no
            // outline.
            painter.drawEllipse(s.points[0], 2.5, 2.5);
            break;
        case ChartShape::Bar:
            painter.setPen(Qt::NoPen);
            painter.setBrush(color);
            painter.drawRect(s.rect);
            break;
        case ChartShape::Text: {
            painter.setPen(color);
            const double width = metrics.horizontalAdvance(s.text);
            // Text is drawn with its baseline at points[0].y(), and the anchor moves x left: a
            // 40-pixel-wide text at x 100 starts at 80 for Middle, at 60 for End and at 100 for
            // any other anchor.
            double x = s.points[0].x();
            if (s.anchor == ChartShape::Middle)
                x -= width / 2;
            else if (s.anchor == ChartShape::End)
                x -= width;
            painter.drawText(QPointF(x, s.points[0].y()), s.text);
            break;
        }
        }
    }
    return image;
}

} // namespace kelvorn::windows
