// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>

#include <memory>
#include <vector>

namespace kelvorn::exporter {

// One encoded cell (or run of cells) per row, worked out once and written
// into many pages. The bytes lie packed in large blocks, so a guild of tens
// of thousands of rows costs its bytes and a pointer per row, not a heap
// block per cell, and nothing moves once stored.
class EncodedCells final {
public:
    // Forgets every cell; room for `rows` rows, none of them known.
    void reset(size_t rows);
    size_t rows() const { return m_cells.size(); }
    bool has(size_t row) const { return m_cells[row].data != nullptr; }
    QByteArrayView at(size_t row) const {
        return QByteArrayView(m_cells[row].data, qsizetype(m_cells[row].size));
    }
    // Keeps a copy of `bytes` as the row's cell.
    void put(size_t row, QByteArrayView bytes);

private:
    struct Cell {
        const char* data = nullptr;
        size_t size = 0;
    };
    std::vector<Cell> m_cells;
    std::vector<std::unique_ptr<char[]>> m_blocks;
    size_t m_blockUsed = 0;
    size_t m_blockSize = 0;
};

} // namespace kelvorn::exporter
