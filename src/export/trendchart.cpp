// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/trendchart.h"

#include "core/pagetext.h"
#include "core/vocabulary.h"
#include "export/pagelanguage.h"

#include <algorithm>
#include <iterator>

namespace kelvorn::exporter {
using namespace core;
namespace {

// One line series of the chart. key becomes the SVG class of its polyline and dots, and value
// names the TrendDay member read for each day.
struct Series {
    const char* key;
    ChartColor color;
    QVariant TrendDay::*value;
};
// ChartTexts::lines must list the captions in this same order, because the legend and the dot
// tooltips index both arrays with the same i.
const Series kLines[] = {
    {"spieler", ChartColor::Players, &TrendDay::activePlayers},
    {"chars", ChartColor::Characters, &TrendDay::activeChars},
};

// The chart's words in one language.
struct ChartTexts {
    const char* lines[2]; // captions of kLines
    // The English captions are longer, so each takes 12 font sizes of legend room instead of 10.
    double lineLegendStep; // legend room per line caption, in font sizes
    const char* joined;
    const char* left;
    const char* noData;
    const char* dayJoined; // after a day's number of joined characters
    const char* dayLeft;
    const char* title;
};
const ChartTexts kGermanChart = {{"Aktive Spieler", "Aktive Chars"}, 10, "Neu", "Gegangen",
                                 "Noch keine Daten", "neu", "gegangen", "Entwicklung der Gilde"};
const ChartTexts kEnglishChart = {{"Active players", "Active characters"}, 12, "Joined", "Left",
                                  "No data yet", "joined", "left", "Guild trend"};

const ChartTexts& chartTexts(Language language) {
    // Any language other than English gets the German words.
    return language == Language::English ? kEnglishChart : kGermanChart;
}

// Builds a text shape with one anchor point, the text itself and how the text lines up with that
// point.
ChartShape text(const QPointF& at, const QString& value, ChartShape::Anchor anchor,
                ChartColor color = ChartColor::Text) {
    ChartShape shape;
    shape.kind = ChartShape::Text;
    shape.color = color;
    shape.points = {at};
    shape.text = value;
    shape.anchor = anchor;
    return shape;
}

ChartShape line(const QPointF& a, const QPointF& b, ChartColor color) {
    ChartShape shape;
    shape.kind = ChartShape::Line;
    shape.color = color;
    shape.points = {a, b};
    return shape;
}


QString number(double value) {
    // Coordinates go into the SVG with one decimal and a '.' separator, because QString::number
    // ignores the locale. For example, 12.345 becomes "12.3".
    return QString::number(value, 'f', 1);
}

} // namespace

QString ChartColorName(ChartColor color) {
    // Gives the SVG colour of each chart role. The black fallback after the switch is reached only
    // for a value outside the enum.
    switch (color) {
    case ChartColor::Axis:
        return QStringLiteral("#555555");
    case ChartColor::Grid:
        return QStringLiteral("#dddddd");
    case ChartColor::Text:
        return QStringLiteral("#333333");
    case ChartColor::Players:
        return QStringLiteral("#1f5fa8");
    case ChartColor::Characters:
        return QStringLiteral("#d9822b");
    case ChartColor::Joined:
        return QStringLiteral("#3a9a3a");
    case ChartColor::Left:
        return QStringLiteral("#c0392b");
    }
    return QStringLiteral("#000000");
}

ChartLayout LayOutTrendChart(const QList<TrendDay>& days, double width, Language language) {
    const ChartTexts& words = chartTexts(language);
    const auto dayText = [language](const QDate& day) { return PageDayText(day, language); };
    const auto formatNumber = [language](qint64 n) { return PageNumber(n, language); };
    ChartLayout chart;
    chart.title = QString::fromUtf8(words.title);
    // The width is at least 200. The height is 60 % of the width, kept within 200 to 340: a width
    // of 500 gives 300, and a width of 800 gives 480, clamped to 340.
    chart.width = std::max(width, 200.0);
    chart.height = std::clamp(chart.width * 0.6, 200.0, 340.0);
    const double font = chart.fontSize;
    // The left margin leaves four font sizes for the value labels and the right margin one. Below
    // the lines' base sit the band for joined and left bars and then the day labels.
    const double left = font * 4, right = chart.width - font;
    const double top = font * 3;
    const double bandHeight = font * 3.5;
    const double bottom = chart.height - font * 2.5 - bandHeight; // the lines' base
    // With a font size of 10 and a height of 300, the band is 35 high, bottom is 300 - 25 - 35 =
    // 240 and bandMiddle is 240 + 8 + 17.5 = 265.5.
    const double bandMiddle = bottom + font * 0.8 + bandHeight / 2;

    // Legend
    double x = left;
    // The legend runs left to right along the top: line captions first, then the two bar boxes. x
    // carries the running position from one entry to the next.
    for (size_t i = 0; i < std::size(kLines); ++i) {
        chart.shapes << line({x, font}, {x + font * 1.5, font}, kLines[i].color);
        chart.shapes << text({x + font * 2, font * 1.35}, QString::fromUtf8(words.lines[i]),
                             ChartShape::Start);
        x += font * words.lineLegendStep;
    }
    const struct {
        const char* caption;
        ChartColor color;
    } bars[] = {{words.joined, ChartColor::Joined}, {words.left, ChartColor::Left}};
    for (const auto& b : bars) {
        ChartShape box;
        box.kind = ChartShape::Bar;
        box.color = b.color;
        box.rect = QRectF(x, font * 0.6, font * 0.8, font * 0.8);
        chart.shapes << box;
        chart.shapes << text({x + font * 1.2, font * 1.35}, QString::fromUtf8(b.caption),
                             ChartShape::Start);
        // Each bar caption gets a fixed 6.5 font sizes of room, whatever the language.
        x += font * 6.5;
    }

    // With no days, only the legend and a centred "no data" note are drawn. Without days there is
    // no date range or value scale for axes.
    if (days.isEmpty()) {
        chart.shapes << text({chart.width / 2, (top + bottom) / 2},
                             QString::fromUtf8(words.noData), ChartShape::Middle);
        return chart;
    }

    // Scales
    int largest = 0, largestBar = 0;
    // largest covers both line series, and largestBar covers joined and left together. An invalid
    // QVariant's toInt gives 0, so unknown days raise neither.
    for (const TrendDay& d : days) {
        for (const Series& s : kLines)
            largest = std::max(largest, (d.*s.value).toInt());
        largestBar = std::max({largestBar, d.joined.toInt(), d.left.toInt()});
    }
    // axis.top and axis.step come from TrendValueAxis. yOf maps 0 to bottom and axis.top to top.
    const TrendAxis axis = TrendValueAxis(largest);
    const QDate first = days.first().day, last = days.last().day;
    const qint64 span = first.daysTo(last);
    // A single day (span 0) sits at mid-width. Otherwise days map linearly from left to right:
    // with a span of 10, day 5 lands halfway.
    const auto xOf = [&](const QDate& day) {
        return span == 0 ? (left + right) / 2
                         : left + (right - left) * double(first.daysTo(day)) / double(span);
    };
    const auto yOf = [&](double value) { return bottom - (bottom - top) * value / axis.top; };

    // Value axis with its grid
    for (int v = 0; v <= axis.top; v += axis.step) {
        // Draws one grid line and one label per step from 0 up to axis.top. The zero line is drawn
        // in the axis colour.
        chart.shapes << line({left, yOf(v)}, {right, yOf(v)},
                             v == 0 ? ChartColor::Axis : ChartColor::Grid);
        chart.shapes << text({left - font * 0.4, yOf(v) + font * 0.35}, formatNumber(v),
                             ChartShape::End);
    }
    chart.shapes << line({left, top}, {left, bottom}, ChartColor::Axis);
    // Day axis: up to five dates, first and last among them
    const bool withYear = first.year() != last.year() || span > 60;
    // There is one label for a single day; otherwise span + 1 labels, capped at 5. Offsets use
    // integer division, span * i / (labels - 1): a span of 10 gives 0, 2, 5, 7 and 10 days in, and
    // a span of 2 gives 0, 1 and 2.
    const int labels = span == 0 ? 1 : int(std::min<qint64>(5, span + 1));
    for (int i = 0; i < labels; ++i) {
        const QDate day = labels == 1 ? first : first.addDays(span * i / (labels - 1));
        // The first label starts at its point and the last one ends at it, so neither runs past
        // the plot edges.
        const ChartShape::Anchor anchor = labels == 1 ? ChartShape::Middle
                                          : i == 0    ? ChartShape::Start
                                          : i == labels - 1 ? ChartShape::End
                                                            : ChartShape::Middle;
        chart.shapes << text({xOf(day), chart.height - font * 0.6},
                             PageAxisDayText(day, withYear, language), anchor);
    }

    // Joined and left per day in the band
    chart.shapes << line({left, bandMiddle}, {right, bandMiddle}, ChartColor::Grid);
    // The largest count reaches one unit short of half the band. Joined bars grow up from the
    // middle line and left bars grow down. With a band of 35 and a largest count of 3, each count
    // is 5.5 high; with no counts at all the scale is 0.
    const double barScale = largestBar > 0 ? (bandHeight / 2 - 1) / largestBar : 0;
    // A bar is 60 % of one day's slot wide, kept between 2 and 0.8 font sizes. With 500 units over
    // 31 days that is about 9.7, clamped to 8 at a font size of 10.
    const double barWidth = std::clamp((right - left) / double(span + 1) * 0.6, 2.0, font * 0.8);
    for (const TrendDay& d : days) {
        const struct {
            const char* key;
            const char* caption;
            ChartColor color;
            QVariant value;
            bool up;
        } dayBars[] = {{"neu", words.dayJoined, ChartColor::Joined, d.joined, true},
                       {"weg", words.dayLeft, ChartColor::Left, d.left, false}};
        for (const auto& b : dayBars) {
            // Unknown or zero counts draw no bar. A known count is drawn at least 1 unit high, so
            // a small count stays visible.
            if (!b.value.isValid() || b.value.toInt() <= 0)
                continue;
            const double h = std::max(1.0, b.value.toInt() * barScale);
            ChartShape bar;
            bar.kind = ChartShape::Bar;
            bar.color = b.color;
            bar.rect = QRectF(xOf(d.day) - barWidth / 2, b.up ? bandMiddle - h : bandMiddle,
                              barWidth, h);
            // The keys "neu" and "weg" are the same in every language. series, day and value
            // become the bar's class, data-day and data-value in the SVG, and text becomes its
            // tooltip, such as "4 Dec 2026: 3 joined".
            bar.series = QString::fromLatin1(b.key);
            bar.day = d.day.toString(Qt::ISODate);
            bar.value = b.value.toLongLong();
            bar.text = dayText(d.day) + QStringLiteral(": ") + formatNumber(bar.value) +
                       QLatin1Char(' ') + QString::fromUtf8(b.caption);
            chart.shapes << bar;
        }
    }

    // The lines, broken where a day's count is unknown
    for (size_t i = 0; i < std::size(kLines); ++i) {
        const Series& s = kLines[i];
        QList<QPointF> run;
        // Emits a polyline only for runs of two or more points, then starts a new run. A lone day
        // keeps its dot but gets no line.
        const auto flush = [&] {
            if (run.size() > 1) {
                ChartShape polyline;
                polyline.kind = ChartShape::Polyline;
                polyline.color = s.color;
                polyline.points = run;
                polyline.series = QString::fromLatin1(s.key);
                chart.shapes << polyline;
            }
            run.clear();
        };
        for (const TrendDay& d : days) {
            const QVariant v = d.*s.value;
            // An unknown value ends the current run, so the line breaks at that day instead of
            // joining its neighbours.
            if (!v.isValid()) {
                flush();
                continue;
            }
            // Every known day gets a dot, including days inside a run, so each value carries its
            // own tooltip.
            const QPointF at(xOf(d.day), yOf(v.toDouble()));
            run << at;
            ChartShape dot;
            dot.kind = ChartShape::Dot;
            dot.color = s.color;
            dot.points = {at};
            dot.series = QString::fromLatin1(s.key);
            dot.day = d.day.toString(Qt::ISODate);
            dot.value = v.toLongLong();
            dot.text = dayText(d.day) + QStringLiteral(": ") + formatNumber(dot.value) +
                       QLatin1Char(' ') + QString::fromUtf8(words.lines[i]);
            chart.shapes << dot;
        }
        // This flush emits the run that is still open after the last day.
        flush();
    }
    return chart;
}

QString TrendChartSvg(const ChartLayout& layout) {
    // The viewBox in chart units and width="100%" let the chart scale with the page. max-width
    // caps it at twice the laid-out width in pixels: a 500-wide chart shows at most 1000px wide.
    QString svg = QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 %1 %2\" "
                                 "width=\"100%\" style=\"max-width:%3px\" role=\"img\" "
                                 "font-family=\"sans-serif\" font-size=\"%4\">\r\n")
                      .arg(number(layout.width), number(layout.height),
                           QString::number(int(layout.width * 2)), number(layout.fontSize));
    svg += QStringLiteral("<title>") + EscapePageText(layout.title) +
           QStringLiteral("</title>\r\n");
    // Escapes the series key and the ISO day. data-value is a plain integer and needs no escaping.
    const auto data = [](const ChartShape& s) {
        return QStringLiteral(" class=\"") + EscapePageText(s.series) +
               QStringLiteral("\" data-day=\"") + EscapePageText(s.day) +
               QStringLiteral("\" data-value=\"") + QString::number(s.value) +
               QStringLiteral("\"");
    };
    for (const ChartShape& s : layout.shapes) {
        const QString color = ChartColorName(s.color);
        switch (s.kind) {
        case ChartShape::Line:
            svg += QStringLiteral("<line x1=\"%1\" y1=\"%2\" x2=\"%3\" y2=\"%4\" stroke=\"%5\" "
                                  "stroke-width=\"1\"/>\r\n")
                       .arg(number(s.points[0].x()), number(s.points[0].y()),
                            number(s.points[1].x()), number(s.points[1].y()), color);
            break;
        case ChartShape::Polyline: {
            QStringList points;
            for (const QPointF& p : s.points)
                points << number(p.x()) + QLatin1Char(',') + number(p.y());
            svg += QStringLiteral("<polyline points=\"%1\" fill=\"none\" stroke=\"%2\" "
                                  "stroke-width=\"2\"/>\r\n")
                       .arg(points.join(QLatin1Char(' ')), color);
            break;
        }
        case ChartShape::Dot:
            svg += QStringLiteral("<circle cx=\"%1\" cy=\"%2\" r=\"2.5\" fill=\"%3\"")
                       .arg(number(s.points[0].x()), number(s.points[0].y()), color) +
                   data(s) + QStringLiteral("><title>") + EscapePageText(s.text) +
                   QStringLiteral("</title></circle>\r\n");
            break;
        case ChartShape::Bar:
            svg += QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" fill=\"%5\"")
                       .arg(number(s.rect.x()), number(s.rect.y()), number(s.rect.width()),
                            number(s.rect.height()), color) +
                   (s.series.isEmpty() ? QStringLiteral("/>\r\n")
                                       : data(s) + QStringLiteral("><title>") +
                                             EscapePageText(s.text) +
                                             QStringLiteral("</title></rect>\r\n"));
            break;
        case ChartShape::Text: {
            // Maps the three anchors to SVG text-anchor values. End is the fallback for any other
            // value.
            const QString anchor = s.anchor == ChartShape::Start    ? QStringLiteral("start")
                                   : s.anchor == ChartShape::Middle ? QStringLiteral("middle")
                                                                    : QStringLiteral("end");
            svg += QStringLiteral("<text x=\"%1\" y=\"%2\" fill=\"%3\" text-anchor=\"%4\">")
                       .arg(number(s.points[0].x()), number(s.points[0].y()), color, anchor) +
                   EscapePageText(s.text) + QStringLiteral("</text>\r\n");
            break;
        }
        }
    }
    // The closing tag carries no CR LF, unlike each element line before it.
    return svg + QStringLiteral("</svg>");
}

} // namespace kelvorn::exporter
