// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/memberrow.h"

#include "core/pagetext.h"
#include "core/vocabulary.h"
#include "export/pagefile.h"
#include "export/pagelanguage.h"

namespace kelvorn::exporter {

bool MemberRecord::isMain() const {
    return core::TrimBlanks(text(8)).isEmpty();
}

bool TakesPart(const MemberRecord& record, const ExportOptions& options) {
    if (options.inactiveCharacters)
        return true;
    return !record.isNull(9) &&
           record.text(9).compare(QLatin1String("inaktiv"), Qt::CaseInsensitive) != 0;
}

bool MainTakesPart(const MemberRecord& main, const std::vector<size_t>& alts,
                   const std::vector<MemberRecord>& records, const ExportOptions& options) {
    if (TakesPart(main, options))
        return true;
    if (!options.activePlayers)
        return false;
    for (size_t alt : alts)
        if (!records[alt].isNull(9) && core::IsActiveLastOn(records[alt].text(9)))
            return true;
    return false;
}

namespace {

QVariant valueOf(const std::optional<QString>& text) {
    return text ? QVariant(*text) : QVariant();
}

QVariant valueOf(const std::optional<qint64>& number) {
    return number ? QVariant(qlonglong(*number)) : QVariant();
}

} // namespace

MemberRecord RecordOf(const core::Member& m) {
    return {{valueOf(m.name), valueOf(m.lastName), valueOf(m.race), valueOf(m.characterClass),
             valueOf(m.level), valueOf(m.rank), valueOf(m.realmPoints), valueOf(m.mainChar),
             valueOf(m.lastOn)}};
}

std::vector<MemberRecord> RecordsOf(const std::vector<core::Member>& members) {
    std::vector<MemberRecord> records;
    records.reserve(members.size());
    for (const core::Member& member : members)
        records.push_back(RecordOf(member));
    return records;
}

RankTitles ReadRankTitles(core::GuildStore& store) {
    RankTitles titles;
    // The first row of a number counts, as a lookup would find it.
    for (const core::RankTitleRow& row : store.rankTitles())
        if (row.id && !titles.contains(*row.id))
            titles.insert(*row.id, row.title.value_or(QString()));
    return titles;
}

namespace {

QString rankCell(const MemberRecord& record, const RankTitles& ranks) {
    const qint64 number = record.isNull(6) ? -1 : record.values[5].toLongLong();
    const QString title = ranks.value(number);
    return title.isEmpty() ? record.text(6) : title;
}

QString realmPointsCell(const MemberRecord& record, core::Language language) {
    return record.isNull(7) ? QString() : PageNumber(record.values[6].toLongLong(), language);
}

} // namespace

QString MemberCell(const MemberRecord& record, int column, const ExportOptions& options,
                   bool isMain, const RankTitles& ranks) {
    switch (column) {
    case 1: {
        static const QString blanks = Fixed("&nbsp;&nbsp;&nbsp;");
        const QString indent = (options.indentAlts && !isMain) ? blanks : QString();
        return indent +
               core::WrapTag(core::EscapePageText(record.text(1)), QStringLiteral("<B>"), !isMain);
    }
    case 6:
        return core::EscapePageText(rankCell(record, ranks));
    case 7:
        return realmPointsCell(record, options.language);
    case 9:
        return core::EscapePageText(PageLastOn(record.text(9), options.language));
    default:
        return core::EscapePageText(record.text(column));
    }
}

bool InactiveRow(const MemberRecord& record) {
    return record.text(9).contains(QLatin1String("tiv"), Qt::CaseInsensitive);
}

QString MemberRowCells(const MemberRecord& record, const ExportOptions& options, bool isMain,
                       const RankTitles& ranks) {
    static const QString cellStart = Fixed("</TD><TD>");
    static const QString rowEnd = Fixed("</TD></TR>");
    QString cells;
    for (int column = 1; column <= 9; ++column)
        if (options.column(column))
            cells += cellStart + MemberCell(record, column, options, isMain, ranks);
    return cells + rowEnd;
}


} // namespace kelvorn::exporter
