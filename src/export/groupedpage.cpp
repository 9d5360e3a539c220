#include "export/exportpages.h"

#include "core/pagetext.h"
#include "export/memberrow.h"
#include "export/pagefile.h"

#include <QFileInfo>

#include <vector>

namespace kelvorn::exporter {
namespace {

QString fullName(const MemberRecord& record) {
    // The stored single blank means "no last name".
    const QString lastName = record.text(2);
    return core::EscapePageText(core::TrimBlanks(lastName).isEmpty() ? record.text(1)
                                                   : record.text(1) + QLatin1Char(' ') + lastName);
}

QString rowClass(const MemberRecord& record, int number) {
    const QString inactive = record.text(9).contains(QLatin1String("tiv"), Qt::CaseInsensitive)
                                 ? QStringLiteral("inactive_")
                                 : QString();
    return inactive + ((number % 2 != 0) ? QLatin1String("odd") : QLatin1String("even"));
}

} // namespace

PageWriteResult ExportGrouped(core::GuildState& state, core::GuildStore* store,
                              const ExportOptions& options, const YieldFunction& yield) {
    PageWriteResult result;
    if (state.guildName().isEmpty() || !store)
        return result;
    if (!MakeExportFolder(state, result))
        return result;

    // Every character by name; the alts of a main character in that order.
    const std::vector<MemberRecord> records = RecordsOf(store->members({}));
    QHash<QString, std::vector<size_t>> altsOf;
    for (size_t i = 0; i < records.size(); ++i)
        if (!records[i].isMain())
            altsOf[records[i].text(8).toCaseFolded()].push_back(i);
    if (records.empty())
        return result;

    QString page = PageStart(state) + HeadBlockStart(state) + HeadBlockEnd(state, options[11]);
    page += Fixed("<TABLE cellSpacing=''0''  cellPadding=''2'' border=''0''><TR><TH></TH><TH>") +
            Fixed("<b>Hauptchar</b></TH><TH><b>Nebenchars</b></TH><TH></TH><TH></TH>");

    int number = 0;
    for (const MemberRecord& record : records) {
        const std::vector<size_t> alts =
            record.isMain() ? altsOf.value(record.text(1).toCaseFolded()) : std::vector<size_t>();
        if (record.isMain() && MainTakesPart(record, alts, records, options)) {
            ++number;
            page += Fixed("<TR class=''") + rowClass(record, number) + Fixed("''><TD>") +
                    QString::number(number) + Fixed("</TD><TD><B>") + fullName(record) +
                    Fixed("</B></TD>");
            for (size_t alt : alts)
                page += Fixed("<TD>") + fullName(records[alt]) + Fixed("</TD>");
            for (size_t filler = alts.size(); filler < 3; ++filler)
                page += Fixed("<TD></TD>");
            page += Fixed("</TR>");
        }
        if (yield)
            yield();
    }
    page += Fixed("</TABLE>");

    const QString path = CompactPagePath(state);
    page += PageEnd(QFileInfo(path).fileName());
    WritePage(state, path, LineEndsAfterBreaks(page), result);
    if (yield)
        yield();
    return result;
}

} // namespace kelvorn::exporter
