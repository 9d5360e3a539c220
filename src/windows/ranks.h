#pragma once

#include "core/sqlite.h"

#include <QString>

namespace kelvorn::windows {
using namespace core;

// The rank titles page: the rank numbers as links (target: the number) in
// one column, the titles (escaped, empty while none) in the other.
QString RanksHTML(SqlConnection& connection);

} // namespace kelvorn::windows
