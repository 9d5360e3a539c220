// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/textcompare.h"

#include <QCollator>

#include <algorithm>
#include <numeric>

namespace kelvorn::core {

std::vector<int> TextOrder(size_t count, const std::function<const QString&(size_t)>& textOf) {
    std::vector<QCollatorSortKey> keys;
    keys.reserve(count);
    std::vector<bool> empty(count);
    for (size_t i = 0; i < count; ++i) {
        const QString& text = textOf(i);
        keys.push_back(textCollator().sortKey(text));
        empty[i] = text.isEmpty();
    }
    // The collator puts an empty text before every other one, even before a
    // text of only characters it ignores, whose sort key equals the empty one's.
    const auto less = [&](int a, int b) {
        if (empty[size_t(a)] || empty[size_t(b)])
            return empty[size_t(a)] && !empty[size_t(b)];
        return keys[size_t(a)].compare(keys[size_t(b)]) < 0;
    };
    std::vector<int> order(count);
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), less);
    return order;
}

} // namespace kelvorn::core
