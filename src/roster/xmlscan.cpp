// SPDX-License-Identifier: GPL-3.0-or-later
#include "roster/xmlscan.h"

#include <QVarLengthArray>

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

namespace {

// Where GetXmlElement's result stands in the text; start -1 when nowhere.
struct Span {
    qsizetype start = -1;
    qsizetype length = 0;
};

// The search patterns are short: kept on the stack, as the update run looks
// up several elements of every character.
using Pattern = QVarLengthArray<char16_t, 64>;

void append(Pattern& pattern, QStringView text) {
    pattern.append(text.utf16(), text.size());
}

QStringView viewOf(const Pattern& pattern) {
    return QStringView(pattern.constData(), pattern.size());
}

Span elementSpan(QStringView text, QStringView tag, bool hasAttributes, bool withTags) {
    if (tag.isEmpty())
        return {};

    // Opening pattern and the element name it starts
    Pattern openingPattern;
    if (!tag.startsWith(QLatin1Char('<')))
        openingPattern.append(u'<');
    append(openingPattern, tag);
    if (!hasAttributes && !tag.endsWith(QLatin1Char('>')))
        openingPattern.append(u'>');
    const QStringView opening = viewOf(openingPattern);

    QStringView name;
    const qsizetype blank = opening.indexOf(QLatin1Char(' '), 1);
    const qsizetype equals = opening.indexOf(QLatin1Char('='), 1);
    if (blank >= 0)
        name = opening.mid(1, blank - 1);
    else if (equals >= 0)
        name = opening.mid(1, equals - 1);
    else
        name = opening.endsWith(QLatin1Char('>')) ? opening.mid(1, opening.size() - 2)
                                                  : opening.mid(1);
    Pattern closingPattern;
    append(closingPattern, u"</");
    append(closingPattern, name);
    closingPattern.append(u'>');
    const QStringView closing = viewOf(closingPattern);

    // Where the result starts
    const qsizetype found = indexOfNoCase(text, opening);
    if (found < 0)
        return {};
    qsizetype start = found + opening.size();
    if (withTags) {
        start = found;
    } else if (hasAttributes) {
        const qsizetype tagEnd = text.indexOf(QLatin1Char('>'), found);
        if (tagEnd < 0)
            return {};
        start = tagEnd + 1;
    }

    // Up to the first closing tag of that name
    const qsizetype end = indexOfNoCase(text, closing, start);
    if (end < 0)
        return {};
    return {start, end - start + (withTags ? closing.size() : 0)};
}

// The opening tag of the element with its tags, up to its first ">" (the
// whole element when it has none); the element itself is not copied.
QStringView openingTagOf(QStringView text, QStringView tag) {
    const Span span = elementSpan(text, tag, true, true);
    if (span.start < 0)
        return {};
    const QStringView element = text.mid(span.start, span.length);
    const qsizetype tagEnd = element.indexOf(QLatin1Char('>'));
    return tagEnd < 0 ? element : element.first(tagEnd + 1);
}

} // namespace

QString GetXmlElement(const QString& text, const QString& tag, bool hasAttributes, bool withTags) {
    const Span span = elementSpan(text, tag, hasAttributes, withTags);
    return span.start < 0 ? QString() : text.mid(span.start, span.length);
}

QString GetXmlOpeningTag(const QString& text, const QString& tag) {
    return openingTagOf(text, tag).toString();
}

QString GetXmlAttribute(const QString& text, const QString& name, const QString& element,
                        bool quoted) {
    if (text.isEmpty())
        return QString();

    const QStringView searched = element.isEmpty() ? QStringView(text) : openingTagOf(text, element);

    Pattern patternText;
    append(patternText, name);
    patternText.append(u'=');
    const QStringView pattern = viewOf(patternText);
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
        return searched.mid(open + 1, close - open - 1).toString();
    }

    // The value may begin with a blank; the one that ends it comes after p.
    const qsizetype blank = searched.indexOf(QLatin1Char(' '), p + 1);
    return (blank < 0 ? searched.mid(p) : searched.mid(p, blank - p)).toString();
}

} // namespace kelvorn::roster
