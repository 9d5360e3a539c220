// SPDX-License-Identifier: GPL-3.0-or-later
#include "roster/rostercharacter.h"

#include "roster/xmlscan.h"
#include "roster/xmltext.h"

namespace kelvorn::roster {
namespace {

// Gives the decoded text of the child element with that tag, or empty text when the element lacks
// it.
QString childText(const QString& element, const QString& tag) {
    return DecodeXmlText(GetXmlElement(element, tag, false, false));
}

} // namespace

// Only a whole-text match is renamed: "DRUID" gives "Druide", but "Druids" or " Druid" stay as
// they are.
QString RenamedClass(const QString& characterClass) {
    if (characterClass.compare(QLatin1String("Druid"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Druide");
    if (characterClass.compare(QLatin1String("Bard"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Barde");
    return characterClass;
}

RosterCharacter ReadCharacter(const QString& name, const RosterIndex& roster) {
    return ReadCharacterAt(roster, roster.findCharacter(name));
}

RosterCharacter ReadCharacterAt(const RosterIndex& roster, qsizetype start) {
    RosterCharacter character;
    // A negative start and an element without a closing tag both leave every field empty.
    const QString element = start < 0 ? QString() : roster.elementAt(start);
    if (element.isEmpty())
        return character;
    const QString fullName =
        DecodeXmlText(GetXmlAttribute(element, QStringLiteral("name"), QString(), true));
    // The name is split at single blanks: "Aldo Brant" gives Aldo and Brant, "Aldo" gives an empty
    // last name, and any third word is dropped.
    character.name = fullName.section(QLatin1Char(' '), 0, 0);
    character.lastName = fullName.section(QLatin1Char(' '), 1, 1);
    character.lastOn =
        DecodeXmlText(GetXmlAttribute(element, QStringLiteral("laston"), QString(), true));
    character.characterClass = RenamedClass(childText(element, QStringLiteral("class")));
    character.guildRank = childText(element, QStringLiteral("guildrank"));
    character.race = childText(element, QStringLiteral("race"));
    character.level = childText(element, QStringLiteral("level"));
    character.realmPoints = childText(element, QStringLiteral("totalrp"));
    return character;
}

QStringList GetRosterCharacterNames(const QString& roster, bool fullNames) {
    QStringList names;
    const QString pattern = QStringLiteral("character name=");
    for (qsizetype at = indexOfNoCase(roster, pattern); at >= 0;
         at = indexOfNoCase(roster, pattern, at + 1)) {
        // The value starts after the opening quote and ends before the next
        // quote from its second character on.
        const qsizetype start = at + pattern.size() + 1;
        const qsizetype end = roster.indexOf(QLatin1Char('"'), start + 1);
        // The loop stops at the first value without a closing quote, so names after it are not
        // collected.
        if (start >= roster.size() || end < 0)
            break;
        const QString name = DecodeXmlText(roster.mid(start, end - start));
        // Without fullNames only the text before the first blank is kept, the same part that
        // ReadCharacterAt stores as the name.
        names << (fullNames ? name : name.section(QLatin1Char(' '), 0, 0));
    }
    return names;
}

} // namespace kelvorn::roster
