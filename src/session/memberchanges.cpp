// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/memberchanges.h"

#include "core/pagetext.h"

namespace kelvorn::session {
using core::HistoryKind;

// Builds the history events in a fixed order (last name, race, class, level, rank, realm points),
// each stamped with the character's name and `moment`, and holding the old and new values as text.
QList<core::HistoryEvent> MemberChanges(const QString& name, const StoredValues& before,
                                        const roster::MemberUpdate& update, const QString& moment) {
    QList<core::HistoryEvent> changes;
    const auto add = [&](HistoryKind kind, const QString& oldValue, const QString& newValue) {
        changes.append({name, moment, kind, oldValue, newValue});
    };
    const auto text = [&](HistoryKind kind, const QVariant& old, const QVariant& now) {
        // Records a text change only when both sides hold a value, the stored text is not blank
        // and the two texts differ exactly. For example, race "" to "Briton" records nothing,
        // because it is a first filling.
        if (now.isValid() && old.isValid() && !core::TrimBlanks(old.toString()).isEmpty() &&
            old.toString() != now.toString())
            add(kind, old.toString(), now.toString());
    };
    const auto number = [&](HistoryKind kind, const QVariant& old, const QVariant& now) {
        // Compares the values as 64-bit integers, so a stored value of "5" and an update of 5
        // count as equal. A missing stored value is a first filling and records nothing.
        if (now.isValid() && old.isValid() && old.toLongLong() != now.toLongLong())
            add(kind, old.toString(), now.toString());
    };

    // A single blank stands for no last name, as does empty text.
    if (before.lastName.isValid() &&
        core::TrimBlanks(before.lastName.toString()) != core::TrimBlanks(update.lastName))
        add(HistoryKind::LastName, before.lastName.toString(), update.lastName);
    text(HistoryKind::Race, before.race, update.race);
    text(HistoryKind::Class, before.characterClass, update.characterClass);
    number(HistoryKind::Level, before.level, update.level);
    // A stored rank of -1 marks a new row whose rank was never set, so -1 to 3 records nothing,
    // while 2 to 3 records Rank "2" to "3".
    if (!before.rank.isValid() || before.rank.toLongLong() != -1)
        number(HistoryKind::Rank, before.rank, update.rank);
    number(HistoryKind::RealmPoints, before.realmPoints, update.realmPoints);
    return changes;
}

} // namespace kelvorn::session
