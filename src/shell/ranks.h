#pragma once

#include "sqlite.h"

#include <QString>

namespace kelvorn::shell {

// The rank titles page: the rank numbers as links (target: the number) in
// one column, the titles (escaped, empty while none) in the other.
QString RanksHTML(SqlConnection& connection);

// The stored title of a rank number (the link's target); empty text when
// none is stored or the number is unknown.
QString RankTitle(SqlConnection& connection, const QString& id);

// Stores the edited title of a rank number; an empty text stores NULL.
void StoreRankTitle(SqlConnection& connection, const QString& id, const QString& text);

} // namespace kelvorn::shell
