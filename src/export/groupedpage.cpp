#include "export/exportpages.h"

#include "core/pagetext.h"
#include "export/exportmembers.h"
#include "export/memberrow.h"
#include "export/pagebytes.h"
#include "export/pagefile.h"

#include <QFileInfo>

#include <algorithm>
#include <vector>

namespace kelvorn::exporter {
namespace {

QString fullName(const MemberRecord& record) {
    const QString lastName = record.text(2);
    return core::EscapePageText(lastName.isEmpty() ? record.text(1)
                                                   : record.text(1) + QLatin1Char(' ') + lastName);
}

QString rowClass(const MemberRecord& record, int number) {
    const QString inactive = record.text(9).contains(QLatin1String("tiv"), Qt::CaseInsensitive)
                                 ? QStringLiteral("inactive_")
                                 : QString();
    return inactive + ((number % 2 != 0) ? QLatin1String("odd") : QLatin1String("even"));
}

} // namespace

PageWriteResult ExportGrouped(core::GuildState& state, core::SqlConnection* connection,
                              const ExportOptions& options, const YieldFunction& yield) {
    if (state.guildName().isEmpty() || !connection)
        return PageWriteResult();
    ExportMembers members(*connection, yield);
    return ExportGrouped(state, members, options, yield);
}

PageWriteResult ExportGrouped(core::GuildState& state, ExportMembers& members,
                              const ExportOptions& options, const YieldFunction& yield) {
    PageWriteResult result;
    if (state.guildName().isEmpty())
        return result;
    if (!MakeExportFolder(state, result))
        return result;
    if (members.empty())
        return result;

    // Every character by name; the alts of a main character in that order.
    const std::vector<MemberRecord>& records = members.records();
    const std::vector<size_t>& order = members.order(1);
    std::vector<std::vector<size_t>> altsOf(size_t(members.keyCount()));
    for (size_t i : order)
        if (!records[i].isMain())
            altsOf[size_t(members.mainCharKey(i))].push_back(i);

    PageBytes page;
    page.append(PageStart(state) + HeadBlockStart(state) + HeadBlockEnd(state, options[11]) +
                Fixed("<TABLE cellSpacing=''0''  cellPadding=''2'' border=''0''><TR><TH></TH>"
                      "<TH><b>Hauptchar</b></TH><TH><b>Nebenchars</b></TH><TH></TH><TH></TH>"));

    static const QString noAlts[] = {Fixed("<TD></TD><TD></TD><TD></TD>"),
                                     Fixed("<TD></TD><TD></TD>"), Fixed("<TD></TD>"), QString()};
    int number = 0;
    for (size_t i : order) {
        const MemberRecord& record = records[i];
        const bool isMain = record.isMain();
        static const std::vector<size_t> none;
        const std::vector<size_t>& alts = isMain ? altsOf[size_t(members.nameKey(i))] : none;
        if (isMain && MainTakesPart(record, alts, records, options)) {
            ++number;
            QString row = Fixed("<TR class=''") + rowClass(record, number) + Fixed("''><TD>") +
                          QString::number(number) + Fixed("</TD><TD><B>") + fullName(record) +
                          Fixed("</B></TD>");
            for (size_t alt : alts)
                row += Fixed("<TD>") + fullName(records[alt]) + Fixed("</TD>");
            row += noAlts[std::min<size_t>(alts.size(), 3)] + Fixed("</TR>");
            page.append(row);
        }
        if (yield)
            yield();
    }
    const QString path = CompactPagePath(state);
    page.append(Fixed("</TABLE>") + PageEnd(QFileInfo(path).fileName()));
    WritePage(state, path, page.take(), result);
    if (yield)
        yield();
    return result;
}

} // namespace kelvorn::exporter
