// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/guildstate.h"

#include <QString>

namespace kelvorn::session {

// How many of the stored characters (rows with a name) the roster lists.
struct LeaverCount {
    int stored = 0;
    int listed = 0;
    int leavers() const { return stored - listed; }
};

// The largest share of leavers an update run removes without the guard, in
// percent: Update/MaxLeaverPercent of the guild settings file, 50 when it is
// missing or no whole number from 0 to 100.
int MaxLeaverPercent(const core::GuildState& state);

// A roster that lists none of the stored characters, or (with at least ten
// stored) loses more than the allowed share of them, looks broken: the run
// removes nobody unless the user says otherwise. Exactly half with the
// default share is not broken; nine stored are judged only by "none listed".
bool LooksBroken(const LeaverCount& count, int maxLeaverPercent);

// The warning with the numbers, asking whether to remove them anyway.
QString BrokenRosterQuestion(const QString& guild, const LeaverCount& count);
// The one line of a silent run that removed nobody because of the guard.
QString BrokenRosterLine(const QString& guild, const LeaverCount& count);

} // namespace kelvorn::session
