#include "export/memberrow.h"

#include "core/pagetext.h"
#include "core/vocabulary.h"
#include "export/pagefile.h"

namespace kelvorn::exporter {

bool MemberRecord::isMain() const {
    return core::TrimBlanks(text(8)).isEmpty();
}

bool TakesPart(const MemberRecord& record, const ExportOptions& options) {
    if (options[10])
        return true;
    return !record.isNull(9) &&
           record.text(9).compare(QLatin1String("inaktiv"), Qt::CaseInsensitive) != 0;
}

bool MainTakesPart(const MemberRecord& main, const std::vector<size_t>& alts,
                   const std::vector<MemberRecord>& records, const ExportOptions& options) {
    if (TakesPart(main, options))
        return true;
    if (!options[17])
        return false;
    for (size_t alt : alts)
        if (!records[alt].isNull(9) && core::IsActiveLastOn(records[alt].text(9)))
            return true;
    return false;
}

MemberRecord ReadMemberRecord(const core::SqlQuery& query) {
    MemberRecord record;
    for (size_t i = 0; i < kMemberColumns.size(); ++i)
        record.values[i] = query.value(kMemberColumns[i]);
    return record;
}

std::vector<MemberRecord> ReadAllMemberRecords(core::SqlConnection& connection,
                                               const YieldFunction& yield) {
    std::vector<MemberRecord> records;
    core::SqlQuery query(connection, QStringLiteral("SELECT * FROM tblMembers"));
    std::array<int, 9> columnOf;
    columnOf.fill(-1);
    for (int i = query.columnCount() - 1; i >= 0; --i)
        for (size_t n = 0; n < kMemberColumns.size(); ++n)
            if (query.columnName(i).compare(kMemberColumns[n], Qt::CaseInsensitive) == 0)
                columnOf[n] = i; // the first column of a name, as a lookup finds it
    while (query.next()) {
        MemberRecord record;
        for (size_t n = 0; n < kMemberColumns.size(); ++n)
            if (columnOf[n] >= 0)
                record.values[n] = query.value(columnOf[n]);
        records.push_back(std::move(record));
        if (yield)
            yield();
    }
    return records;
}

RankTitles ReadRankTitles(core::SqlConnection& connection) {
    RankTitles titles;
    core::SqlQuery query(connection, QStringLiteral("SELECT [ID], [Name] FROM tblRanks"));
    // The first row of a number counts, as a lookup would find it.
    while (query.next())
        if (query.value(0).isValid() && !titles.contains(query.value(0).toLongLong()))
            titles.insert(query.value(0).toLongLong(), query.value(1).toString());
    return titles;
}

namespace {

QString rankCell(const MemberRecord& record, const RankTitles& ranks) {
    const qint64 number = record.isNull(6) ? -1 : record.values[5].toLongLong();
    const QString title = ranks.value(number);
    return title.isEmpty() ? record.text(6) : title;
}

QString realmPointsCell(const MemberRecord& record) {
    return record.isNull(7) ? QString() : core::FormatNumber(record.values[6].toLongLong());
}

} // namespace

QString MemberCell(const MemberRecord& record, int column, const ExportOptions& options,
                   bool isMain, const RankTitles& ranks) {
    switch (column) {
    case 1: {
        static const QString blanks = Fixed("&nbsp;&nbsp;&nbsp;");
        const QString indent = (options[12] && !isMain) ? blanks : QString();
        return indent +
               core::WrapTag(core::EscapePageText(record.text(1)), QStringLiteral("<B>"), !isMain);
    }
    case 6:
        return core::EscapePageText(rankCell(record, ranks));
    case 7:
        return realmPointsCell(record);
    case 9:
        return core::EscapePageText(core::TranslateLastOn(record.text(9)));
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
        if (options[column])
            cells += cellStart + MemberCell(record, column, options, isMain, ranks);
    return cells + rowEnd;
}


} // namespace kelvorn::exporter
