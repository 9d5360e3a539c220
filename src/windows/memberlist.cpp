#include "windows/memberlist.h"

#include "core/commandwords.h"
#include "core/namelinks.h"
#include "core/pagetext.h"
#include "core/vocabulary.h"

namespace kelvorn::windows {
using namespace core;
namespace {

QString entryHTML(const MemberListRow& row) {
    const QString shownName = EscapePageText(row.name);
    const QString target = EscapePageText(NameLinkTarget(row.name));
    const QString entry = QStringLiteral("<A href=\"") + target + QStringLiteral("\">") +
                          LastOnImage(row.lastOn) + shownName + QStringLiteral(" ") +
                          EscapePageText(row.lastName) + QStringLiteral("</A><BR>");
    const bool isMain = TrimBlanks(row.mainChar).isEmpty();
    return WrapTag(entry, QStringLiteral("<b>"), !isMain);
}

} // namespace

std::vector<MemberListRow> ReadMemberList(SqlConnection& connection) {
    std::vector<MemberListRow> rows;
    SqlQuery query(connection,
                   QStringLiteral("SELECT Name, LastName, MainChar, LastOn, [Class] FROM "
                                  "tblMembers ORDER BY 1 ASC"));
    while (query.next()) {
        const QVariant name = query.value(0);
        if (!name.isValid())
            continue;
        rows.push_back({name.toString(), query.value(1).toString(), query.value(2).toString(),
                        query.value(3).toString(), query.value(4).toString()});
    }
    return rows;
}

QString MemberListHTML(SqlConnection& connection) {
    return MemberListHTML(ReadMemberList(connection));
}

QString MemberListHTML(const std::vector<MemberListRow>& rows,
                       const std::vector<std::size_t>* shown) {
    QString page = QStringLiteral("<FONT Size=\"3\"><A href=\"") + commands::AddNew +
                   QStringLiteral("\">(Char hinzufügen)</A><BR>");
    if (shown) {
        for (std::size_t index : *shown)
            page += entryHTML(rows[index]);
    } else {
        for (const MemberListRow& row : rows)
            page += entryHTML(row);
    }
    return page + QStringLiteral("</FONT>");
}

} // namespace kelvorn::windows
