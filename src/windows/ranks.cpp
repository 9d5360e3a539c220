#include "windows/ranks.h"

#include "core/guilddatabase.h"
#include "core/pagetext.h"

#include <QVector>

#include <utility>

namespace kelvorn::windows {
using namespace core;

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
    for (const auto& [id, title] : rows) {
        if (!id.isValid())
            continue;
        const QString number = EscapePageText(id.toString());
        page += QStringLiteral("<A href=\"") + number + QStringLiteral("\">") + number +
                QStringLiteral("</A><BR>");
    }
    page += QStringLiteral("</CENTER></TD><TD><B>Titel</B><BR>");
    for (const auto& [id, title] : rows)
        page += EscapePageText(title.toString()) + QStringLiteral("<BR>");
    return page + QStringLiteral("</TR></TABLE></FONT>");
}

} // namespace kelvorn::windows
