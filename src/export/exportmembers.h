// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/guildstore.h"
#include "export/encodedcells.h"
#include "export/exportpages.h"
#include "export/memberrow.h"
#include "export/pagebytes.h"

#include <QByteArray>

#include <algorithm>
#include <array>
#include <vector>

namespace kelvorn::exporter {

// The characters of one export, read once and shared by its pages: their
// values in storage order, the rank titles, the order of each page and each
// character's row cells as page bytes. The pages of a set differ only in
// their order and row numbers, so each of these is worked out once.
class ExportMembers final {
public:
    // Every stored character and the rank titles. The yield is called as
    // the work goes on (per row), also by the later calls below.
    explicit ExportMembers(core::GuildStore& store, YieldFunction yield = {});
    ExportMembers(std::vector<MemberRecord> records, RankTitles ranks, YieldFunction yield = {});

    bool empty() const { return m_records.empty(); }
    // In storage order.
    const std::vector<MemberRecord>& records() const { return m_records; }
    const RankTitles& ranks() const { return m_ranks; }

    // Indexes into records() in the order of a page sorted by `column`
    // (1 to 9; 5 and 7 descending) and then by name, equal rows kept in
    // storage order: the order the guild store gives for that column.
    const std::vector<size_t>& order(int column);

    // What MemberRecord::isMain and TakesPart say, worked out once.
    bool isMain(size_t index) const { return m_isMain[index]; }
    bool takesPart(size_t index, const ExportOptions& options) const {
        return options.inactiveCharacters || m_activeLastOn[index];
    }
    // Whether a character counts as inactive for its row's class (its last
    // login holds "tiv" in any letter case).
    bool inactiveRow(size_t index) const { return m_inactiveRow[index]; }

    // Keys that match a main character's name to its alts' MainChar,
    // without regard to letter case; equal texts give equal numbers.
    int nameKey(size_t index) const { return m_nameKey[index]; }
    int mainCharKey(size_t index) const { return m_mainCharKey[index]; }
    int keyCount() const { return m_keyCount; }

    // Appends a character's row after its number: each ticked column's cell
    // and the row's end. The cells are encoded once per export: the name
    // cell in each of its two forms (alts indented with option 12 or not),
    // the other cells together, again only when the ticked columns change.
    void appendRowCells(PageBytes& page, size_t index, const ExportOptions& options);

    // An empty page to build the next page of these members in, written to
    // `path` in chunks as it grows (WritePage finishes it). Every page reuses
    // the one buffer, so after the first page none touches fresh memory.
    PageBytes& newPage(const QString& path) {
        m_page.clear();
        m_page.writeTo(path);
        return m_page;
    }

private:
    void prepare();
    std::vector<int> columnRanks(int column) const;

    std::vector<MemberRecord> m_records;
    RankTitles m_ranks;
    YieldFunction m_yield;
    std::vector<bool> m_isMain;
    std::vector<bool> m_activeLastOn; // TakesPart without option 10
    std::vector<bool> m_inactiveRow;
    std::vector<int> m_nameKey;
    std::vector<int> m_mainCharKey;
    int m_keyCount = 0;
    std::array<std::vector<int>, 10> m_ranksOf;    // by column, computed on first use
    std::array<std::vector<size_t>, 10> m_orderOf; // by column, computed on first use
    std::array<EncodedCells, 2> m_nameCells; // without and with indent
    int m_otherCellsKey = -1;
    EncodedCells m_otherCells;
    PageBytes m_page;
    PageBytes m_cellBytes; // where a row's cells are encoded before they are kept
};

} // namespace kelvorn::exporter
