// SPDX-License-Identifier: GPL-3.0-or-later
#include "roster/rosterindex.h"

#include "roster/xmlscan.h"
#include "roster/xmltext.h"

#include <algorithm>

namespace kelvorn::roster {
namespace {

const QString kOpening = QStringLiteral("<character name=\"");
const QString kClosing = QStringLiteral("</character>");

} // namespace

RosterIndex::RosterIndex(const QString& roster) : m_text(roster) {
    // One pass over the tags: every "<character name=\"" wherever it stands
    // (in document order, so the first start of each name is the one kept)
    // and every "</character>".
    const QStringView text(m_text);
    const QStringView opening = QStringView(kOpening).mid(1);
    const QStringView closing = QStringView(kClosing).mid(1);
    for (qsizetype at = text.indexOf(QLatin1Char('<')); at >= 0;
         at = text.indexOf(QLatin1Char('<'), at + 1)) {
        const QStringView after = text.mid(at + 1);
        if (after.startsWith(closing, Qt::CaseInsensitive)) {
            m_closings.push_back(at);
            continue;
        }
        if (!after.startsWith(opening, Qt::CaseInsensitive))
            continue;
        const qsizetype valueStart = at + kOpening.size();
        // Without a closing quote no exact name matches, but a name and a
        // blank still can.
        const qsizetype valueEnd = text.indexOf(QLatin1Char('"'), valueStart);
        const QString value =
            DecodeXmlText(text.mid(valueStart, (valueEnd < 0 ? text.size() : valueEnd) - valueStart)
                              .toString())
                .toCaseFolded();
        m_entries.push_back({value, at, valueEnd});
        if (valueEnd >= 0 && !m_byName.contains(value))
            m_byName.insert(value, at);
        const qsizetype blank = value.indexOf(QLatin1Char(' '));
        if (blank >= 0) {
            const QString firstWord = value.left(blank);
            if (!m_byFirstWord.contains(firstWord))
                m_byFirstWord.insert(firstWord, at);
        }
    }
}

QString RosterIndex::findCharacterElement(const QString& name) const {
    const qsizetype start = findCharacter(name);
    return start < 0 ? QString() : elementAt(start);
}

qsizetype RosterIndex::findCharacter(const QString& name) const {
    const auto closedOrNone = [this](qsizetype start) { return isClosed(start) ? start : -1; };
    const QString folded = name.toCaseFolded();
    const auto exact = m_byName.constFind(folded);
    if (exact != m_byName.constEnd() && isClosed(exact.value()))
        return exact.value();
    if (!folded.contains(QLatin1Char(' '))) {
        const auto withLastName = m_byFirstWord.constFind(folded);
        return withLastName == m_byFirstWord.constEnd() ? -1 : closedOrNone(withLastName.value());
    }
    // A stored name that holds a blank itself (typed by hand in an older
    // database): rare, so the elements are walked.
    const QString prefix = folded + QLatin1Char(' ');
    for (const Entry& entry : m_entries)
        if (entry.foldedName.startsWith(prefix))
            return closedOrNone(entry.start);
    return -1;
}

bool RosterIndex::isClosed(qsizetype start) const {
    return std::lower_bound(m_closings.begin(), m_closings.end(), start) != m_closings.end();
}

QString RosterIndex::elementAt(qsizetype start) const {
    const auto closing = std::lower_bound(m_closings.begin(), m_closings.end(), start);
    if (closing == m_closings.end())
        return QString();
    return m_text.mid(start, *closing - start + kClosing.size());
}

bool RosterIndex::namesACharacter(qsizetype start) const {
    const auto entry = std::lower_bound(m_entries.begin(), m_entries.end(), start,
                                        [](const Entry& e, qsizetype at) { return e.start < at; });
    const auto closing = std::lower_bound(m_closings.begin(), m_closings.end(), start);
    if (entry == m_entries.end() || entry->start != start || closing == m_closings.end())
        return false;
    // The indexed name is the attribute's value when its quote closes inside
    // the element; case folding keeps it empty or its first blank in place.
    if (entry->nameEnd >= 0 && entry->nameEnd < *closing)
        return !entry->foldedName.isEmpty() && entry->foldedName.front() != QLatin1Char(' ');
    // Otherwise the element is read as ReadCharacter reads it.
    const QString element = elementAt(start);
    return !DecodeXmlText(GetXmlAttribute(element, QStringLiteral("name"), QString(), true))
                .section(QLatin1Char(' '), 0, 0)
                .isEmpty();
}

} // namespace kelvorn::roster
