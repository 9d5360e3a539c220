// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QCollator;

namespace kelvorn::core {

// The comparison the guild store uses for text: German, letter case
// ignored, umlauts included. For code that must match names as the store
// would, without asking the store for each one.
const QCollator& textCollator();

} // namespace kelvorn::core
