// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <cstddef>
#include <functional>
#include <vector>

class QCollator;

namespace kelvorn::core {

// The comparison the guild store uses for text: German, letter case
// ignored, umlauts included. For code that must match names as the store
// would, without asking the store for each one.
const QCollator& textCollator();

// The indexes 0 to count - 1 ordered by the text each stands for, as
// textCollator().compare() orders them, texts it holds equal in the order of
// their indexes: one sort key per text instead of two conversions per
// comparison.
std::vector<int> TextOrder(size_t count, const std::function<const QString&(size_t)>& textOf);

} // namespace kelvorn::core
