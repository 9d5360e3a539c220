// SPDX-License-Identifier: GPL-3.0-or-later
#include "roster/characterimport.h"

#include "roster/rostercharacter.h"

namespace kelvorn::roster {

QStringList ImportCandidates(const RosterIndex& roster, bool all) {
    QStringList candidates;
    for (const QString& fullName : GetRosterCharacterNames(roster.text(), true)) {
        // The stored name is the text before the first blank, so "Aldo Brand" gives "Aldo"; a
        // leading blank gives an empty name, which is skipped.
        const QString name = fullName.section(QLatin1Char(' '), 0, 0);
        if (name.isEmpty())
            continue;
        if (!all) {
            // Only the filtered run reads the character, looked up by that first word.
            const QString lastOn = ReadCharacter(name, roster).lastOn;
            if (!lastOn.isEmpty() && lastOn.toLower() == QLatin1String("inactive"))
                continue;
        }
        candidates << fullName;
    }
    return candidates;
}

} // namespace kelvorn::roster
