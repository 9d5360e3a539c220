// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/mainchar.h"

#include "core/commandwords.h"
#include "core/namelinks.h"
#include "core/pagetext.h"

#include <QCoreApplication>

namespace kelvorn::windows {
using namespace core;

// Builds the picker of main characters for charName: a "(kein Mainchar)" link first, then one link
// per other main character.
QString MainCharListHTML(GuildStore& store, const QString& charName) {
    QString page = QStringLiteral("<FONT Size=\"3\"><b><A href=\"") + commands::NoMainChar +
                   QStringLiteral("\">") +
                   QCoreApplication::translate("MainChar", "(kein Mainchar)") +
                   QStringLiteral("</A><BR></b>");
    // The store is given the linked form of charName, so the character itself is left out. Members
    // without a name are skipped, since they give no link target.
    for (const Member& m : store.mainCharsExcept(LinkedCharacterName(charName))) {
        if (!m.name)
            continue;
        const QString shownName = EscapePageText(*m.name);
        const QString target = EscapePageText(NameLinkTarget(*m.name));
        // The label is name, one blank, then last name, even when the last name is missing; the
        // link target is built from the name alone.
        page += QStringLiteral("<A href=\"") + target + QStringLiteral("\">") + shownName +
                QStringLiteral(" ") + EscapePageText(m.lastName.value_or(QString())) +
                QStringLiteral("</A><BR>");
    }
    return page + QStringLiteral("</FONT>");
}

} // namespace kelvorn::windows
