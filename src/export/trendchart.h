// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/guildtrend.h"
#include "core/language.h"

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>

// The trend chart ("Entwicklung") as a list of plain shapes, laid out once
// and drawn twice: as inline SVG in the exported page and with QPainter in
// the window. Active players and active characters are lines with a dot per
// day; joined and left per day are small bars in a band below (joined up,
// left down). A day whose count is unknown breaks the line: a gap.
namespace kelvorn::exporter {

enum class ChartColor { Axis, Grid, Text, Players, Characters, Joined, Left };

// "#rrggbb" of a colour.
QString ChartColorName(ChartColor color);

struct ChartShape {
    enum Kind { Line, Polyline, Dot, Bar, Text } kind = Line;
    ChartColor color = ChartColor::Axis;
    QList<QPointF> points; // Line: two; Polyline: two or more; Dot: its centre; Text: its anchor
    QRectF rect;           // Bar
    QString text;          // Text (plain, unescaped); Dot and Bar: a tooltip
    enum Anchor { Start, Middle, End } anchor = Start; // Text
    // Dot and Bar: the series ("spieler", "chars", "neu", "weg"), the day
    // (ISO 8601) and the value, for readers of the SVG.
    QString series, day;
    qint64 value = 0;
};

struct ChartLayout {
    QString title; // the chart's name, for the SVG's title
    double width = 0, height = 0;
    double fontSize = 11;
    QList<ChartShape> shapes;
};

// Lays out the chart of those days at that width (pixels or SVG units); the
// height follows from the width. Captions, dates and numbers in `language`.
ChartLayout LayOutTrendChart(const QList<core::TrendDay>& days, double width,
                             core::Language language = core::Language::German);

// The chart as an inline SVG element that scales with the page width
// (viewBox, width 100%); every text escaped.
QString TrendChartSvg(const ChartLayout& layout);

} // namespace kelvorn::exporter
