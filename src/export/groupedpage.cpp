// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/exportpages.h"

#include "core/pagetext.h"
#include "export/exportmembers.h"
#include "export/memberrow.h"
#include "export/pagebytes.h"
#include "export/pagefile.h"
#include "export/pagelanguage.h"

#include <QFileInfo>

#include <algorithm>
#include <vector>

namespace kelvorn::exporter {
namespace {

// Joins cell 1 and the last name (cell 2) with a blank, or gives cell 1 alone when the last name
// trims to nothing, so a stored " " yields just the first name; the result is escaped for the
// page.
QString fullName(const MemberRecord& record) {
    // The stored single blank means "no last name".
    const QString& lastName = record.textAt(2);
    return core::EscapePageText(core::TrimBlanks(lastName).isEmpty() ? record.textAt(1)
                                                   : record.textAt(1) + QLatin1Char(' ') + lastName);
}

} // namespace

PageWriteResult ExportGrouped(core::GuildState& state, core::GuildStore* store,
                              const ExportOptions& options, const YieldFunction& yield) {
    // Without a guild or a store there is nothing to export, so the result is ok and no page is
    // written.
    if (state.guildName().isEmpty() || !store)
        return PageWriteResult();
    // Reads the characters once; the overload below does the rest so several pages can share one
    // ExportMembers.
    ExportMembers members(*store, yield);
    return ExportGrouped(state, members, options, yield);
}

PageWriteResult ExportGrouped(core::GuildState& state, ExportMembers& members,
                              const ExportOptions& options, const YieldFunction& yield) {
    PageWriteResult result;
    if (state.guildName().isEmpty())
        return result;
    // The folder is made before the empty check, so a guild with no characters still gets the
    // folder and an ok result, but no page.
    if (!MakeExportFolder(state, result))
        return result;
    if (members.empty())
        return result;

    // Every character by name; the alts of a main character in that order.
    const std::vector<MemberRecord>& records = members.records();
    // order(1) sorts by column 1 and then by name, and the alts are collected in this order, so
    // each main's alts appear sorted the same way.
    const std::vector<size_t>& order = members.order(1);
    // One bucket per key: a main's nameKey and its alts' mainCharKey share a number, so
    // altsOf[nameKey] holds the alts naming that main. An alt whose main is not stored lands in a
    // bucket no main reads, so it never appears on this page.
    std::vector<std::vector<size_t>> altsOf(size_t(members.keyCount()));
    for (size_t i : order)
        if (!members.isMain(i))
            altsOf[size_t(members.mainCharKey(i))].push_back(i);

    const QString path = CompactPagePath(state);
    PageBytes& page = members.newPage(path);
    const core::Language language = options.language;
    const PageTexts& texts = TextsOf(language);
    page.append(PageStart(state, language) + HeadBlockStart(state, language) +
                HeadBlockEnd(state, options.guildEmblem) +
                Fixed("<TABLE cellSpacing=''0''  cellPadding=''2'' border=''0''><TR><TH></TH>"
                      "<TH><b>") +
                Fixed(texts.mainCharacter) + Fixed("</b></TH><TH><b>") + Fixed(texts.alts) +
                Fixed("</b></TH><TH></TH><TH></TH>"));

    // Padding after the alts so a row has at least the five cells of the header: 0 alts get three
    // empty cells, 1 gets two, 2 gets one, and 3 or more get none, because the index is clamped to
    // 3 below.
    static const QByteArray noAlts[] = {
        PageBytes::encode(Fixed("<TD></TD><TD></TD><TD></TD>")),
        PageBytes::encode(Fixed("<TD></TD><TD></TD>")), PageBytes::encode(Fixed("<TD></TD>")),
        QByteArray()};
    static const QByteArray mainStart = PageBytes::encode(Fixed("</TD><TD><B>"));
    static const QByteArray mainEnd = PageBytes::encode(Fixed("</B></TD>"));
    static const QByteArray altStart = PageBytes::encode(Fixed("<TD>"));
    static const QByteArray altEnd = PageBytes::encode(Fixed("</TD>"));
    static const QByteArray rowEnd = PageBytes::encode(Fixed("</TR>"));
    // Counts only the rows written, so the numbers and the odd/even striping skip characters that
    // are left out.
    int number = 0;
    for (size_t i : order) {
        const bool isMain = members.isMain(i);
        static const std::vector<size_t> none;
        // Alts get an empty list: they never start a row of their own and only appear inside their
        // main's row.
        const std::vector<size_t>& alts = isMain ? altsOf[size_t(members.nameKey(i))] : none;
        // A main is listed when it takes part itself or when MainTakesPart accepts it given its
        // alts.
        if (isMain && (members.takesPart(i, options) ||
                       MainTakesPart(records[i], alts, records, options))) {
            ++number;
            // Gives one of four row classes: odd, even, inactive_odd or inactive_even. For
            // example, the third written row of an inactive main gets inactive_odd.
            page.appendEncoded(members.inactiveRow(i) ? QByteArrayLiteral("<TR class=\"inactive_")
                                                      : QByteArrayLiteral("<TR class=\""));
            page.appendEncoded(number % 2 != 0 ? QByteArrayLiteral("odd\"><TD>")
                                               : QByteArrayLiteral("even\"><TD>"));
            page.appendNumber(number);
            page.appendEncoded(mainStart);
            page.append(fullName(records[i]));
            page.appendEncoded(mainEnd);
            for (size_t alt : alts) {
                page.appendEncoded(altStart);
                page.append(fullName(records[alt]));
                page.appendEncoded(altEnd);
            }
            page.appendEncoded(noAlts[std::min<size_t>(alts.size(), 3)]);
            page.appendEncoded(rowEnd);
        }
        // Yields once per character considered, whether or not it got a row.
        if (yield)
            yield();
    }
    page.append(Fixed("</TABLE>") + PageEnd(QFileInfo(path).fileName(), language));
    // WritePage finishes the file that newPage began streaming and records either the path or the
    // error in result.
    WritePage(state, path, page, result);
    if (yield)
        yield();
    return result;
}

} // namespace kelvorn::exporter
