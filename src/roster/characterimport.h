// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "roster/rosterindex.h"

#include <QStringList>

namespace kelvorn::roster {

// The roster's characters an import takes over, in document order, as full
// names: all of them, or (all false) those whose last login is not
// "Inactive" in any letter case. A name that begins with a blank (no first
// word to store) is left out. Whether a name is stored already is the
// caller's to judge, by the name's first word.
QStringList ImportCandidates(const RosterIndex& roster, bool all);

} // namespace kelvorn::roster
