// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/exportmembers.h"

#include "core/textcompare.h"
#include "export/pagebytes.h"
#include "export/pagefile.h"

#include <QCollator>
#include <QCollatorSortKey>
#include <QHash>

#include <algorithm>
#include <numeric>

namespace kelvorn::exporter {
namespace {

// Columns 5 and 7, Level and Realm points among the data fields, sort highest first; every other
// column ascends.
bool descending(int column) {
    return column == 5 || column == 7;
}

// A value as the database orders it: missing values first, then numbers by
// value, then texts. The number columns hold only numbers and the text
// columns only texts, so texts always compare by the collation.
enum class ValueClass { Null, Number, Text };

// The class order Null < Number < Text is what columnRanks compares first, so missing values rank
// lowest.
ValueClass classOf(const MemberRecord& record, int column) {
    if (record.isNull(column))
        return ValueClass::Null;
    return MemberRecord::isNumberColumn(column) ? ValueClass::Number : ValueClass::Text;
}

} // namespace

ExportMembers::ExportMembers(core::GuildStore& store, YieldFunction yield)
    : m_records(ReadRecordsInStorageOrder(store)), m_ranks(ReadRankTitles(store)),
      m_yield(std::move(yield)) {
    prepare();
}

ExportMembers::ExportMembers(std::vector<MemberRecord> records, RankTitles ranks,
                             YieldFunction yield)
    : m_records(std::move(records)), m_ranks(std::move(ranks)), m_yield(std::move(yield)) {
    prepare();
}

// Works out per-row facts once, so page writing need not repeat them: the main flag, activity
// under default options, the inactive row and two case-folded keys. keyOf numbers each folded text
// by first sight in one shared space, so a name key equals a main-character key exactly when the
// texts match without case. Example: names "Ala" and "Bork" and the main "ala" give keys 0, 1 and
// 0.
void ExportMembers::prepare() {
    const size_t count = m_records.size();
    m_isMain.resize(count);
    m_activeLastOn.resize(count);
    m_inactiveRow.resize(count);
    m_nameKey.resize(count);
    m_mainCharKey.resize(count);
    QHash<QString, int> keys;
    const auto keyOf = [&keys](const QString& text) {
        const QString folded = text.toCaseFolded();
        auto found = keys.constFind(folded);
        if (found == keys.cend())
            found = keys.insert(folded, int(keys.size()));
        return found.value();
    };
    for (size_t i = 0; i < count; ++i) {
        const MemberRecord& record = m_records[i];
        m_isMain[i] = record.isMain();
        // Judged with default ExportOptions, not with any page's options.
        m_activeLastOn[i] = TakesPart(record, ExportOptions());
        m_inactiveRow[i] = InactiveRow(record);
        m_nameKey[i] = keyOf(record.textAt(1));
        m_mainCharKey[i] = keyOf(record.textAt(8));
        if (m_yield)
            m_yield();
    }
    // The count of distinct folded texts, one above the highest key.
    m_keyCount = int(keys.size());
}

// Gives each row a dense rank for the column, so that comparing two ints matches the database's
// order. Example: the values missing, 3, 3, "b" and "a" give ranks 0, 1, 1, 3 and 2.
std::vector<int> ExportMembers::columnRanks(int column) const {
    const size_t count = m_records.size();

    // Each distinct text once, ranked by the collation's sort keys.
    QHash<QString, int> distinct;
    std::vector<QString> texts;
    struct Key {
        ValueClass valueClass;
        qint64 number;
        int text;
    };
    std::vector<Key> keys(count);
    for (size_t i = 0; i < count; ++i) {
        const MemberRecord& record = m_records[i];
        Key& key = keys[i];
        key.valueClass = classOf(record, column);
        key.number = 0;
        key.text = -1;
        if (key.valueClass == ValueClass::Number) {
            key.number = record.number(column);
        } else if (key.valueClass == ValueClass::Text) {
            const QString& text = record.textAt(column);
            // Texts are deduplicated by exact string, so the collation sort key is made once per
            // distinct text.
            auto found = distinct.constFind(text);
            if (found == distinct.cend()) {
                found = distinct.insert(text, int(texts.size()));
                texts.push_back(text);
            }
            key.text = found.value();
        }
    }
    std::vector<int> textRank(texts.size());
    {
        std::vector<QCollatorSortKey> collationKeys;
        collationKeys.reserve(texts.size());
        for (const QString& text : texts) {
            collationKeys.push_back(core::textCollator().sortKey(text));
            if (m_yield)
                m_yield();
        }
        const auto compare = [&](int a, int b) {
            return collationKeys[size_t(a)].compare(collationKeys[size_t(b)]);
        };
        std::vector<int> byKey(texts.size());
        std::iota(byKey.begin(), byKey.end(), 0);
        std::sort(byKey.begin(), byKey.end(), [&](int a, int b) { return compare(a, b) < 0; });
        int rank = 0;
        for (size_t k = 0; k < byKey.size(); ++k) {
            // Texts with equal sort keys share a rank even when their strings differ.
            if (k > 0 && compare(byKey[k - 1], byKey[k]) != 0)
                ++rank;
            textRank[size_t(byKey[k])] = rank;
        }
    }
    for (Key& key : keys)
        if (key.text >= 0)
            key.text = textRank[size_t(key.text)];

    // Dense ranks over the rows: equal values share a rank, so ranks
    // compare as the values do.
    const auto less = [&keys](size_t a, size_t b) {
        const Key& x = keys[a];
        const Key& y = keys[b];
        if (x.valueClass != y.valueClass)
            return x.valueClass < y.valueClass;
        // Within one class, only one of number and text departs from its fixed default (0 or -1),
        // so this pair compares the actual value.
        if (x.number != y.number)
            return x.number < y.number;
        return x.text < y.text;
    };
    std::vector<size_t> sorted(count);
    std::iota(sorted.begin(), sorted.end(), size_t(0));
    std::sort(sorted.begin(), sorted.end(), less);
    std::vector<int> ranks(count);
    int rank = 0;
    for (size_t k = 0; k < count; ++k) {
        if (k > 0 && less(sorted[k - 1], sorted[k]))
            ++rank;
        ranks[sorted[k]] = rank;
    }
    return ranks;
}

// Caches the row order per column. It needs the name ranks as a tiebreak as well as the column's
// own ranks, and each is computed once. With no records, the empty order is returned every time.
const std::vector<size_t>& ExportMembers::order(int column) {
    std::vector<size_t>& order = m_orderOf[size_t(column)];
    if (!order.empty() || m_records.empty())
        return order;
    for (int needed : {1, column})
        if (m_ranksOf[size_t(needed)].empty())
            m_ranksOf[size_t(needed)] = columnRanks(needed);
    const std::vector<int>& byColumn = m_ranksOf[size_t(column)];
    const std::vector<int>& byName = m_ranksOf[1];
    const bool down = descending(column);
    order.resize(m_records.size());
    std::iota(order.begin(), order.end(), size_t(0));
    // Stable: rows equal in both keep their storage order, as the database's
    // sorter keeps them.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        if (byColumn[a] != byColumn[b])
            return down ? byColumn[a] > byColumn[b] : byColumn[a] < byColumn[b];
        return byName[a] < byName[b];
    });
    return order;
}

