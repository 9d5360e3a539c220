#include "windows/memberlist.h"

#include "core/commandwords.h"
#include "core/namelinks.h"
#include "core/pagetext.h"
#include "core/vocabulary.h"

namespace kelvorn::windows {
using namespace core;

QString MemberListHTML(GuildStore& store) {
    QString page = QStringLiteral("<FONT Size=\"3\"><A href=\"") + commands::AddNew +
                   QStringLiteral("\">(Char hinzufügen)</A><BR>");
    for (const Member& m : store.members({})) {
        if (!m.name)
            continue;
        const QString shownName = EscapePageText(*m.name);
        const QString target = EscapePageText(NameLinkTarget(*m.name));
        const QString entry = QStringLiteral("<A href=\"") + target + QStringLiteral("\">") +
                              LastOnImage(m.lastOn.value_or(QString())) + shownName +
                              QStringLiteral(" ") + EscapePageText(m.lastName.value_or(QString())) +
                              QStringLiteral("</A><BR>");
        page += WrapTag(entry, QStringLiteral("<b>"), !m.isMain());
    }
    return page + QStringLiteral("</FONT>");
}

} // namespace kelvorn::windows
