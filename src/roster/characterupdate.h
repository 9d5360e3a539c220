#pragma once

#include "core/sqlite.h"
#include "roster/rostercharacter.h"

#include <QString>
#include <QVariant>
#include <optional>

namespace kelvorn::roster {

// What the update run writes into the row of a character the roster lists.
// A null value leaves its column as it is.
struct MemberUpdate {
    QString lastName;        // the last name, or a single blank when none is given
    QVariant race;           // text, only when given
    QVariant characterClass; // text, only when given
    QVariant level;          // whole numbers, only when given as one
    QVariant realmPoints;
    QVariant rank;
    QVariant lastOn; // the German last-login text, only when given
};

// The text as a whole number (blanks around it allowed); nothing for an empty
// text or one that is not a whole number ("12.5", "50a"), so the stored
// value stays.
std::optional<qlonglong> WholeNumber(const QString& text);

MemberUpdate MemberUpdateFor(const RosterCharacter& character);

// Writes the update into one row of tblMembers (by its rowid); its MainChar
// becomes a single blank when it is empty or only blanks. The stored name is
// never written. False when the statement fails.
bool WriteMemberUpdate(core::SqlConnection& connection, qint64 rowId, const MemberUpdate& update);

} // namespace kelvorn::roster
