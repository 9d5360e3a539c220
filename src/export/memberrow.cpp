// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/memberrow.h"

#include "core/pagetext.h"
#include "core/sharedtexts.h"
#include "core/vocabulary.h"
#include "export/pagefile.h"
#include "export/pagelanguage.h"

#include <algorithm>

namespace kelvorn::exporter {

// Numbers become decimal text; a null number gives a null QString, not the 0 held in its slot.
QString MemberRecord::text(int column) const {
    if (isNumberColumn(column))
        return isNull(column) ? QString() : QString::number(number(column));
    return textAt(column);
}

bool MemberRecord::isMain() const {
    // A null MainChar trims to empty as well, so a missing and an all-blank main character both
    // mark a main.
    return core::TrimBlanks(textAt(8)).isEmpty();
}

bool TakesPart(const MemberRecord& record, const ExportOptions& options) {
    if (options.inactiveCharacters)
        return true;
    // Without inactiveCharacters a null last login excludes the row, and so does exactly "inaktiv"
    // in any letter case; longer texts that merely contain it pass.
    return !record.isNull(9) &&
           record.textAt(9).compare(QLatin1String("inaktiv"), Qt::CaseInsensitive) != 0;
}

bool MainTakesPart(const MemberRecord& main, const std::vector<size_t>& alts,
                   const std::vector<MemberRecord>& records, const ExportOptions& options) {
    if (TakesPart(main, options))
        return true;
    // Only with activePlayers can an alt bring its main in: the first alt whose last login is
    // present and accepted by core::IsActiveLastOn. Each index in alts must lie within records.
    if (!options.activePlayers)
        return false;
    for (size_t alt : alts)
        if (!records[alt].isNull(9) && core::IsActiveLastOn(records[alt].textAt(9)))
            return true;
    return false;
}

namespace {

void setText(MemberRecord& record, int column, std::optional<QString>&& text, core::SharedTexts* pool) {
    if (!text) {
        // Columns go up to 9, so the bit fits the 16-bit mask; the text slot stays a null QString.
        record.nulls |= quint16(1u << column);
        return;
    }
    // With a pool its shared copy is stored instead, so equal texts across rows can share one
    // string.
    record.texts[MemberRecord::textSlot(column)] = pool ? pool->shared(*text) : std::move(*text);
}

void setNumber(MemberRecord& record, int column, const std::optional<qint64>& number) {
    if (number)
        record.numbers[size_t(column - 5)] = *number;
    else
        record.nulls |= quint16(1u << column);
}

MemberRecord recordOf(core::Member&& m, core::SharedTexts* pool) {
    MemberRecord record;
    // Name and last name are never pooled; only race, class, main character and last login go
    // through the pool.
    setText(record, 1, std::move(m.name), nullptr);
    setText(record, 2, std::move(m.lastName), nullptr);
    setText(record, 3, std::move(m.race), pool);
    setText(record, 4, std::move(m.characterClass), pool);
    setNumber(record, 5, m.level);
    setNumber(record, 6, m.rank);
    setNumber(record, 7, m.realmPoints);
    setText(record, 8, std::move(m.mainChar), pool);
    setText(record, 9, std::move(m.lastOn), pool);
    return record;
}

} // namespace

MemberRecord RecordOf(core::Member member) {
    return recordOf(std::move(member), nullptr);
}

std::vector<MemberRecord> RecordsOf(const std::vector<core::Member>& members) {
    std::vector<MemberRecord> records;
    records.reserve(members.size());
    // Each member is copied into RecordOf's by-value parameter, so members stays untouched.
    for (const core::Member& member : members)
        records.push_back(RecordOf(member));
    return records;
}

std::vector<MemberRecord> ReadRecordsInStorageOrder(core::GuildStore& store) {
    std::vector<MemberRecord> records;
    records.reserve(size_t(std::max(store.memberCount(), 0)));
    // The pool lives only for this read; the records keep the shared strings it handed out.
    core::SharedTexts pool;
    store.forEachMemberInStorageOrder(
        [&](core::Member&& member) { records.push_back(recordOf(std::move(member), &pool)); });
    return records;
}

RankTitles ReadRankTitles(core::GuildStore& store) {
    // Rows without an id are skipped; a null title becomes an empty string, which rankCell treats
    // as no title.
    RankTitles titles;
    // The first row of a number counts, as a lookup would find it.
    for (const core::RankTitleRow& row : store.rankTitles())
        if (row.id && !titles.contains(*row.id))
            titles.insert(*row.id, row.title.value_or(QString()));
    return titles;
}

namespace {

QString rankCell(const MemberRecord& record, const RankTitles& ranks) {
    // A missing rank looks up -1; an empty title falls back to the rank as text, so rank 4 without
    // a title shows "4" and a missing rank shows nothing.
    const qint64 number = record.isNull(6) ? -1 : record.number(6);
    const QString title = ranks.value(number);
    return title.isEmpty() ? record.text(6) : title;
}

QString realmPointsCell(const MemberRecord& record, core::Language language) {
    // On English pages 1234567 reads "1,234,567"; null points give an empty cell.
    return record.isNull(7) ? QString() : PageNumber(record.number(7), language);
}

} // namespace

QString MemberCell(const MemberRecord& record, int column, const ExportOptions& options,
                   bool isMain, const RankTitles& ranks) {
    switch (column) {
    case 1: {
        // Alts get three non-breaking spaces only with indentAlts; the name is escaped before
        // WrapTag receives it.
        static const QString blanks = Fixed("&nbsp;&nbsp;&nbsp;");
        const QString indent = (options.indentAlts && !isMain) ? blanks : QString();
        return indent +
               core::WrapTag(core::EscapePageText(record.textAt(1)), QStringLiteral("<B>"), !isMain);
    }
    case 6:
        return core::EscapePageText(rankCell(record, ranks));
    case 7:
        return realmPointsCell(record, options.language);
    case 9:
        return core::EscapePageText(PageLastOn(record.textAt(9), options.language));
    default:
        return core::EscapePageText(record.text(column));
    }
}

bool InactiveRow(const MemberRecord& record) {
    // Matches any last login that contains "tiv" in any letter case, so "inaktiv" and "inactive"
    // alike; a null text never matches.
    return record.textAt(9).contains(QLatin1String("tiv"), Qt::CaseInsensitive);
}

QString MemberRowCells(const MemberRecord& record, const ExportOptions& options, bool isMain,
                       const RankTitles& ranks) {
    static const QString cellStart = Fixed("</TD><TD>");
    static const QString rowEnd = Fixed("</TD></TR>");
    QString cells;
    // The leading "</TD><TD>" of each ticked column closes the cell before it, so the first one
    // closes the row-number cell; unticked columns are skipped in the fixed order 1 to 9.
    for (int column = 1; column <= 9; ++column)
        if (options.column(column))
            cells += cellStart + MemberCell(record, column, options, isMain, ranks);
    return cells + rowEnd;
}


} // namespace kelvorn::exporter
