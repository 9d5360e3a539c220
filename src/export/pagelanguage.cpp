// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/pagelanguage.h"

#include "core/guildtrend.h"
#include "core/settings.h"
#include "core/vocabulary.h"
#include "export/classnames.h"

#include <QLocale>

namespace kelvorn::exporter {
namespace {

// Fields go in PageTexts' order; the nine column headings follow kMemberColumns, and a "<BR>"
// inside a heading splits it over two lines. The texts hold page markup and are placed without
// escaping.
const PageTexts kGerman = {
    "Mitglieder der Gilde ",
    "Diese Liste wurde am ",
    " generiert.<BR>",
    "Die Daten der Chars basieren auf dem Stand vom ",
    ".<BR>",
    {"Name", "Nachname", "Volk", "Klasse", "Level", "Gildenrang", "Reichs-<BR>punkte",
     "Hauptchar", "Zuletzt<BR>eingeloggt"},
    "Möchten Sie, dass Nebenchars unter ihren Hauptchars angezeigt werden?",
    "Möchten Sie, dass Nebenchars nicht unter ihren Hauptchars angezeigt werden?",
    "Hauptchar",
    "Nebenchars",
    "Beim Zählen wurden nur die aktiven Chars berücksichtigt, "
    "die Anzahl der inaktiven Chars steht in Klammern.",
    "Die Farben stellen den Zeitpunkt des letzten Einloggens dar:",
    "Erstellt mit ",
    "DAoC Kelvorn %1 &ndash; die Daten stammen aus dem Herald, "
    "dem Roster-Dienst von Dark Age of Camelot.",
    "Entwicklung der Gilde",
    "Entwicklung der Gilde ",
    "Aktive Spieler und aktive Chars nach dem letzten Abgleich jedes Tages; "
    "darunter die neuen und gegangenen Chars des Tages. Wo ein Wert nicht "
    "bekannt ist, hat die Linie eine Lücke.<BR>",
    {"Die letzten 30 Tage", "Das letzte Jahr", "Alle Abgleiche"},
};

// Same order as kGerman, field for field; the closing notice keeps its %1 for the version.
const PageTexts kEnglish = {
    "Members of ",
    "This list was generated on ",
    ".<BR>",
    "The character data is as of ",
    ".<BR>",
    {"Name", "Last name", "Race", "Class", "Level", "Guild rank", "Realm<BR>points",
     "Main character", "Last<BR>login"},
    "Would you like the alts listed under their main characters?",
    "Would you like the alts listed on their own, not under their main characters?",
    "Main character",
    "Alts",
    "Only active characters were counted; the number of inactive characters is shown "
    "in parentheses.",
    "The colours show when each character last logged in:",
    "Made with ",
    "DAoC Kelvorn %1 &ndash; the data comes from the Herald, "
    "the roster service of Dark Age of Camelot.",
    "Guild trend",
    "Guild trend of ",
    "Active players and active characters after the last update of each day; below them "
    "the characters that joined and left that day. Where a value is not known, the line "
    "has a gap.<BR>",
    {"The last 30 days", "The last year", "All updates"},
};

// English pages write dates the same way for every English reader: the
// month as a word, so "4 December" cannot be read as April, and the
// 24-hour clock of the roster's own time stamps.
QLocale englishLocale() {
    QLocale locale(QLocale::English, QLocale::UnitedKingdom);
    // Default options keep group separators in the numbers this locale writes.
    locale.setNumberOptions(QLocale::DefaultNumberOptions);
    return locale;
}

// One table row: the singular as matched and written, and its plural.
struct EnglishClass {
    const char* name;
    const char* plural;
};

// The classes of the game as English rosters name them, with their plurals.
const EnglishClass kEnglishClasses[] = {
    // Albion
    {"Armsman", "Armsmen"},
    {"Cabalist", "Cabalists"},
    {"Cleric", "Clerics"},
    {"Friar", "Friars"},
    {"Heretic", "Heretics"},
    {"Infiltrator", "Infiltrators"},
    {"Mercenary", "Mercenaries"},
    {"Minstrel", "Minstrels"},
    {"Necromancer", "Necromancers"},
    {"Paladin", "Paladins"},
    {"Reaver", "Reavers"},
    {"Scout", "Scouts"},
    {"Sorcerer", "Sorcerers"},
    {"Theurgist", "Theurgists"},
    {"Wizard", "Wizards"},
    {"Fighter", "Fighters"},
    {"Acolyte", "Acolytes"},
    {"Mage", "Mages"},
    {"Elementalist", "Elementalists"},
    {"Rogue", "Rogues"},
    {"Disciple", "Disciples"},
    {"Mauler", "Maulers"},
    // Midgard
    {"Berserker", "Berserkers"},
    {"Bonedancer", "Bonedancers"},
    {"Healer", "Healers"},
    {"Hunter", "Hunters"},
    {"Runemaster", "Runemasters"},
    {"Savage", "Savages"},
    {"Shadowblade", "Shadowblades"},
    {"Shaman", "Shamans"},
    {"Skald", "Skalds"},
    {"Spiritmaster", "Spiritmasters"},
    {"Thane", "Thanes"},
    {"Valkyrie", "Valkyries"},
    {"Warlock", "Warlocks"},
    {"Warrior", "Warriors"},
    {"Viking", "Vikings"},
    {"Seer", "Seers"},
    {"Mystic", "Mystics"},
    // Hibernia
    {"Animist", "Animists"},
    {"Bainshee", "Bainshees"},
    {"Bard", "Bards"},
    {"Blademaster", "Blademasters"},
    {"Champion", "Champions"},
    {"Druid", "Druids"},
    {"Eldritch", "Eldritches"},
    {"Enchanter", "Enchanters"},
    {"Hero", "Heroes"},
    {"Mentalist", "Mentalists"},
    {"Nightshade", "Nightshades"},
    {"Ranger", "Rangers"},
    {"Valewalker", "Valewalkers"},
    {"Vampiir", "Vampiirs"},
    {"Warden", "Wardens"},
    {"Guardian", "Guardians"},
    {"Naturalist", "Naturalists"},
    {"Magician", "Magicians"},
    {"Stalker", "Stalkers"},
    {"Forester", "Foresters"},
};

// A case-insensitive linear search; the first entry whose name matches wins, and nullptr means the
// class is not in the table.
const EnglishClass* englishClass(const QString& className) {
    for (const EnglishClass& entry : kEnglishClasses)
        if (className.compare(QLatin1String(entry.name), Qt::CaseInsensitive) == 0)
            return &entry;
    return nullptr;
}

} // namespace

const PageTexts& TextsOf(core::Language language) {
    // Every language but English gets the German texts.
    return language == core::Language::English ? kEnglish : kGerman;
}

QString PageTimestampText(const core::GuildState& state, core::Language language,
                          const QDateTime& moment) {
    // German pages hand every case, an invalid moment included, to core::DataTimestampText.
    if (language == core::Language::German)
        return core::DataTimestampText(state, moment);
    QDateTime when = moment;
    // An invalid moment means the stored roster time is shown instead; without a stored time the
    // text is empty.
    if (!when.isValid()) {
        const QString stored = core::GuildSettings(state).value(core::GuildKey::TimeStamp);
        if (stored.isEmpty())
            return QString();
        when = core::parseTimestamp(stored);
        if (!when.isValid())
            return stored; // what the roster said rather than nothing, as German pages do
    }
    // Weekday, day, full month name, four-digit year and 24-hour time.
    return englishLocale().toString(when, QStringLiteral("dddd, d MMMM yyyy, HH:mm"));
}

QString PageNumber(qint64 value, core::Language language) {
    if (language == core::Language::German)
        return core::FormatNumber(value);
    // German grouping comes from core::FormatNumber; English uses commas, so 1234567 becomes
    // "1,234,567".
    return englishLocale().toString(value);
}

QString PageDayText(const QDate& day, core::Language language) {
    // German dates have a two-digit day and month and a four-digit year; English ones have the day
    // without a leading zero and the short month name.
    if (language == core::Language::German)
        return core::germanLocale().toString(day, QStringLiteral("dd.MM.yyyy"));
    return englishLocale().toString(day, QStringLiteral("d MMM yyyy"));
}

QString PageAxisDayText(const QDate& day, bool withYear, core::Language language) {
    if (language == core::Language::German)
        return core::TrendDayText(day, withYear);
    // withYear adds a two-digit year; without it only the day and the short month remain.
    return englishLocale().toString(day, withYear ? QStringLiteral("d MMM yy")
                                                  : QStringLiteral("d MMM"));
}

QString PageLastOn(const QString& stored, core::Language language) {
    // The German words first, whether stored or still the roster's.
    const QString german = core::TranslateLastOn(stored);
    // The English text is made from this German result.
    if (language == core::Language::German)
        return german;
    QString english = german;
    // Each word is replaced in any letter case, so "3 Tage" becomes "3 days" and "2 Wochen"
    // becomes "2 weeks"; words not listed here stay German.
    english.replace(QStringLiteral("kürzlich"), QStringLiteral("recently"), Qt::CaseInsensitive);
    english.replace(QStringLiteral("Tage"), QStringLiteral("days"), Qt::CaseInsensitive);
    english.replace(QStringLiteral("Wochen"), QStringLiteral("weeks"), Qt::CaseInsensitive);
    english.replace(QStringLiteral("inaktiv"), QStringLiteral("inactive"), Qt::CaseInsensitive);
    return english;
}

QString CountedClassName(const QString& className, core::Language language) {
    // On English pages a class found in the table is written in the table's spelling, so
    // "mercenary" counts as "Mercenary"; unknown classes and German pages use MaleClassName.
    if (language == core::Language::English)
        if (const EnglishClass* entry = englishClass(className))
            return QLatin1String(entry->name);
    return MaleClassName(className);
}

QString PageClassPlural(const QString& className, core::Language language) {
    // A class in the English table gives its plural, such as "Mercenary" giving "Mercenaries"; any
    // other class, and every German page, falls back to ClassPlural.
    if (language == core::Language::English) {
        const QString plural = EnglishClassPlural(className);
        if (!plural.isEmpty())
            return plural;
    }
    return ClassPlural(className);
}

QString EnglishClassPlural(const QString& className) {
    const EnglishClass* entry = englishClass(className);
    // An empty result means the class was not found, which PageClassPlural relies on.
    return entry ? QString::fromLatin1(entry->plural) : QString();
}

} // namespace kelvorn::exporter
