// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/trendpage.h"

#include "core/guildtrend.h"
#include "core/pagetext.h"
#include "export/pagebytes.h"
#include "export/pagefile.h"
#include "export/pagelanguage.h"
#include "export/trendchart.h"

#include <QFileInfo>

namespace kelvorn::exporter {
namespace {

// SVG units: at 390 pixels the chart is shown at about nine tenths of its
// size, its 11-unit text at 10 pixels.
constexpr double kChartWidth = 420;

} // namespace

// The export folder and the base name are joined with no separator added, so the file is the base
// name followed by "_entwicklung.htm" inside whatever exportFolder() returns.
QString TrendPagePath(const core::GuildState& state) {
    const core::GuildPaths paths(state);
    return paths.exportFolder() + paths.pageBaseName() + QStringLiteral("_entwicklung.htm");
}

QString TrendPageLink(const core::GuildState& state, core::Language language) {
    // The href holds only the file name, so it resolves relative to the page that carries the link
    // and not to an absolute path.
    return QStringLiteral("<a href=\"") + FileHref(QFileInfo(TrendPagePath(state)).fileName()) +
           QStringLiteral("\">") + QString::fromUtf8(TextsOf(language).trendLink) +
           QStringLiteral("</a><BR>");
}

PageWriteResult ExportTrendPage(const core::GuildState& state, core::GuildStore* store,
                                const QDate& today, core::Language language) {
    PageWriteResult result;
    // Without a guild name or a store nothing is written, and the default-constructed result is
    // returned.
    if (state.guildName().isEmpty() || !store)
        return result;
    // The result is passed along so that a folder that cannot be made is reported through it
    // before anything else is read.
    if (!MakeExportFolder(state, result))
        return result;
    // The snapshots are read once and shared by all three charts below.
    const QList<core::RunSnapshot> runs = store->runSnapshots();

    const PageTexts& texts = TextsOf(language);
    // QString::replace matches case-sensitively, so the viewport tag goes in only where PageStart
    // writes "<HEAD>" in exactly that case.
    QString page = PageStart(state, language);
    // Phones show the page at their own width, so the chart fits at 390 pixels.
    page.replace(QStringLiteral("<HEAD>"),
                 QStringLiteral("<HEAD><META name=\"viewport\" content=\"width=device-width, "
                                "initial-scale=1\">"));
    // The heading text from the language table goes in as it is, while the guild name is escaped.
    page += QStringLiteral("<H2>") + QString::fromUtf8(texts.trendHeading) +
            core::EscapePageText(state.guildName()) + QStringLiteral("</H2>");
    page += QString::fromUtf8(texts.trendIntro);
    const struct {
        core::TrendRange range;
        const char* title;
    } charts[] = {{core::TrendRange::Days30, texts.trendRanges[0]},
                  {core::TrendRange::Year, texts.trendRanges[1]},
                  {core::TrendRange::All, texts.trendRanges[2]}};
    // Each heading's id is the range key, so a link can point straight at one chart. GuildTrend
    // cuts the range ending at `today`, and every chart is laid out at kChartWidth SVG units.
    for (const auto& chart : charts) {
        page += QStringLiteral("<H3 id=\"") + core::TrendRangeKey(chart.range) +
                QStringLiteral("\">") + QString::fromUtf8(chart.title) + QStringLiteral("</H3>");
        page += QStringLiteral("<DIV>") +
                TrendChartSvg(LayOutTrendChart(core::GuildTrend(runs, chart.range, today),
                                               kChartWidth, language)) +
                QStringLiteral("</DIV>");
    }
    // The footer gets only the bare file name. The page is encoded by PageBytes before WritePage
    // stores it at the full path.
    const QString fileName = QFileInfo(TrendPagePath(state)).fileName();
    page += PageEnd(fileName, language);
    WritePage(state, TrendPagePath(state), PageBytes::encode(page), result);
    return result;
}

} // namespace kelvorn::exporter
