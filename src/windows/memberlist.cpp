#include "windows/memberlist.h"

#include "core/commandwords.h"
#include "core/namelinks.h"
#include "core/pagetext.h"
#include "core/vocabulary.h"

namespace kelvorn::windows {
using namespace core;

QString MemberListHTML(SqlConnection& connection) {
    QString page = QStringLiteral("<FONT Size=\"3\"><A href=\"") + commands::AddNew +
                   QStringLiteral("\">(Char hinzufügen)</A><BR>");
    SqlQuery query(connection,
                   QStringLiteral("SELECT Name, LastName, MainChar, LastOn FROM tblMembers "
                                  "ORDER BY 1 COLLATE GERMAN_NOCASE ASC"));
    while (query.next()) {
        const QVariant name = query.value(0);
        if (!name.isValid())
            continue;
        const QString shownName = EscapePageText(name.toString());
        const QString target = EscapePageText(NameLinkTarget(name.toString()));
        const QString entry = QStringLiteral("<A href=\"") + target + QStringLiteral("\">") +
                              LastOnImage(query.value(3).toString()) + shownName +
                              QStringLiteral(" ") + EscapePageText(query.value(1).toString()) +
                              QStringLiteral("</A><BR>");
        const bool isMain = TrimBlanks(query.value(2).toString()).isEmpty();
        page += WrapTag(entry, QStringLiteral("<b>"), !isMain);
    }
    return page + QStringLiteral("</FONT>");
}

} // namespace kelvorn::windows
