// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QString>
#include <vector>

namespace kelvorn::roster {

// Where the character elements of one roster text start, built in one pass so
// that looking up a character does not scan the whole document again. Names
// are compared as the text they stand for (XML references decoded, letter
// case ignored), since the database holds decoded names; the first match in
// document order wins, as with GetXmlElement.
class RosterIndex final {
public:
    RosterIndex() = default;
    explicit RosterIndex(const QString& roster);

    const QString& text() const { return m_text; }
    // How many character elements the roster holds.
    qsizetype characterCount() const { return qsizetype(m_entries.size()); }

    // The character element (with its tags) whose name is exactly `name`, else
    // the first whose name is `name` followed by a blank and a last name; empty
    // when neither is in the roster. A name that only begins with `name`
    // (Bobby for Bob) is another character and is not found.
    QString findCharacterElement(const QString& name) const;
    // Where that element starts, so it can be read later without being held;
    // -1 when there is none.
    qsizetype findCharacter(const QString& name) const;
    // The element (with its tags) that starts there; empty without a closing tag.
    QString elementAt(qsizetype start) const;
    // Whether the name attribute of the element that starts there (one that
    // findCharacter gave) holds a name before any blank, as ReadCharacter
    // reads it: not empty and not beginning with a blank.
    bool namesACharacter(qsizetype start) const;

private:
    struct Entry {
        QString foldedName; // decoded, case-folded value of the name attribute
        qsizetype start;    // position of the element's "<"
        qsizetype nameEnd;  // position of the name's closing quote; -1 when none
    };

    bool isClosed(qsizetype start) const;

    QString m_text;
    // Every element with a name, in document order.
    std::vector<Entry> m_entries;
    // Case-folded full name -> first element start (closed values only).
    QHash<QString, qsizetype> m_byName;
    // Case-folded part before the first blank -> first element start whose name has a blank.
    QHash<QString, qsizetype> m_byFirstWord;
    // Start of every closing tag "</character>", ascending.
    std::vector<qsizetype> m_closings;
};

} // namespace kelvorn::roster
