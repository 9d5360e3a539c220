// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace kelvorn::html::bench {

// A member list page in the shape the member list builds: a lamp, the
// character's link and a line break per character, main characters bold.
// Each `variant` names every character anew, so no side can answer a text
// width from a cache filled by an earlier page.
QString memberListPage(int characters, int variant = 0);

// The same list in QTextDocument's best shape: one paragraph per line instead
// of one paragraph with a line break per line (quadratic for QTextDocument).
QString memberListBlocks(int characters, int variant = 0);

// A character info page: a table of `rows` rows of a label cell and a value.
QString characterInfoPage(int rows);

} // namespace kelvorn::html::bench
