// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/picturestore.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <array>

namespace kelvorn::windows {
namespace {

QImage blankImage(int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// A sunken box: grey frame, white face with a faint shade at the top left.
QImage checkBox(bool ticked) {
    QImage image = blankImage(12);
    QPainter p(&image);
    p.fillRect(0, 0, 12, 12, QColor(128, 128, 128));
    p.fillRect(1, 1, 11, 11, QColor(212, 208, 200));
    QLinearGradient face(2, 2, 10, 10);
    face.setColorAt(0, QColor(232, 232, 232));
    face.setColorAt(1, Qt::white);
    p.fillRect(1, 1, 10, 10, face);
    if (ticked) {
        p.setRenderHint(QPainter::Antialiasing);
        QPen pen(QColor(0, 150, 40), 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        p.setPen(pen);
        QPainterPath tick;
        tick.moveTo(3.0, 6.0);
        tick.lineTo(5.0, 8.5);
        tick.lineTo(9.0, 3.0);
        p.drawPath(tick);
    }
    return image;
}

QImage redCross() {
    QImage image = blankImage(12);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(200, 0, 0), 2.4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(2.5, 2.5), QPointF(9.5, 9.5));
    p.drawLine(QPointF(9.5, 2.5), QPointF(2.5, 9.5));
    return image;
}

// A round lamp lit from the top left: a bright spot fading into the colour,
// darker towards the rim, with a thin dark outline.
QImage lamp(const QColor& colour) {
    QImage image = blankImage(10);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QRadialGradient light(QPointF(5.0, 5.0), 5.0, QPointF(3.5, 3.2));
    light.setColorAt(0.0, colour.lighter(170));
    light.setColorAt(0.55, colour);
    light.setColorAt(1.0, colour.darker(150));
    p.setBrush(light);
    p.setPen(QPen(colour.darker(220), 0.8));
    p.drawEllipse(QRectF(0.5, 0.5, 9.0, 9.0));
    return image;
}

const std::array<QImage, 8>& store() {
    static const std::array<QImage, 8> pictures = {
        checkBox(false),
        checkBox(true),
        redCross(),
        lamp(QColor(0, 190, 0)),
        lamp(QColor(240, 220, 0)),
        lamp(QColor(255, 140, 0)),
        lamp(QColor(220, 0, 0)),
        lamp(QColor(150, 150, 150)),
    };
    return pictures;
}

int lampIndex(const QString& source) {
    static const char* const names[] = {"green", "yellow", "orange", "red", "grey"};
    for (int i = 0; i < 5; ++i)
        if (source == QLatin1String(names[i]))
            return 3 + i;
    return -1;
}

} // namespace

QImage StorePicture(int index) {
    if (index < 0 || index >= int(store().size()))
        return {};
    return store()[index];
}

QImage MemberListPicture(const QString& source) {
    return StorePicture(lampIndex(source));
}

QImage InfoPanelPicture(const QString& source) {
    if (source == QLatin1String("x.bmp"))
        return StorePicture(2);
    return MemberListPicture(source);
}

QImage ExportOptionPicture(const QString& source) {
    // The source is the number of a store picture; the page asks for the
    // boxes "0" and "1" only.
    bool isNumber = false;
    const int index = source.trimmed().toInt(&isNumber);
    return isNumber ? StorePicture(index) : QImage();
}

} // namespace kelvorn::windows
