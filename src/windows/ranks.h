// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/guildstore.h"

#include <QString>

namespace kelvorn::windows {

// The rank titles page: the rank numbers as links (target: the number) in
// one column, the titles (escaped, empty while none) in the other.
QString RanksHTML(core::GuildStore& store);

} // namespace kelvorn::windows
