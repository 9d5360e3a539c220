#include "export/exportmembers.h"

#include "export/pagebytes.h"

#include <QCollator>
#include <QCollatorSortKey>
#include <QHash>

#include <algorithm>
#include <numeric>

namespace kelvorn::exporter {
namespace {

// The columns the database compares with its letter-case-blind collation;
// the number columns compare their texts byte by byte.
bool comparesByCollation(int column) {
    return column != 5 && column != 6 && column != 7;
}

bool descending(int column) {
    return column == 5 || column == 7;
}

// A value as the database orders it: missing values first, then numbers by
// value, then texts.
enum class ValueClass { Null, Number, Text };

ValueClass classOf(const QVariant& value) {
    if (!value.isValid())
        return ValueClass::Null;
    switch (value.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Double:
        return ValueClass::Number;
    default:
        return ValueClass::Text;
    }
}

int compareNumbers(const QVariant& a, const QVariant& b) {
    if (a.typeId() == QMetaType::LongLong && b.typeId() == QMetaType::LongLong) {
        const qint64 x = a.toLongLong();
        const qint64 y = b.toLongLong();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    // long double holds every 64-bit whole number exactly.
    const auto wide = [](const QVariant& v) {
        return v.typeId() == QMetaType::LongLong ? static_cast<long double>(v.toLongLong())
                                                 : static_cast<long double>(v.toDouble());
    };
    const long double x = wide(a);
    const long double y = wide(b);
    return x < y ? -1 : (x > y ? 1 : 0);
}

} // namespace

ExportMembers::ExportMembers(core::SqlConnection& connection, YieldFunction yield)
    : m_records(ReadAllMemberRecords(connection, yield)), m_ranks(ReadRankTitles(connection)),
      m_yield(std::move(yield)) {
    prepare();
}

ExportMembers::ExportMembers(std::vector<MemberRecord> records, RankTitles ranks,
                             YieldFunction yield)
    : m_records(std::move(records)), m_ranks(std::move(ranks)), m_yield(std::move(yield)) {
    prepare();
}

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
        m_activeLastOn[i] = TakesPart(record, ExportOptions());
        m_inactiveRow[i] = InactiveRow(record);
        m_nameKey[i] = keyOf(record.text(1));
        m_mainCharKey[i] = keyOf(record.text(8));
        if (m_yield)
            m_yield();
    }
    m_keyCount = int(keys.size());
}

std::vector<int> ExportMembers::columnRanks(int column) const {
    const size_t count = m_records.size();
    const size_t at = size_t(column - 1);
    // Texts compared by the collation are compared through their sort keys,
    // each worked out once per distinct text.
    std::vector<int> keyOf(count, -1);
    std::vector<QCollatorSortKey> sortKeys;
    std::vector<QByteArray> utf8(count);
    if (comparesByCollation(column)) {
        QHash<QString, int> distinct;
        for (size_t i = 0; i < count; ++i) {
            const QVariant& value = m_records[i].values[at];
            if (classOf(value) != ValueClass::Text)
                continue;
            const QString text = value.toString();
            const auto found = distinct.constFind(text);
            if (found != distinct.cend()) {
                keyOf[i] = found.value();
                continue;
            }
            keyOf[i] = int(sortKeys.size());
            distinct.insert(text, keyOf[i]);
            sortKeys.push_back(core::textCollator().sortKey(text));
            if (m_yield)
                m_yield();
        }
    } else {
        for (size_t i = 0; i < count; ++i)
            if (classOf(m_records[i].values[at]) == ValueClass::Text)
                utf8[i] = m_records[i].values[at].toString().toUtf8();
    }
    const auto compare = [&](size_t a, size_t b) {
        const QVariant& x = m_records[a].values[at];
        const QVariant& y = m_records[b].values[at];
        const ValueClass cx = classOf(x);
        const ValueClass cy = classOf(y);
        if (cx != cy)
            return cx < cy ? -1 : 1;
        switch (cx) {
        case ValueClass::Null:
            return 0;
        case ValueClass::Number:
            return compareNumbers(x, y);
        case ValueClass::Text:
            break;
        }
        if (comparesByCollation(column)) {
            if (keyOf[a] == keyOf[b])
                return 0;
            const int order = sortKeys[size_t(keyOf[a])].compare(sortKeys[size_t(keyOf[b])]);
            return order < 0 ? -1 : (order > 0 ? 1 : 0);
        }
        const int order = utf8[a].compare(utf8[b]);
        return order < 0 ? -1 : (order > 0 ? 1 : 0);
    };

    // Dense ranks: equal values share a rank, so ranks compare as values do.
    std::vector<size_t> sorted(count);
    std::iota(sorted.begin(), sorted.end(), size_t(0));
    std::sort(sorted.begin(), sorted.end(),
              [&compare](size_t a, size_t b) { return compare(a, b) < 0; });
    std::vector<int> ranks(count);
    int rank = 0;
    for (size_t k = 0; k < count; ++k) {
        if (k > 0 && compare(sorted[k - 1], sorted[k]) != 0)
            ++rank;
        ranks[sorted[k]] = rank;
    }
    return ranks;
}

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

const QByteArray& ExportMembers::rowCells(size_t index, const ExportOptions& options) {
    int key = options[12] ? 1 : 0;
    for (int column = 1; column <= 9; ++column)
        key |= options[column] ? (1 << column) : 0;
    if (key != m_cellsKey) {
        m_cells.assign(m_records.size(), QByteArray());
        m_cellsKey = key;
    }
    QByteArray& cells = m_cells[index];
    if (cells.isEmpty())
        cells =
            PageBytes::encode(MemberRowCells(m_records[index], options, m_isMain[index], m_ranks));
    return cells;
}

} // namespace kelvorn::exporter
