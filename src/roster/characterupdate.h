// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/guildrecords.h"
#include "roster/rostercharacter.h"

#include <QString>
#include <QVariant>
#include <optional>

namespace kelvorn::roster {

// What the update run writes into the row of a character the roster lists.
using MemberUpdate = core::MemberUpdate;

// The text as a whole number (blanks around it allowed); nothing for an empty
// text or one that is not a whole number ("12.5", "50a"), so the stored
// value stays.
std::optional<qlonglong> WholeNumber(const QString& text);

MemberUpdate MemberUpdateFor(const RosterCharacter& character);

} // namespace kelvorn::roster
