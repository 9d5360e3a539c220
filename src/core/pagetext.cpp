// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/pagetext.h"

namespace kelvorn::core {

QString EscapePageText(const QString& value) {
    QString text;
    text.reserve(value.size());
    for (const QChar c : value) {
        if (c == QLatin1Char('&'))
            text += QStringLiteral("&amp;");
        else if (c == QLatin1Char('<'))
            text += QStringLiteral("&lt;");
        else if (c == QLatin1Char('>'))
            text += QStringLiteral("&gt;");
        else if (c == QLatin1Char('"'))
            text += QStringLiteral("&quot;");
        else
            text += c;
    }
    return text;
}

QString QuotesFromApostrophes(const QString& piece) {
    QString text = piece;
    text.replace(QStringLiteral("''"), QStringLiteral("\""));
    return text;
}

QString TrimBlanks(const QString& text) {
    int start = 0;
    int end = text.size();
    while (start < end && text[start] == QLatin1Char(' '))
        ++start;
    while (end > start && text[end - 1] == QLatin1Char(' '))
        --end;
    return text.mid(start, end - start);
}

QString FirstWord(const QString& text) {
    const int blank = text.indexOf(QLatin1Char(' '));
    return blank < 0 ? text : text.left(blank);
}

} // namespace kelvorn::core
