// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "roster/rosterindex.h"

#include <QString>
#include <QStringList>

namespace kelvorn::roster {

// One character as read from the roster. All fields are text as it stands
// for (XML references decoded), empty when the roster does not give it.
struct RosterCharacter {
    QString name;           // the "name" attribute up to its first blank
    QString lastName;       // between its first and second blank
    QString level;          // child element "level"
    QString characterClass; // "class", with Druid -> Druide and Bard -> Barde
    QString race;           // "race"
    QString realmPoints;    // "totalrp"
    QString lastOn;         // the "laston" attribute, in the roster's own words
    QString guildRank;      // "guildrank"
};

// The roster entry of a stored character name: the character of exactly that
// name, else the first one of that name with a last name. Every field is
// empty when the roster lists neither.
RosterCharacter ReadCharacter(const QString& name, const RosterIndex& roster);
// The character of the element that starts there (RosterIndex::findCharacter);
// every field empty for -1.
RosterCharacter ReadCharacterAt(const RosterIndex& roster, qsizetype start);

// "Druid" -> "Druide", "Bard" -> "Barde" (whole text, letter case ignored);
// every other class stays as it is.
QString RenamedClass(const QString& characterClass);

// The names of every character of the roster, in document order: the full
// names (name and last name), or only the part before the first blank.
QStringList GetRosterCharacterNames(const QString& roster, bool fullNames);

} // namespace kelvorn::roster
