#pragma once

#include "core/guildstore.h"

#include <QString>

namespace kelvorn::windows {
using namespace core;

// The rank titles page: the rank numbers as links (target: the number) in
// one column, the titles (escaped, empty while none) in the other.
QString RanksHTML(GuildStore& store);

} // namespace kelvorn::windows
