// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/memberlist.h"

#include "core/commandwords.h"
#include "core/namelinks.h"
#include "core/pagetext.h"
#include "core/vocabulary.h"

#include <QCoreApplication>
#include <QHash>

namespace kelvorn::windows {
using namespace core;
namespace {

// Appended in place: the page of a large guild is built without a string per
// entry. A guild's last logins are few distinct texts, so each lamp is looked
// up once.
class MemberListPage final {
public:
    explicit MemberListPage(QString& page) : m_page(page) {}

    void append(const MemberListRow& row) {
        // Main characters (no main character of their own) in bold.
        const bool isMain = TrimBlanks(row.mainChar).isEmpty();
        if (isMain)
            m_page += QLatin1String("<b>");
        m_page += QLatin1String("<A href=\"");
        AppendEscapedPageText(m_page, NameLinkTarget(row.name));
        m_page += QLatin1String("\">");
        m_page += lamp(row.lastOn);
        AppendEscapedPageText(m_page, row.name);
        m_page += QLatin1Char(' ');
        AppendEscapedPageText(m_page, row.lastName);
        m_page += QLatin1String("</A><BR>");
        if (isMain)
            m_page += QLatin1String("</b>");
    }

private:
    const QString& lamp(const QString& lastOn) {
        auto found = m_lamps.constFind(lastOn);
        if (found == m_lamps.cend())
            found = m_lamps.insert(lastOn, LastOnImage(lastOn));
        return found.value();
    }

    QString& m_page;
    QHash<QString, QString> m_lamps;
};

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
    MemberListPage entries(page);
    if (shown) {
        for (std::size_t index : *shown)
            entries.append(rows[index]);
    } else {
        for (const MemberListRow& row : rows)
            entries.append(row);
    }
    page += QLatin1String("</FONT>");
    return page;
}

} // namespace kelvorn::windows
