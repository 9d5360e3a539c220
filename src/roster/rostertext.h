// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

namespace kelvorn::roster {

// The text of a downloaded roster document: UTF-8 when the bytes are valid
// UTF-8, else Windows-1252 with the two-character sequences of UTF-8 letters
// repaired. Line ends are dropped (lines are joined with nothing between them)
// and "&apos;" becomes an apostrophe; no other reference is decoded.
QString decodeRosterBytes(const QByteArray& bytes);

// The repair table applied to Windows-1252 text, row by row, each a
// replace-all that ignores letter case; "&apos;" is its first row.
QString repairRosterText(QString text);

// True when the text can be a roster document: after leading blanks it
// starts with "<".
bool looksLikeXml(const QString& text);

} // namespace kelvorn::roster
