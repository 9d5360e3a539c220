#include "export/exportpages.h"

#include "core/pagetext.h"
#include "core/vocabulary.h"
#include "export/memberrow.h"
#include "export/pagefile.h"
#include "export/trendpage.h"

#include <QFileInfo>

#include <vector>

namespace kelvorn::exporter {
namespace {

const char* const kHeaderTexts[] = {"Name",
                                    "Nachname",
                                    "Volk",
                                    "Klasse",
                                    "Level",
                                    "Gildenrang",
                                    "Reichs-<BR>punkte",
                                    "Hauptchar",
                                    "Zuletzt<BR>eingeloggt"};

// The kind of page ExportList writes.
struct PageKind {
    int column = 1;
    bool links = false;
    bool fullSet = false; // a page of a full set (only with links)
    bool grouped = false; // alts under their main characters
};

QString columnFileName(int column) {
    return kMemberColumns[size_t(column - 1)].toLower();
}

bool descending(int column) {
    return column == 5 || column == 7;
}

QString fileNameOf(const core::GuildState& state, const PageKind& kind) {
    if (!kind.links)
        return QFileInfo(SinglePagePath(state)).fileName();
    return QFileInfo(SetPagePath(state, kind.column, kind.fullSet && kind.grouped)).fileName();
}

// The link to a page of the set or full set this page belongs to.
QString setPageHref(const core::GuildState& state, int column, bool grouped) {
    return PageBaseHref(state) + (grouped ? QLatin1String("_grouped_") : QLatin1String("_")) +
           columnFileName(column) + QLatin1String(".htm");
}

QString twinQuestion(const core::GuildState& state, const PageKind& kind) {
    if (!kind.fullSet)
        return QString();
    const QString question =
        kind.grouped
            ? QStringLiteral(
                  "Möchten Sie, dass Nebenchars nicht unter ihren Hauptchars angezeigt werden?")
            : QStringLiteral(
                  "Möchten Sie, dass Nebenchars unter ihren Hauptchars angezeigt werden?");
    return Fixed("<font class=''stats''><a href=''") +
           setPageHref(state, kind.column, !kind.grouped) + Fixed("''>") + question +
           Fixed("</a></font><BR><BR>");
}

QString headerRow(const core::GuildState& state, const ExportOptions& options,
                  const PageKind& kind) {
    const QString arrow = descending(kind.column) ? Fixed("<Font Size=''+1''>&darr;</Font>&nbsp;")
                                                  : Fixed("<Font Size=''+1''>&uarr;</Font>&nbsp;");
    QString row = Fixed("<TABLE cellSpacing=''0''  cellPadding=''2'' border=''0'' width=''100%''>"
                        "<TR><TH>");
    for (int n = 1; n <= 9; ++n) {
        if (!options[n])
            continue;
        row += Fixed("</TH><TH>");
        const QString text =
            core::WrapTag(QString::fromUtf8(kHeaderTexts[n - 1]), QStringLiteral("<b>"), false);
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
    for (int n = 1; n <= 9; ++n)
        if (options[n])
            return n;
    return 0;
}

QString statisticsBlock(core::GuildStore* store, const ExportOptions& options, const PageKind& kind,
                        StatisticsCache& statistics, const YieldFunction& yield) {
    if (!options[13])
        return QString();
    const bool fresh = !kind.links || kind.column == firstTickedColumn(options);
    return BuildStatistics(store, options[10], !fresh, options[15], statistics, yield, options[17]);
}

// The rows in the page's order; with grouping each main character is
// followed by its alts, in the same order, whatever their last login.
QString memberRows(const std::vector<MemberRecord>& records, const ExportOptions& options,
                   bool grouped, const RankTitles& ranks, const YieldFunction& yield) {
    QHash<QString, std::vector<size_t>> altsOf;
    if (grouped)
        for (size_t i = 0; i < records.size(); ++i)
            if (!records[i].isMain())
                altsOf[records[i].text(8).toCaseFolded()].push_back(i);

    QString rows;
    int rowNumber = 0;
    for (const MemberRecord& record : records) {
        if (!grouped) {
            if (TakesPart(record, options))
                rows += BuildMemberRow(record, options, ++rowNumber, record.isMain(), ranks);
        } else if (record.isMain()) {
            const std::vector<size_t> alts = altsOf.value(record.text(1).toCaseFolded());
            if (MainTakesPart(record, alts, records, options)) {
                rows += BuildMemberRow(record, options, ++rowNumber, true, ranks);
                for (size_t alt : alts)
                    rows += BuildMemberRow(records[alt], options, ++rowNumber, false, ranks);
            }
        }
        if (yield)
            yield();
    }
    return rows;
}

} // namespace

QString SetPagePath(const core::GuildState& state, int column, bool grouped) {
    const QString base = QFileInfo(SinglePagePath(state)).completeBaseName();
    return ExportFolder(state) + base +
           (grouped ? QLatin1String("_grouped_") : QLatin1String("_")) + columnFileName(column) +
           QLatin1String(".htm");
}

PageWriteResult ExportList(core::GuildState& state, core::GuildStore* store,
                           const ExportOptions& options, int column, bool links, bool fullSet,
                           StatisticsCache& statistics, const YieldFunction& yield) {
    PageWriteResult result;
    if (column < 1 || column > 9 || state.guildName().isEmpty() || !store)
        return result;
    if (!MakeExportFolder(state, result))
        return result;
    const PageKind kind{column, links, links && fullSet, options[14]};

    // Every character in the page's order; no character, no page.
    const std::vector<MemberRecord> records =
        RecordsOf(store->members({column, descending(column)}));
    if (records.empty())
        return result;

    // Head block
    QString page = PageStart(state) + HeadBlockStart(state);
    const QString dataTime = core::DataTimestampText(state);
    if (!dataTime.isEmpty())
        page += Fixed("Die Daten der Chars basieren auf dem Stand vom ") +
                core::EscapePageText(dataTime) + Fixed(".<BR>");
    page += Fixed("<BR>");
    page += statisticsBlock(store, options, kind, statistics, yield);
    if (options[18])
        page += TrendPageLink(state);
    page += HeadBlockEnd(state, options[11]);
    page += twinQuestion(state, kind);

    // Member table
    page += headerRow(state, options, kind);
    page += memberRows(records, options, kind.grouped, ReadRankTitles(*store), yield);
    page += Fixed("</TABLE>");

    const QString fileName = fileNameOf(state, kind);
    page += PageEnd(fileName);
    WritePage(state, ExportFolder(state) + fileName, LineEndsAfterBreaks(page), result);
    if (yield)
        yield();
    return result;
}

} // namespace kelvorn::exporter
