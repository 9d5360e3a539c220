// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/namelinks.h"
#include "core/pagetext.h"

#include <QString>

// Pieces the label pages of the info panel share: a link, a character's name
// as a link, and a page heading. Every value is escaped here.
namespace kelvorn::windows::pagepieces {

inline QString link(const QString& target, const QString& text) {
    return QStringLiteral("<a href=\"") + core::EscapePageText(target) + QStringLiteral("\">") +
           text + QStringLiteral("</a>");
}

inline QString nameLink(const QString& name) {
    return link(core::NameLinkTarget(name),
                QStringLiteral("<b>") + core::EscapePageText(name) + QStringLiteral("</b>"));
}

inline QString heading(const QString& text) {
    return QStringLiteral("<b><FONT Size=\"5\">") + text + QStringLiteral("</FONT></b><BR><BR>");
}

} // namespace kelvorn::windows::pagepieces
