// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/exportpages.h"

#include "core/pagetext.h"
#include "core/vocabulary.h"
#include "export/exportmembers.h"
#include "export/memberrow.h"
#include "export/pagebytes.h"
#include "export/pagefile.h"
#include "export/pagelanguage.h"
#include "export/trendpage.h"

#include <QFileInfo>

#include <vector>

namespace kelvorn::exporter {
namespace {

// The kind of page ExportList writes.
struct PageKind {
    // 1 to 9; it picks the sort, the file name and which header gets the arrow.
    int column = 1;
    bool links = false;
    bool fullSet = false; // a page of a full set (only with links)
    // Taken from option altsUnderMain; it applies to set pages and single pages alike.
    bool grouped = false; // alts under their main characters
};

QString columnFileName(int column) {
    // Column n takes its file name from kMemberColumns[n - 1] in lower case, so callers keep
    // column within 1 to 9.
    return kMemberColumns[size_t(column - 1)].toLower();
}

bool descending(int column) {
    // Columns 5 and 7 sort descending, so their header gets a down arrow; every other column gets
    // an up arrow.
    return column == 5 || column == 7;
}

QString fileNameOf(const core::GuildState& state, const PageKind& kind) {
    // A lone page uses the single page's name. Set pages use the set name, in the grouped form
    // only for a grouped page of a full set.
    if (!kind.links)
        return QFileInfo(SinglePagePath(state)).fileName();
    return QFileInfo(SetPagePath(state, kind.column, kind.fullSet && kind.grouped)).fileName();
}

// The link to a page of the set or full set this page belongs to.
QString setPageHref(const core::GuildState& state, int column, bool grouped) {
    // Mirrors the file names of SetPagePath under PageBaseHref; for example, grouped column 3
    // gives the base, "_grouped_", the lower-cased column name and ".htm".
    return PageBaseHref(state) + (grouped ? QLatin1String("_grouped_") : QLatin1String("_")) +
           columnFileName(column) + QLatin1String(".htm");
}

QString twinQuestion(const core::GuildState& state, const PageKind& kind,
                     core::Language language) {
    // Only pages of a full set offer the link to their twin.
    if (!kind.fullSet)
        return QString();
    const PageTexts& texts = TextsOf(language);
    // A grouped page offers the ungrouped one and the reverse, by linking the same column with the
    // grouped flag flipped.
    const QString question =
        QString::fromUtf8(kind.grouped ? texts.showUngrouped : texts.showGrouped);
    return Fixed("<font class=''stats''><a href=''") +
           setPageHref(state, kind.column, !kind.grouped) + Fixed("''>") + question +
           Fixed("</a></font><BR><BR>");
}

QString headerRow(const core::GuildState& state, const ExportOptions& options,
                  const PageKind& kind) {
    const PageTexts& texts = TextsOf(options.language);
    const QString arrow = descending(kind.column) ? Fixed("<Font Size=''+1''>&darr;</Font>&nbsp;")
                                                  : Fixed("<Font Size=''+1''>&uarr;</Font>&nbsp;");
    // Opens the table with an empty first header cell above the row numbers.
    QString row = Fixed("<TABLE cellSpacing=''0''  cellPadding=''2'' border=''0'' width=''100%''>"
                        "<TR><TH>");
    for (int n = 1; n <= 9; ++n) {
        // Unticked columns get no header, so the headers line up with the cells appendRowCells
        // writes for ticked columns only.
        if (!options.column(n))
            continue;
        row += Fixed("</TH><TH>");
        const QString text =
            core::WrapTag(QString::fromUtf8(texts.headers[n - 1]), QStringLiteral("<b>"), false);
        // A single page has plain headers. On set pages each header links to the page sorted by
        // that column, staying in the same grouped or ungrouped half of a full set.
        if (!kind.links) {
            row += text;
            continue;
        }
        if (n == kind.column)
            row += arrow;
        row += Fixed("<a href=''") + setPageHref(state, n, kind.fullSet && kind.grouped) +
               Fixed("'' class=''thlink''>") + text + Fixed("</a>");
    }
    return row + Fixed("</TH></TR>");
}

int firstTickedColumn(const ExportOptions& options) {
    // Returns 0 when no column is ticked; since column is 1 to 9, no set page then counts as fresh
    // in ExportList.
    for (int n = 1; n <= 9; ++n)
        if (options.column(n))
            return n;
    return 0;
}

// The rows in the page's order; with grouping each main character is
// followed by its alts, in the same order, whatever their last login.
void appendMemberRows(PageBytes& page, ExportMembers& members, const ExportOptions& options,
                      int column, bool grouped, const YieldFunction& yield) {
    const std::vector<MemberRecord>& records = members.records();
    const std::vector<size_t>& order = members.order(column);
    // The alts are bucketed by main key in page order, as on the compact page; the buckets are
    // only built when grouping.
    std::vector<std::vector<size_t>> altsOf;
    if (grouped) {
        altsOf.resize(size_t(members.keyCount()));
        for (size_t i : order)
            if (!members.isMain(i))
                altsOf[size_t(members.mainCharKey(i))].push_back(i);
    }

    // Numbers count every written row, alts included, so the striping runs on through a group.
    int rowNumber = 0;
    const auto row = [&](size_t i) {
        ++rowNumber;
        page.appendEncoded(members.inactiveRow(i) ? QByteArrayLiteral("<TR class=\"inactive_")
                                                  : QByteArrayLiteral("<TR class=\""));
        page.appendEncoded(rowNumber % 2 != 0 ? QByteArrayLiteral("odd\"><TD>")
                                              : QByteArrayLiteral("even\"><TD>"));
        page.appendNumber(rowNumber);
        members.appendRowCells(page, i, options);
    };
    for (size_t i : order) {
        // Ungrouped, each character is tested on its own with TakesPart.
        if (!grouped) {
            if (members.takesPart(i, options))
                row(i);
        } else if (members.isMain(i)) {
            const std::vector<size_t>& alts = altsOf[size_t(members.nameKey(i))];
            if (members.takesPart(i, options) || MainTakesPart(records[i], alts, records, options)) {
                row(i);
                for (size_t alt : alts)
                    row(alt);
            }
        }
        // Yields once per character considered, whether or not it got a row.
        if (yield)
            yield();
    }
}

} // namespace

QString SetPagePath(const core::GuildState& state, int column, bool grouped) {
    const core::GuildPaths paths(state);
    return paths.exportFolder() + paths.pageBaseName() +
           (grouped ? QLatin1String("_grouped_") : QLatin1String("_")) + columnFileName(column) +
           QLatin1String(".htm");
}

PageWriteResult ExportList(core::GuildState& state, core::GuildStore* store,
                           const ExportOptions& options, int column, bool links, bool fullSet,
                           StatisticsCache& statistics, const YieldFunction& yield) {
    // A bad column, no guild or no store gives an ok result and no page.
    if (column < 1 || column > 9 || state.guildName().isEmpty() || !store)
        return PageWriteResult();
    ExportMembers members(*store, yield);
    return ExportList(state, members, options, column, links, fullSet, statistics, yield);
}

PageWriteResult ExportList(core::GuildState& state, ExportMembers& members,
                           const ExportOptions& options, int column, bool links, bool fullSet,
                           StatisticsCache& statistics, const YieldFunction& yield) {
    PageWriteResult result;
    if (column < 1 || column > 9 || state.guildName().isEmpty())
        return result;
    // The folder is made before the empty check, so an empty store still leaves the folder but
    // writes no page.
    if (!MakeExportFolder(state, result))
        return result;
    // fullSet counts only with links.
    const PageKind kind{column, links, links && fullSet, options.altsUnderMain};
    // No character, no page.
    if (members.empty())
        return result;

    // Head block
    const QString fileName = fileNameOf(state, kind);
    const QString path = ExportFolder(state) + fileName;
    PageBytes& page = members.newPage(path);
    const core::Language language = options.language;
    const PageTexts& texts = TextsOf(language);
    QString head = PageStart(state, language) + HeadBlockStart(state, language);
    const QString dataTime = PageTimestampText(state, language);
    // The data-time line appears only when PageTimestampText gives text.
    if (!dataTime.isEmpty())
        head += Fixed(texts.dataAsOfBefore) + core::EscapePageText(dataTime) +
                Fixed(texts.dataAsOfAfter);
    head += Fixed("<BR>");
    page.append(head);
    if (options.statistics) {
        // The pages of a set share `statistics`. Only a lone page, or the set page of the first
        // ticked column, passes fresh; every other page passes !fresh to BuildStatistics, and all
        // of them append the cache's encoded block.
        const bool fresh = !kind.links || kind.column == firstTickedColumn(options);
        BuildStatistics(members.records(), options.inactiveCharacters, !fresh, options.loginColours, statistics, yield,
                        options.activePlayers, language);
        page.appendEncoded(statistics.encodedBlock());
    }
    if (options.guildTrend)
        page.append(TrendPageLink(state, language));
    // The head block closes before the twin link, which stands above the member table.
    page.append(HeadBlockEnd(state, options.guildEmblem) + twinQuestion(state, kind, language));

    // Member table
    page.append(headerRow(state, options, kind));
    appendMemberRows(page, members, options, column, kind.grouped, yield);
    page.append(Fixed("</TABLE>") + PageEnd(fileName, language));
    // WritePage finishes the streamed file and records its path, or the error, in result.
    WritePage(state, path, page, result);
    if (yield)
        yield();
    return result;
}

} // namespace kelvorn::exporter
