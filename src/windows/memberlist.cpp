// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/memberlist.h"

#include "core/commandwords.h"
#include "core/namelinks.h"
#include "core/pagetext.h"
#include "core/vocabulary.h"

#include <QCoreApplication>

namespace kelvorn::windows {
using namespace core;
namespace {

// Appended in place: the page of a large guild is built without a string per entry.
void appendEntry(QString& page, const MemberListRow& row) {
    // Main characters (no main character of their own) in bold.
    const bool isMain = TrimBlanks(row.mainChar).isEmpty();
    if (isMain)
        page += QLatin1String("<b>");
    page += QLatin1String("<A href=\"");
    page += EscapePageText(NameLinkTarget(row.name));
    page += QLatin1String("\">");
    page += LastOnImage(row.lastOn);
    page += EscapePageText(row.name);
    page += QLatin1Char(' ');
    page += EscapePageText(row.lastName);
    page += QLatin1String("</A><BR>");
    if (isMain)
        page += QLatin1String("</b>");
}

} // namespace

std::vector<MemberListRow> ReadMemberList(GuildStore& store) {
    return store.memberListEntries();
}

QString MemberListHTML(GuildStore& store) {
    return MemberListHTML(ReadMemberList(store));
}

QString MemberListHTML(const std::vector<MemberListRow>& rows,
                       const std::vector<std::size_t>* shown) {
    QString page =
        QStringLiteral("<FONT Size=\"3\"><A href=\"") + commands::AddNew + QStringLiteral("\">") +
        QCoreApplication::translate("MemberList", "(Char hinzufügen)") + QStringLiteral("</A><BR>");
    const std::size_t count = shown ? shown->size() : rows.size();
    // About a hundred characters an entry; the string grows if it needs more.
    page.reserve(page.size() + qsizetype(count) * 100 + 16);
    if (shown) {
        for (std::size_t index : *shown)
            appendEntry(page, rows[index]);
    } else {
        for (const MemberListRow& row : rows)
            appendEntry(page, row);
    }
    page += QLatin1String("</FONT>");
    return page;
}

} // namespace kelvorn::windows