// Appends one row's cells, encoding them once and reusing them for every later page. Name cells
// have two caches, one per indentAlts setting. The other cells share one cache, which is emptied
// whenever the option key changes.
void ExportMembers::appendRowCells(PageBytes& page, size_t index, const ExportOptions& options) {
    static const QString cellText = Fixed("</TD><TD>");
    static const QString rowEndText = Fixed("</TD></TR>");
    static const QByteArray cellStart = PageBytes::encode(cellText);
    const auto keep = [this](EncodedCells& cells, size_t row, const QString& text) {
        m_cellBytes.clear();
        m_cellBytes.append(text);
        cells.put(row, m_cellBytes.view());
    };
    if (options.column(1)) {
        EncodedCells& names = m_nameCells[options.indentAlts ? 1 : 0];
        if (names.rows() != m_records.size())
            names.reset(m_records.size());
        if (!names.has(index))
            keep(names, index, MemberCell(m_records[index], 1, options, m_isMain[index], m_ranks));
        page.appendEncoded(cellStart);
        page.appendEncoded(names.at(index));
    }
    // Bits 2 to 9 stand for ticked columns and bit 10 for English. Example: columns 2 and 5 ticked
    // in German give 4 + 32 = 36.
    int key = 0;
    for (int column = 2; column <= 9; ++column)
        key |= options.column(column) ? (1 << column) : 0;
    // The cells of numbers and last logins are written in the page language.
    key |= options.language == core::Language::English ? (1 << 10) : 0;
    if (key != m_otherCellsKey) {
        m_otherCells.reset(m_records.size());
        m_otherCellsKey = key;
    }
    if (!m_otherCells.has(index)) {
        QString cells;
        for (int column = 2; column <= 9; ++column)
            if (options.column(column))
                cells += cellText +
                         MemberCell(m_records[index], column, options, m_isMain[index], m_ranks);
        // The cached bytes already hold each cell's leading separator and the row end, so a single
        // append writes the rest of the row.
        keep(m_otherCells, index, cells + rowEndText);
    }
    page.appendEncoded(m_otherCells.at(index));
}

} // namespace kelvorn::exporter
