#pragma once

#include "sqlite.h"

#include <QString>

namespace kelvorn::shell {

// The chooser's target that makes the character a main character itself.
inline const QString kNoMainCharCommand = QStringLiteral("%NONE%");

// The chooser's question for a character name as given ("%NAME%" replaced
// with exact letter case). Plain text: the window shows it without markup.
QString MainCharQuestion(const QString& charName);

// "(kein Mainchar)" and every main character (MainChar exactly one blank)
// except the character itself, identified by the first word of charName.
QString MainCharListHTML(SqlConnection& connection, const QString& charName);

// Stores the choice made by a click on the list: the character (first word
// of charName) gets the chosen main character, or a single blank for
// "%NONE%"; with a real choice its own alts move along. The window then
// rebuilds its pages and shows FirstWord(charName) in the info panel.
void StoreMainCharChoice(SqlConnection& connection, const QString& charName, const QString& href);

} // namespace kelvorn::shell
