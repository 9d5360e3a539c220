#pragma once

#include "sqlite.h"

#include <QString>

namespace kelvorn::shell {

// The target of the list's first line, which opens the add box.
inline const QString kAddNewCommand = QStringLiteral("%ADDNEW%");
// The hint the add box shows (and keeps in its tag) while in use.
inline const QString kAddHint = QStringLiteral("Drück ESC, um abzubrechen");

// The member list page: the "(Char hinzufügen)" line, then every stored
// character by name with its lamp, main characters in bold. Each entry links
// to the character's name (escaped; the label hands back the raw name).
QString MemberListHTML(SqlConnection& connection);

// Enter in the add box. Checks the text itself: an empty text or the hint
// unchanged stores nothing and returns empty text. Otherwise the name is the
// text up to its first blank; it is inserted with rank -1 as a main character
// unless already stored. Returns the name to show in the info panel, or
// empty text when there is nothing to show (also for a text that begins with
// a blank, whose first word is empty).
QString AddCharacterByHand(SqlConnection& connection, const QString& typedText);

} // namespace kelvorn::shell
