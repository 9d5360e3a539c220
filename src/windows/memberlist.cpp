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

std::vector<MemberListRow> ReadMemberList(GuildStore& store) {
    std::vector<MemberListRow> rows;
    for (const Member& m : store.members({})) {
        if (!m.name)
            continue;
        rows.push_back({*m.name, m.lastName.value_or(QString()), m.mainChar.value_or(QString()),
                        m.lastOn.value_or(QString()), m.characterClass.value_or(QString())});
    }
    return rows;
}

QString MemberListHTML(GuildStore& store) {
    return MemberListHTML(ReadMemberList(store));
}

QString MemberListHTML(const std::vector<MemberListRow>& rows,
                       const std::vector<std::size_t>* shown) {
    QString page =
        QStringLiteral("<FONT Size=\"3\"><A href=\"") + commands::AddNew + QStringLiteral("\">") +
        QCoreApplication::translate("MemberList", "(Char hinzufügen)") + QStringLiteral("</A><BR>");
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
