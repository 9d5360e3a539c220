// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/encodedcells.h"

#include <algorithm>
#include <cstring>

namespace kelvorn::exporter {
namespace {

// Large enough that a block per thousand rows is few, small enough that the
// last one's unused end does not count.
constexpr size_t kBlockBytes = 64 * 1024;

// What marks a known empty cell: any address that is not null.
const char kEmpty = 0;

} // namespace

void EncodedCells::reset(size_t rows) {
    m_cells.assign(rows, Cell());
    m_cells.shrink_to_fit();
    m_blocks.clear();
    m_blockUsed = 0;
    m_blockSize = 0;
}

void EncodedCells::put(size_t row, QByteArrayView bytes) {
    const size_t size = size_t(bytes.size());
    if (size == 0) {
        m_cells[row] = {&kEmpty, 0};
        return;
    }
    if (m_blockSize - m_blockUsed < size) {
        // A cell longer than a block gets a block of its own.
        m_blockSize = std::max(kBlockBytes, size);
        m_blocks.push_back(std::make_unique<char[]>(m_blockSize));
        m_blockUsed = 0;
    }
    char* data = m_blocks.back().get() + m_blockUsed;
    std::memcpy(data, bytes.data(), size);
    m_blockUsed += size;
    m_cells[row] = {data, size};
}

} // namespace kelvorn::exporter
