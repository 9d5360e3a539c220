// SPDX-License-Identifier: GPL-3.0-or-later
#include "benchpages.h"

#include <QStringList>

namespace kelvorn::html::bench {

namespace {

const char* const Lamps[] = {"green", "yellow", "orange", "red", "grey"};
const char* const Syllables[] = {"Ar", "bel", "cor", "dun", "el",  "fin", "gar", "hal",
                                 "is", "jor", "kel", "lun", "mor", "nix", "or",  "pel"};

// Builds three syllables from the lowest three base-16 digits of n, lowest first, then appends
// what is left of n after dividing by 4096; for n = 3 the digits 3, 0, 0 give "dunArAr",
// capitalised to "DunArAr", followed by "0".
QString madeUpName(int n) {
    QString name;
    for (int part = 0; part < 3; ++part) {
        name += QLatin1String(Syllables[n % 16]);
        n /= 16;
    }
    // The capital only changes the name when the first syllable is a lower-case one, since "Ar"
    // already starts with a capital.
    name[0] = name[0].toUpper();
    return name + QString::number(n);
}

} // namespace

QString memberListPage(int characters, int variant) {
    QString html = QStringLiteral("<font size=2><b>Mitglieder (%1)</b></font><br>").arg(characters);
    for (int i = 0; i < characters; ++i) {
        // Each variant starts 40,000 numbers apart, more than the largest list of 32,000, so two
        // variants never share an index. For variant 0 and i = 0 this gives n = 3. The product
        // stays within int while variant is below about 7,669.
        const QString name = madeUpName((variant * 40000 + i) * 7 + 3);
        // Indexes 0, 3, 6 and so on are bold: one character in three.
        const bool main = i % 3 == 0;
        html += QStringLiteral("<img src=\"%1\"> ").arg(QLatin1String(Lamps[i % 5]));
        html += main ? QStringLiteral("<b><a href=\"%1\">%1</a></b><br>").arg(name)
                     : QStringLiteral("<a href=\"%1\">%1</a><br>").arg(name);
    }
    return html;
}

QString memberListBlocks(int characters, int variant) {
    QString html = memberListPage(characters, variant);
    // The last member's trailing <br> also turns into a paragraph break, so the page ends with one
    // empty paragraph.
    html.replace(QStringLiteral("<br>"), QStringLiteral("</p><p style=\"margin:0\">"));
    return QStringLiteral("<p style=\"margin:0\">") + html + QStringLiteral("</p>");
}

QString characterInfoPage(int rows) {
    static const QStringList labels{"Klasse",         "Rasse",     "Stufe",       "Rang",
                                    "Gilde",          "Realmrang", "Realmpunkte", "Zuletzt online",
                                    "Hauptcharakter", "Notiz"};
    static const QStringList values{
        "Druide", "Kelte",     "50",          "3",        "Die Wanderer",
        "5L2",    "1.234.567", "vor 2 Tagen", "Arbelcor", "Heiler der Gruppe"};
    QString html = QStringLiteral("<h3>Arbelcor</h3><table width=100% cellspacing=2 cellpadding=3 "
                                  "border=1>");
    for (int i = 0; i < rows; ++i) {
        // Labels and values both have ten entries, so they cycle together; 60 rows repeat the ten
        // pairs six times.
        html += QStringLiteral("<tr><td width=30%>%1</td><td>%2</td></tr>")
                    .arg(labels[i % labels.size()], values[i % values.size()]);
    }
    html += QStringLiteral("</table><br><a href=\"BACK\">Zurück</a>");
    return html;
}

} // namespace kelvorn::html::bench
