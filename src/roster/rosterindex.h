#pragma once

#include <QHash>
#include <QString>
#include <vector>

namespace kelvorn::roster {

// Where the character elements of one roster text start, built in one pass so
// that looking up a character does not scan the whole document again. Every
// answer is the one GetXmlElement gives for the same tag: the first match in
// document order, letter case ignored.
class RosterIndex final {
public:
    RosterIndex() = default;
    explicit RosterIndex(const QString& roster);

    const QString& text() const { return m_text; }

    // The character element (with its tags) whose name is exactly `name`, else
    // the first whose name is `name` followed by a blank and a last name; empty
    // when neither is in the roster.
    QString findCharacterElement(const QString& name) const;

    // GetXmlElement(text(), tag, true, true), answered from the index for the
    // tags "character name=\"NAME\"" and "character name=\"NAME ".
    QString characterElementByTag(const QString& tag) const;

private:
    QString elementAt(qsizetype start) const;

    QString m_text;
    // Case-folded full name -> first element start.
    QHash<QString, qsizetype> m_byName;
    // Case-folded part before the first blank -> first element start whose name has a blank.
    QHash<QString, qsizetype> m_byFirstWord;
    // Start of every closing tag "</character>", ascending.
    std::vector<qsizetype> m_closings;
};

} // namespace kelvorn::roster
