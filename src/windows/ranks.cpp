// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/ranks.h"

#include "core/guildstore.h"
#include "core/pagetext.h"

#include <QCoreApplication>

#include <algorithm>
#include <limits>
#include <vector>

namespace kelvorn::windows {
using namespace core;

// Builds a two-column table: the left column holds one link per numbered rank, the right one line
// per row's title.
QString RanksHTML(GuildStore& store) {
    // By rank number, rows without one first.
    std::vector<RankTitleRow> rows = store.rankTitles();
    // Rows without an id sort as the smallest qint64, so they come first. stable_sort keeps rows
    // with equal ids in the store's order. Example: ids 3, none, 1 become none, 1, 3.
    std::stable_sort(rows.begin(), rows.end(), [](const RankTitleRow& a, const RankTitleRow& b) {
        return a.id.value_or(std::numeric_limits<qint64>::min()) <
               b.id.value_or(std::numeric_limits<qint64>::min());
    });

    QString page = QStringLiteral("<FONT Size=\"3\">") +
                   QCoreApplication::translate("Ranks", "Klick auf die Rangnummer, um den Titel "
                                                        "des Rangs zu ändern.") +
                   QStringLiteral("<BR><TABLE border=\"0\"><TR><TD Width=\"30%\"><B>") +
                   QCoreApplication::translate("Ranks", "Rangnummer") +
                   QStringLiteral("</B><BR><CENTER>");
    for (const RankTitleRow& row : rows) {
        // Rows without an id get no number link here, but the title loop below still writes a line
        // for them.
        if (!row.id)
            continue;
        // The number is both link text and target, so a click hands back just the rank number.
        const QString number = EscapePageText(QString::number(*row.id));
        page += QStringLiteral("<A href=\"") + number + QStringLiteral("\">") + number +
                QStringLiteral("</A><BR>");
    }
    page += QStringLiteral("</CENTER></TD><TD><B>") +
            QCoreApplication::translate("Ranks", "Titel") + QStringLiteral("</B><BR>");
    for (const RankTitleRow& row : rows)
        page += EscapePageText(row.title.value_or(QString())) + QStringLiteral("<BR>");
    return page + QStringLiteral("</TR></TABLE></FONT>");
}

} // namespace kelvorn::windows
