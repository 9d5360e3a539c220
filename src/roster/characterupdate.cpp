// SPDX-License-Identifier: GPL-3.0-or-later
#include "roster/characterupdate.h"

#include "core/vocabulary.h"

namespace kelvorn::roster {
namespace {

QVariant textIfGiven(const QString& text) {
    return text.isEmpty() ? QVariant() : QVariant(text);
}

QVariant numberIfGiven(const QString& text) {
    const std::optional<qlonglong> number = WholeNumber(text);
    return number ? QVariant(*number) : QVariant();
}

} // namespace

std::optional<qlonglong> WholeNumber(const QString& text) {
    bool ok = false;
    // Trimming lets " 42 " through; toLongLong fails on an empty text, a fraction and a value
    // beyond the qlonglong range, and each of these gives nothing.
    const qlonglong number = text.trimmed().toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return number;
}

MemberUpdate MemberUpdateFor(const RosterCharacter& character) {
    MemberUpdate update;
    // The last name is always set: an empty one is written as a single blank, never left out.
    update.lastName = character.lastName.isEmpty() ? QStringLiteral(" ") : character.lastName;
    update.race = textIfGiven(character.race);
    update.characterClass = textIfGiven(character.characterClass);
    update.level = numberIfGiven(character.level);
    update.realmPoints = numberIfGiven(character.realmPoints);
    update.rank = numberIfGiven(character.guildRank);
    // lastOn gets the translated text while rosterLastOn keeps the roster's own wording; both stay
    // unset for an empty text.
    update.lastOn =
        character.lastOn.isEmpty() ? QVariant() : QVariant(core::TranslateLastOn(character.lastOn));
    update.rosterLastOn = textIfGiven(character.lastOn);
    return update;
}

} // namespace kelvorn::roster
