// SPDX-License-Identifier: GPL-3.0-or-later
#include "roster/xmlscan.h"

namespace kelvorn::roster {

qsizetype indexOfNoCase(QStringView text, QStringView pattern, qsizetype from) {
    if (pattern.isEmpty())
        return text.indexOf(pattern, from, Qt::CaseInsensitive);
    const QChar first = pattern.front();
    const bool caseless = first.toCaseFolded() == first && first.toUpper() == first &&
                          first.toLower() == first && !first.isSurrogate();
    if (!caseless)
        return text.indexOf(pattern, from, Qt::CaseInsensitive);
    const QStringView rest = pattern.mid(1);
    const qsizetype lastStart = text.size() - pattern.size();
    for (qsizetype at = text.indexOf(first, from); at >= 0 && at <= lastStart;
         at = text.indexOf(first, at + 1)) {
        if (text.mid(at + 1, rest.size()).compare(rest, Qt::CaseInsensitive) == 0)
            return at;
    }
    return -1;
}

QString GetXmlElement(const QString& text, const QString& tag, bool hasAttributes, bool withTags) {
    if (tag.isEmpty())
        return QString();

    // Opening pattern and the element name it starts
    QString opening = tag;
    if (!opening.startsWith(QLatin1Char('<')))
        opening.prepend(QLatin1Char('<'));
    if (!hasAttributes && !opening.endsWith(QLatin1Char('>')))
        opening.append(QLatin1Char('>'));

    QString name;
    const qsizetype blank = opening.indexOf(QLatin1Char(' '), 1);
    const qsizetype equals = opening.indexOf(QLatin1Char('='), 1);
    if (blank >= 0)
        name = opening.mid(1, blank - 1);
    else if (equals >= 0)
        name = opening.mid(1, equals - 1);
    else
        name = opening.endsWith(QLatin1Char('>')) ? opening.mid(1, opening.size() - 2)
                                                  : opening.mid(1);
    const QString closing = QStringLiteral("</") + name + QLatin1Char('>');

    // Where the result starts
    const qsizetype found = indexOfNoCase(text, opening);
    if (found < 0)
        return QString();
    qsizetype start = found + opening.size();
    if (withTags) {
        start = found;
    } else if (hasAttributes) {
        const qsizetype tagEnd = text.indexOf(QLatin1Char('>'), found);
        if (tagEnd < 0)
            return QString();
        start = tagEnd + 1;
    }

    // Up to the first closing tag of that name
    const qsizetype end = indexOfNoCase(text, closing, start);
    if (end < 0)
        return QString();
    const qsizetype length = end - start + (withTags ? closing.size() : 0);
    return text.mid(start, length);
}

QString GetXmlAttribute(const QString& text, const QString& name, const QString& element,
                        bool quoted) {
    if (text.isEmpty())
        return QString();

    QString searched = text;
    if (!element.isEmpty()) {
        searched = GetXmlElement(text, element, true, true);
        const qsizetype tagEnd = searched.indexOf(QLatin1Char('>'));
        if (tagEnd >= 0)
            searched.truncate(tagEnd + 1);
    }

    const QString pattern = name + QLatin1Char('=');
    const qsizetype found = searched.indexOf(pattern, 0, Qt::CaseInsensitive);
    if (found < 0)
        return QString();
    const qsizetype p = found + pattern.size();

    if (quoted) {
        // A blank between "=" and the quote makes both searches meet at that
        // quote, so the value is empty; a missing closing quote also gives empty.
        const qsizetype open = searched.indexOf(QLatin1Char('"'), p);
        const qsizetype close = searched.indexOf(QLatin1Char('"'), p + 1);
        if (open < 0 || close <= open)
            return QString();
        return searched.mid(open + 1, close - open - 1);
    }

    // The value may begin with a blank; the one that ends it comes after p.
    const qsizetype blank = searched.indexOf(QLatin1Char(' '), p + 1);
    return blank < 0 ? searched.mid(p) : searched.mid(p, blank - p);
}

} // namespace kelvorn::roster
