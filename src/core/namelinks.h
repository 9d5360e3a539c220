// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Member names are the targets of their own links, so a name must never be
// taken for a command word, a label action or a different name.
namespace kelvorn::core {

// Blank runs in typed text become one blank.
QString CollapseBlankRuns(const QString& text);

// Why the add box refuses a name, in German; empty text when the name can be
// stored. Refused: a name that begins with a command word or prefix of the
// windows or the label, holds a tab or a line break, or begins or ends with
// a blank.
QString NameRefusal(const QString& name);

// The link target of a stored name: the name itself for every ordinary name,
// otherwise (a name an older database may hold that NameRefusal would refuse,
// or one with two blanks in a row, which the label would shorten) the name
// link prefix and the name percent-encoded.
QString NameLinkTarget(const QString& name);

bool IsEncodedNameTarget(const QString& target);

// The name a target made by NameLinkTarget stands for; other targets are
// returned as they are.
QString NameFromLinkTarget(const QString& target);

// The character a chooser target ("MAINCHAR-" and its rest) names: exactly
// the name of a target made by NameLinkTarget, else the text up to its first
// blank (the rest may hold a surname).
QString LinkedCharacterName(const QString& target);

} // namespace kelvorn::core
