// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace kelvorn::roster {

// modXML: two plain text searches on roster text. The documents are not parsed:
// letter case is ignored, every search takes the first match, nothing is nested
// or balanced, values come back exactly as they stand, and a miss is the empty
// text.

// One element of the text. `tag` is an element name or the beginning of an
// opening tag ("character name=\"Bob\""). With hasAttributes the opening tag
// may go on after the tag; withTags returns the element with its opening and
// closing tags, else only its content.
QString GetXmlElement(const QString& text, const QString& tag, bool hasAttributes, bool withTags);
// The opening tag of that element (hasAttributes, withTags) up to its first
// ">", without copying the element: the guild's element is the whole roster.
QString GetXmlOpeningTag(const QString& text, const QString& tag);

// The value of the first "name=" in the text (or in the opening tag of
// `element` when one is given). Quoted: the text between the quotes that
// follow the "=". Not quoted: from just after the "=" up to the first blank
// after that first character (or the end of the text).
QString GetXmlAttribute(const QString& text, const QString& name, const QString& element,
                        bool quoted);

// The first position at or after `from` where `pattern` stands in `text`,
// letter case ignored (as QString::indexOf with Qt::CaseInsensitive); -1 when
// there is none. Patterns that begin with a character without case (such as
// "<") are found by a plain character search first, which is much faster.
qsizetype indexOfNoCase(QStringView text, QStringView pattern, qsizetype from = 0);

} // namespace kelvorn::roster
