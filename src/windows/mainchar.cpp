#include "windows/mainchar.h"

#include "core/commandwords.h"
#include "core/namelinks.h"
#include "core/pagetext.h"

namespace kelvorn::windows {
using namespace core;

QString MainCharListHTML(SqlConnection& connection, const QString& charName) {
    QString page = QStringLiteral("<FONT Size=\"3\"><b><A href=\"") + commands::NoMainChar +
                   QStringLiteral("\">(kein Mainchar)</A><BR></b>");
    SqlQuery query(connection,
                   QStringLiteral("SELECT Name, LastName, MainChar FROM tblMembers "
                                  "WHERE MainChar=? COLLATE GERMAN_NOCASE AND [Name]<>? COLLATE GERMAN_NOCASE "
                                  "ORDER BY 1 COLLATE GERMAN_NOCASE ASC"),
                   {QStringLiteral(" "), LinkedCharacterName(charName)});
    while (query.next()) {
        const QVariant name = query.value(0);
        if (!name.isValid())
            continue;
        const QString shownName = EscapePageText(name.toString());
        const QString target = EscapePageText(NameLinkTarget(name.toString()));
        page += QStringLiteral("<A href=\"") + target + QStringLiteral("\">") + shownName +
                QStringLiteral(" ") + EscapePageText(query.value(1).toString()) +
                QStringLiteral("</A><BR>");
    }
    return page + QStringLiteral("</FONT>");
}

} // namespace kelvorn::windows
