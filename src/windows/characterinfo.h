// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/guildstore.h"

#include <QString>

namespace kelvorn::windows {

// The panel's document for one character: facts, rank title, lamp, the
// delete and chooser links; with relations also its main character (for an
// alt) or its alts (listed even when the name itself is not stored); with
// relations the "Verlauf" block of its history follows its facts.
// An empty name gives "</FONT>" alone. Values are escaped. With
// playerLastLogin (export option 17) a main character with alts also shows
// its player's freshest last login over all its characters, with its lamp.
QString CharacterInfoPage(core::GuildStore& store, const QString& name, bool withRelations,
                          bool playerLastLogin = false);

} // namespace kelvorn::windows
