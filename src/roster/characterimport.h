#pragma once

#include "core/history.h"
#include "core/sqlite.h"
#include "roster/rosterindex.h"

#include <QStringList>

namespace kelvorn::roster {

// Takes the roster's characters that are not stored yet into tblMembers, in
// document order: all of them, or (all false) those whose last login is not
// "Inactive" in any letter case. A new row holds the name (the part before
// the first blank), rank -1 and a single blank as main character; the update
// run fills in the rest. A name already stored, in any letter case, is
// skipped, so of two characters with one first name only the first is taken.
// A former member of that name is restored instead (keeping its main
// character and history), else the new row is recorded as joined; both in the
// caller's transaction. Returns the full names taken over. Pending events run
// after each name. A statement that fails stops the import and sets *failed
// (when given): the caller rolls back, so no row lands without its history.
QStringList ImportCharacters(core::SqlConnection& connection, const RosterIndex& roster, bool all,
                             const core::HistoryContext& history = {}, bool* failed = nullptr);

} // namespace kelvorn::roster
