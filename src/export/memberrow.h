// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/guildstore.h"
#include "export/exportpages.h"

#include <QHash>
#include <QString>

#include <array>
#include <vector>

namespace kelvorn::exporter {

// The nine columns of tblMembers, in their order; column n of a page is
// kMemberColumns[n - 1].
inline const std::array<QString, 9> kMemberColumns = {
    QStringLiteral("Name"),  QStringLiteral("LastName"), QStringLiteral("Race"),
    QStringLiteral("Class"), QStringLiteral("Level"),    QStringLiteral("Rank"),
    QStringLiteral("RP"),    QStringLiteral("MainChar"), QStringLiteral("LastOn")};

// One row of tblMembers as read by a page query: the six text columns as
// texts and Level, Rank and RP as whole numbers, each with its null mark.
struct MemberRecord {
    // Columns 1 to 4, 8 and 9 (Name, LastName, Race, Class, MainChar,
    // LastOn); a missing one is a null QString.
    std::array<QString, 6> texts;
    // Columns 5 to 7 (Level, Rank, RP); 0 when missing.
    std::array<qint64, 3> numbers{};
    // Bit n is set when column n is missing (NULL).
    quint16 nulls = 0;

    static bool isNumberColumn(int column) { return column >= 5 && column <= 7; }
    // The column's value as text (a number in decimal); empty when missing.
    QString text(int column) const;
    // A text column's value (not 5 to 7) without a copy; empty when missing.
    const QString& textAt(int column) const { return texts[textSlot(column)]; }
    // Where a text column (1 to 4, 8, 9) sits in `texts`.
    static size_t textSlot(int column) { return size_t(column <= 4 ? column - 1 : column - 4); }
    // A number column's value; 0 when missing.
    qint64 number(int column) const { return numbers[size_t(column - 5)]; }
    bool isNull(int column) const { return (nulls & (1u << column)) != 0; }
    // Empty, blank or missing MainChar.
    bool isMain() const;
};

// Whether a character is listed: always with option 10, otherwise unless
// its last login is "inaktiv" (any case) or missing.
bool TakesPart(const MemberRecord& record, const ExportOptions& options);

// Whether a main character is listed on the grouped and compact pages: when
// it takes part itself, or with option 17 when one of its alts (indexes into
// `records`) is active, so the player shows with the alts that play.
bool MainTakesPart(const MemberRecord& main, const std::vector<size_t>& alts,
                   const std::vector<MemberRecord>& records, const ExportOptions& options);

// A stored member as a page row reads it.
MemberRecord RecordOf(core::Member member);
std::vector<MemberRecord> RecordsOf(const std::vector<core::Member>& members);
// Every stored member in storage order, read one at a time, so the store's
// members and their records are never held side by side. Texts that many
// rows repeat (race, class, main character, last login) share one copy.
std::vector<MemberRecord> ReadRecordsInStorageOrder(core::GuildStore& store);

// The titles of tblRanks by rank number, read once per page.
using RankTitles = QHash<qint64, QString>;
RankTitles ReadRankTitles(core::GuildStore& store);

// The HTML of one cell (column 1 to 9) of a member table row, its realm
// points and last login in the page language of the options.
QString MemberCell(const MemberRecord& record, int column, const ExportOptions& options,
                   bool isMain, const RankTitles& ranks);
// The HTML of one member table row after its row number: each ticked
// column's cell, then the row's end. Values are escaped; attribute quotes
// are already double quotes.
QString MemberRowCells(const MemberRecord& record, const ExportOptions& options, bool isMain,
                       const RankTitles& ranks);
// Whether the row's class begins with "inactive_".
bool InactiveRow(const MemberRecord& record);

} // namespace kelvorn::exporter
