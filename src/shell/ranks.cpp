/*
 * Renders the rank table and reads and writes a rank's title in tblRanks, keyed by the number that
 * the page's links carry.
 */
#include "ranks.h"

#include "guilddatabase.h"
#include "pagetext.h"

#include <QVector>

#include <utility>

namespace kelvorn::shell {
namespace {

// The rank number as bound value: a number when it reads as one, so that it
// matches the numeric ID column; any other text matches no row.
QVariant rankId(const QString& id) {
    bool ok = false;
    // " 3 " trims to 3 and binds as a number; "3a" fails to convert and binds as text.
    const qlonglong number = id.trimmed().toLongLong(&ok);
    return ok ? QVariant(number) : QVariant(id);
}

} // namespace

QString RanksHTML(SqlConnection& connection) {
    QVector<std::pair<QVariant, QVariant>> rows;
    {
        SqlQuery query(connection, QStringLiteral("SELECT * FROM tblRanks ORDER BY 1 ASC"));
        while (query.next())
            rows.append({query.value(QStringLiteral("ID")), query.value(QStringLiteral("Name"))});
    }

    QString page = QStringLiteral("<FONT Size=\"3\">Klick auf die Rangnummer, um den Titel des "
                                  "Rangs zu ändern.<BR><TABLE border=\"0\"><TR>"
                                  "<TD Width=\"30%\"><B>Rangnummer</B><BR><CENTER>");
    // The rank numbers fill one cell, each a link whose target is the number itself.
    for (const auto& [id, title] : rows) {
        if (!id.isValid())
            continue;
        const QString number = EscapePageText(id.toString());
        page += QStringLiteral("<A href=\"") + number + QStringLiteral("\">") + number +
                QStringLiteral("</A><BR>");
    }
    page += QStringLiteral("</CENTER></TD><TD><B>Titel</B><BR>");
    // The titles fill the second cell, one line per row; a NULL title gives an empty line.
    for (const auto& [id, title] : rows)
        page += EscapePageText(title.toString()) + QStringLiteral("<BR>");
    return page + QStringLiteral("</TR></TABLE></FONT>");
}

QString RankTitle(SqlConnection& connection, const QString& id) {
    // An unknown number or a NULL title falls back to the empty default.
    return LookupValue(QStringLiteral("Name"), QStringLiteral("tblRanks"), &connection,
                       QStringLiteral("ID=?"), {rankId(id)}, QString())
        .toString();
}

void StoreRankTitle(SqlConnection& connection, const QString& id, const QString& text) {
    // An empty text binds an invalid QVariant, i.e. NULL, rather than an empty string.
    const QVariant title = text.isEmpty() ? QVariant() : QVariant(text);
    connection.execute(QStringLiteral("UPDATE tblRanks Set [Name]=? WHERE [ID]=?"),
                       {title, rankId(id)});
}

} // namespace kelvorn::shell
