// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/pagetext.h"

namespace kelvorn::core {

// Reserving the input length covers a value without marked characters in one allocation; each
// reference grows it further.
QString EscapePageText(const QString& value) {
    QString text;
    text.reserve(value.size());
    AppendEscapedPageText(text, value);
    return text;
}

void AppendEscapedPageText(QString& page, QStringView value) {
    // Plain stretches are copied whole; only the four marked characters are replaced.
    qsizetype plainFrom = 0;
    for (qsizetype i = 0; i < value.size(); ++i) {
        QLatin1String reference;
        // Plain characters continue the loop without copying, so a stretch between marked
        // characters is appended in one piece.
        switch (value[i].unicode()) {
        case u'&':
            reference = QLatin1String("&amp;");
            break;
        case u'<':
            reference = QLatin1String("&lt;");
            break;
        case u'>':
            reference = QLatin1String("&gt;");
            break;
        case u'"':
            reference = QLatin1String("&quot;");
            break;
        default:
            continue;
        }
        page += value.mid(plainFrom, i - plainFrom);
        page += reference;
        plainFrom = i + 1;
    }
    // This appends the last plain stretch, or the whole value when nothing needed escaping.
    page += value.mid(plainFrom);
}

QString QuotesFromApostrophes(const QString& piece) {
    QString text = piece;
    // Pairs are replaced left to right without overlap, so "''''" gives two double quotes and
    // "'''" gives a double quote followed by an apostrophe.
    text.replace(QStringLiteral("''"), QStringLiteral("\""));
    return text;
}

QString TrimBlanks(const QString& text) {
    int start = 0;
    int end = text.size();
    // For example, "  a b  " gives "a b", and text of only blanks gives empty text.
    while (start < end && text[start] == QLatin1Char(' '))
        ++start;
    while (end > start && text[end - 1] == QLatin1Char(' '))
        --end;
    return text.mid(start, end - start);
}

QString FirstWord(const QString& text) {
    // A text that begins with a blank gives empty text.
    const int blank = text.indexOf(QLatin1Char(' '));
    return blank < 0 ? text : text.left(blank);
}

} // namespace kelvorn::core
