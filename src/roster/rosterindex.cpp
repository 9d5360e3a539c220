#include "roster/rosterindex.h"

#include "roster/xmlscan.h"

#include <algorithm>

namespace kelvorn::roster {
namespace {

const QString kOpening = QStringLiteral("<character name=\"");
const QString kClosing = QStringLiteral("</character>");

// A name the index can answer for: no quote and no blank inside, so that
// "<character name=\"" + name + quote (or blank) can only match at the start of
// an indexed element whose value equals (or begins with) the name.
bool indexable(QStringView name) {
    return !name.isEmpty() && !name.contains(QLatin1Char('"')) && !name.contains(QLatin1Char(' '));
}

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
            text.mid(valueStart, (valueEnd < 0 ? text.size() : valueEnd) - valueStart)
                .toString()
                .toCaseFolded();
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
    QString element =
        characterElementByTag(QStringLiteral("character name=\"") + name + QLatin1Char('"'));
    if (element.isEmpty())
        element =
            characterElementByTag(QStringLiteral("character name=\"") + name + QLatin1Char(' '));
    return element;
}

QString RosterIndex::characterElementByTag(const QString& tag) const {
    // "character name=\"" (the "<" is optional, as in GetXmlElement), the name,
    // then a quote (exact name) or a blank (name and last name).
    const QStringView opening = QStringView(kOpening).mid(1);
    QStringView rest(tag);
    if (rest.startsWith(QLatin1Char('<')))
        rest = rest.mid(1);
    if (rest.size() > opening.size() && rest.startsWith(opening, Qt::CaseInsensitive)) {
        const QStringView name = rest.mid(opening.size(), rest.size() - opening.size() - 1);
        const QChar last = rest.back();
        if (indexable(name) && (last == QLatin1Char('"') || last == QLatin1Char(' '))) {
            const auto& table = last == QLatin1Char('"') ? m_byName : m_byFirstWord;
            const auto found = table.constFind(name.toString().toCaseFolded());
            return found == table.constEnd() ? QString() : elementAt(found.value());
        }
    }
    return GetXmlElement(m_text, tag, true, true);
}

QString RosterIndex::elementAt(qsizetype start) const {
    const auto closing = std::lower_bound(m_closings.begin(), m_closings.end(), start);
    if (closing == m_closings.end())
        return QString();
    return m_text.mid(start, *closing - start + kClosing.size());
}

} // namespace kelvorn::roster
