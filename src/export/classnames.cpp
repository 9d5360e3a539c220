// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/classnames.h"

#include <QStringList>

namespace kelvorn::exporter {
namespace {

// One class in three forms. The female field may hold several spellings split at "|", and each of
// them maps back to the male form.
struct ClassName {
    const char* male;
    const char* female; // "|" between two forms
    const char* plural;
};

// The class vocabulary of the game in German (plus two English names).
const ClassName kClassNames[] = {
    {"Novize", "Novizin", "Novizen"},
    {"Waffenmeister", "Waffenmeisterin", "Waffenmeister"},
    {"Kabbalist", "Kabbalistin", "Kabbalisten"},
    {"Kleriker", "Klerikerin", "Kleriker"},
    {"Elementalist", "Elementalistin", "Elementalisten"},
    {"Kämpfer", "Kämpferin", "Kämpfer"},
    {"Ordensbruder", "Ordensschwester", "Ordensbrüder"},
    {"Infiltrator", "Infiltrator", "Infiltratoren"},
    {"Magier", "Magierin", "Magier"},
    {"Söldner", "Söldnerin", "Söldner"},
    {"Minnesänger", "Minnesängerin", "Minnesänger"},
    {"Paladin", "Paladina", "Paladine"},
    {"Gauner", "Gaunerin", "Gauner"},
    {"Kundschafter", "Kundschafterin", "Kundschafter"},
    {"Hexer", "Hexe", "Hexer"},
    {"Theurg", "Theurgin", "Theurgen"},
    {"Zauberer", "Zaubererin|Zauberin", "Zauberer"},
    {"Barde", "Bardin|Bard", "Barden"},
    {"Schwertmeister", "Schwertmeisterin", "Schwertmeister"},
    {"Champion", "Champion", "Champions"},
    {"Druide", "Druidin|Druid", "Druiden"},
    {"Hüter", "Hüterin", "Hüter"},
    {"Eldritch", "Eldritch", "Eldritchs"},
    {"Beschwörer", "Beschwörerin", "Beschwörer"},
    {"Wächter", "Wächterin", "Wächter"},
    {"Fian", "Fian", "Fianna"},
    {"Mentalist", "Mentalistin", "Mentalisten"},
    {"Eleve", "Eleven", "Eleven"},
    {"Nachtschatten", "Nachtschatten", "Nachtschatten"},
    {"Waldläufer", "Waldläuferin", "Waldläufer"},
    {"Brigant", "Brigantin", "Briganten"},
    {"Berserker", "Berserkerin", "Berserker"},
    {"Heiler", "Heilerin", "Heiler"},
    {"Jäger", "Jägerin", "Jäger"},
    {"Mystiker", "Mystikerin", "Mystiker"},
    {"Schurke", "Schurkin", "Schurken"},
    {"Runenmeister", "Runenmeisterin", "Runenmeister"},
    {"Seher", "Seherin", "Seher"},
    {"Schattenklinge", "Schattenklinge", "Schattenklingen"},
    {"Skalde", "Skaldin", "Skalden"},
    {"Schamane", "Schamanin", "Schamanen"},
    {"Geisterbeschwörer", "Geisterbeschwörerin", "Geisterbeschwörer"},
    {"Donnerkrieger", "Donnerkriegerin", "Donnerkrieger"},
    {"Wikinger", "Wikingerin", "Wikinger"},
    {"Krieger", "Kriegerin", "Krieger"},
};

} // namespace

// Only female forms are searched, and the first match in table order wins, so a male or unknown
// name falls through unchanged. Example: "Zauberin" is split from "Zaubererin|Zauberin" and gives
// "Zauberer". "Eleven" is Eleve's female form, so it also gives "Eleve".
QString MaleClassName(const QString& className) {
    for (const ClassName& entry : kClassNames) {
        // The forms are split anew for each entry on every call; no lookup table is kept.
        const QStringList forms = QString::fromUtf8(entry.female).split(QLatin1Char('|'));
        for (const QString& form : forms)
            if (form.compare(className, Qt::CaseInsensitive) == 0)
                return QString::fromUtf8(entry.male);
    }
    // No female form matched: the argument comes back exactly as given, letter case included.
    return className;
}

QString ClassPlural(const QString& className) {
    // The plural is looked up by the male column alone, so female forms are mapped first. "Hexe"
    // gives "Hexer", whose plural is "Hexer"; "Bard" gives "Barde" and then "Barden".
    const QString male = MaleClassName(className);
    for (const ClassName& entry : kClassNames)
        if (QString::fromUtf8(entry.male).compare(male, Qt::CaseInsensitive) == 0)
            return QString::fromUtf8(entry.plural);
    // An unknown name comes back as passed. A name that is both male and female, such as
    // "Champion", resolves through its own entry to "Champions".
    return className;
}

} // namespace kelvorn::exporter
