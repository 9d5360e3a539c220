// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace kelvorn::core {

// A value from the roster, the database or the settings files as page text:
// "&", "<", ">" and the double quote become "&amp;", "&lt;", "&gt;", "&quot;",
// so the value shows exactly as stored and never acts as markup. The label
// decodes the references, so a link's target comes back raw.
QString EscapePageText(const QString& value);
// The same, appended to `page`: long pages escape their values without a
// string per value.
void AppendEscapedPageText(QString& page, QStringView value);

// Stored page pieces write attribute quotes as two apostrophes; this turns
// every "''" into one double quote. Only fixed pieces go through it, never
// values, so a name holding two apostrophes is shown as it is.
QString QuotesFromApostrophes(const QString& piece);

// Removes blanks (spaces only, not tabs) at both ends.
QString TrimBlanks(const QString& text);

// The text up to its first blank; the whole text when it has none.
QString FirstWord(const QString& text);

} // namespace kelvorn::core
