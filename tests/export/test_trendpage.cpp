// SPDX-License-Identifier: GPL-3.0-or-later
// The trend chart as SVG and the exported trend page of option 18.
#include "export/trendchart.h"
#include "export/trendpage.h"
#include "exportfixture.h"
#include "support/storeover.h"

#include <QFileInfo>
#include <QRegularExpression>

using namespace kelvorn;
using namespace kelvorn::exporter;
using namespace kelvorn::exporter::test;

namespace {

// "series day value" of every dot and bar of the SVG, in document order.
QStringList svgPoints(const QString& svg) {
    QStringList points;
    static const QRegularExpression data(
        "class=\"([a-z]+)\" data-day=\"([0-9-]+)\" data-value=\"(-?[0-9]+)\"");
    for (auto it = data.globalMatch(svg); it.hasNext();) {
        const auto m = it.next();
        points << m.captured(1) + " " + m.captured(2) + " " + m.captured(3);
    }
    return points;
}

core::TrendDay day(int d, QVariant players, QVariant characters, QVariant joined, QVariant left) {
    return {QDate(2026, 11, d), players, characters, joined, left};
}

TEST(TrendChart, SvgCarriesEveryKnownPointAndBreaksTheLinesAtGaps) {
    const QList<core::TrendDay> days = {day(1, 3, 4, 4, 0), day(2, {}, {}, {}, 1),
                                        day(3, 1234, 2, 1, 0)};
    const QString svg = TrendChartSvg(LayOutTrendChart(days, 420));
    EXPECT_EQ(svgPoints(svg), (QStringList{"neu 2026-11-01 4", "weg 2026-11-02 1",
                                           "neu 2026-11-03 1", "spieler 2026-11-01 3",
                                           "spieler 2026-11-03 1234", "chars 2026-11-01 4",
                                           "chars 2026-11-03 2"}));
    // A gap between the two known days: no line joins them.
    EXPECT_FALSE(svg.contains("<polyline"));
    // German numbers on the value axis and in the tooltips, German dates below.
    EXPECT_TRUE(svg.contains(">1.500</text>")) << svg.toStdString();
    EXPECT_TRUE(svg.contains("<title>03.11.2026: 1.234 Aktive Spieler</title>"));
    EXPECT_TRUE(svg.contains(">01.11.</text>"));
    EXPECT_TRUE(svg.contains("viewBox=\"0 0 420.0 252.0\" width=\"100%\""));

    // Without the gap each series is one line through its days.
    const QString joined =
        TrendChartSvg(LayOutTrendChart({day(1, 3, 4, 4, 0), day(3, 2, 2, 1, 0)}, 420));
    EXPECT_EQ(joined.count("<polyline"), 2);
    EXPECT_TRUE(TrendChartSvg(LayOutTrendChart({}, 420)).contains("Noch keine Daten"));
}

using TrendPage = ExportFixture;

TEST_F(TrendPage, WrittenBesideThePagesThatLinkToItOnlyWithItsOption) {
    add("Arn", "Barde", "kürzlich");
    ASSERT_TRUE(connection->execute(
        "INSERT INTO tblRuns (Moment, Characters, ActiveChars, ActivePlayers, Joined, LeftGuild, "
        "LevelUps, RPGained) VALUES ('2026-11-01T06:00:00', 1, 1, 1, 1, 0, 0, 0), "
        "('2026-11-02T06:00:00', 1, 1, 1, 0, 0, 0, 0)"));

    // Off: the member page is as it always was.
    const PageWriteResult without =
        ExportList(state, kelvorn::testing::storeOver(connection), optionsWithout(), 1, true, false, statistics);
    ASSERT_TRUE(without.ok);
    const QString plain = read(without.written.first());
    EXPECT_FALSE(plain.contains("entwicklung"));

    ExportOptions options = optionsWithout();
    options.guildTrend = true;
    const PageWriteResult with = ExportList(state, kelvorn::testing::storeOver(connection), options,
                                              1, true, false, statistics);
    const QString linked = read(with.written.first());
    const QString link =
        "<a href=\"die_alten_recken_entwicklung.htm\">Entwicklung der Gilde</a><BR>";
    EXPECT_TRUE(linked.contains(link)) << linked.toStdString();
    // The link is the one difference.
    EXPECT_EQ(QString(linked).remove(link + "\r\n"), plain);

    const PageWriteResult trend = ExportTrendPage(state, database.GetStore(), QDate(2026, 11, 2));
    ASSERT_TRUE(trend.ok);
    ASSERT_EQ(trend.written, QStringList{TrendPagePath(state)});
    EXPECT_EQ(QFileInfo(TrendPagePath(state)).fileName(), "die_alten_recken_entwicklung.htm");
    const QString page = read(TrendPagePath(state));
    EXPECT_EQ(page.count("<svg "), 3);
    EXPECT_TRUE(page.contains("<H2>Entwicklung der Gilde Die Alten Recken</H2>"));
    EXPECT_TRUE(page.contains("name=\"viewport\" content=\"width=device-width"));
    EXPECT_EQ(svgPoints(page).filter("spieler").size(), 6); // two days in each of three charts
}

} // namespace
