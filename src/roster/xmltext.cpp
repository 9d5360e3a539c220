// SPDX-License-Identifier: GPL-3.0-or-later
#include "roster/xmltext.h"

namespace kelvorn::roster {
namespace {

// The character of a numeric reference body ("#228", "#xE4"); 0 when none.
char32_t numericReference(QStringView body) {
    // A lone "#" or a body without "#" is no numeric reference.
    if (body.size() < 2 || body[0] != QLatin1Char('#'))
        return 0;
    bool ok = false;
    // "#x" with no digits leaves toUInt on empty text, so ok stays false.
    const bool hex = body[1] == QLatin1Char('x') || body[1] == QLatin1Char('X');
    const uint code = hex ? body.mid(2).toUInt(&ok, 16) : body.mid(1).toUInt(&ok, 10);
    // Digits only: toUInt also takes a sign or blanks, which XML does not.
    for (QChar c : body.mid(hex ? 2 : 1))
        if (!(c.isDigit() || (hex && QStringLiteral("abcdefABCDEF").contains(c))))
            return 0;
    // Zero, code points past Unicode and surrogate halves are refused, so fromUcs4 is only given a
    // valid character.
    if (!ok || code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    return char32_t(code);
}

// Names match case-sensitively: "&AMP;" is left as it is.
QString namedReference(QStringView body) {
    if (body == QLatin1String("amp"))
        return QStringLiteral("&");
    if (body == QLatin1String("lt"))
        return QStringLiteral("<");
    if (body == QLatin1String("gt"))
        return QStringLiteral(">");
    if (body == QLatin1String("quot"))
        return QStringLiteral("\"");
    if (body == QLatin1String("apos"))
        return QStringLiteral("'");
    return QString();
}

} // namespace

QString DecodeXmlText(const QString& value) {
    // Text without "&" comes back unchanged.
    if (!value.contains(QLatin1Char('&')))
        return value;
    QString text;
    text.reserve(value.size());
    qsizetype i = 0;
    while (i < value.size()) {
        const qsizetype amp = value.indexOf(QLatin1Char('&'), i);
        if (amp < 0) {
            text += QStringView(value).mid(i);
            break;
        }
        text += QStringView(value).mid(i, amp - i);
        const qsizetype semicolon = value.indexOf(QLatin1Char(';'), amp + 1);
        // References are short; a far-off ";" belongs to something else.
        if (semicolon > amp + 1 && semicolon - amp <= 10) {
            const QStringView body = QStringView(value).mid(amp + 1, semicolon - amp - 1);
            const QString named = namedReference(body);
            if (!named.isEmpty()) {
                text += named;
                i = semicolon + 1;
                continue;
            }
            if (const char32_t code = numericReference(body)) {
                text += QString::fromUcs4(&code, 1);
                i = semicolon + 1;
                continue;
            }
        }
        // An "&" that starts no reference is copied, and the scan goes on right after it, so
        // "&&amp;" becomes "&&".
        text += QLatin1Char('&');
        i = amp + 1;
    }
    return text;
}

} // namespace kelvorn::roster
