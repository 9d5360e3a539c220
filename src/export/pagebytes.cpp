#include "export/pagebytes.h"

#include "core/cp1252codec.h"

namespace kelvorn::exporter {
namespace {

char lower(char16_t c) {
    return (c >= u'A' && c <= u'Z') ? char(c - u'A' + 'a') : char(c);
}

// The length of "</TD>" or "<BR>" (any letter case) at position i, else 0.
qsizetype breakAt(QStringView text, qsizetype i) {
    const auto is = [&](qsizetype at, const char* word) {
        for (qsizetype k = 0; word[k]; ++k)
            if (at + k >= text.size() || lower(text[at + k].unicode()) != word[k])
                return false;
        return true;
    };
    if (is(i, "</td>"))
        return 5;
    if (is(i, "<br>"))
        return 4;
    return 0;
}

} // namespace

void PageBytes::append(QStringView piece) {
    qsizetype start = 0;
    for (qsizetype i = 0; i < piece.size(); ++i) {
        if (piece[i] != u'<')
            continue;
        const qsizetype length = breakAt(piece, i);
        if (length == 0)
            continue;
        // The break is written in capitals, whatever its letter case was.
        core::appendCp1252WithReferences(m_bytes, piece.mid(start, i - start));
        m_bytes.append(length == 5 ? QByteArrayView("</TD>\r\n") : QByteArrayView("<BR>\r\n"));
        start = i + length;
        i += length - 1;
    }
    if (start < piece.size())
        core::appendCp1252WithReferences(m_bytes, piece.mid(start));
}

void PageBytes::appendNumber(qint64 number) {
    char digits[24];
    int n = 0;
    const bool negative = number < 0;
    quint64 value = negative ? quint64(0) - quint64(number) : quint64(number);
    do {
        digits[n++] = char('0' + value % 10);
        value /= 10;
    } while (value);
    if (negative)
        m_bytes.append('-');
    while (n)
        m_bytes.append(digits[--n]);
}

QByteArray PageBytes::encode(QStringView piece) {
    PageBytes bytes;
    bytes.append(piece);
    return bytes.take();
}

} // namespace kelvorn::exporter
