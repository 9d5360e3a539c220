// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/cp1252codec.h"

#include <QStringDecoder>

#include <array>

namespace kelvorn::core {
namespace {

// The printable letters of 0x80..0x9F; the five holes keep their C1 code.
constexpr std::array<char16_t, 32> kHighControlBlock = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Returns the byte for a character, or -1 when the code page has none.
int byteFor(char16_t c) {
    // Below 0x80 and from 0xA0 to 0xFF the byte equals the code point.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    // Linear search of the 32 table entries; the five C1 holes are in the table as themselves, so
    // U+0081 gives 0x81 and U+20AC gives 0x80.
    for (int i = 0; i < 32; ++i)
        if (kHighControlBlock[i] == c)
            return 0x80 + i;
    return -1;
}

template <typename Fallback> QByteArray encode(const QString& text, Fallback fallback) {
    QByteArray out;
    // One byte per UTF-16 unit; numeric references can make the result longer.
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const int b = byteFor(text[i].unicode());
        if (b >= 0) {
            out.append(char(b));
            continue;
        }
        // A surrogate pair is one character.
        char32_t code = text[i].unicode();
        // Only a complete pair is joined, so U+1F600 gives one '?' or "&#128512;" rather than two;
        // a lone surrogate goes to the fallback as its own unit.
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            code = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        }
        fallback(out, code);
    }
    return out;
}

} // namespace

int cp1252Byte(char16_t c) {
    return byteFor(c);
}

QChar cp1252Character(unsigned char byte) {
    // Only 0x80 to 0x9F need the table; every other byte is its own code point.
    return QChar((byte >= 0x80 && byte < 0xA0) ? kHighControlBlock[byte - 0x80] : char16_t(byte));
}

QString decodeCp1252(const QByteArray& bytes) {
    // Every byte has a character, so the text has exactly one character per byte.
    QString out(bytes.size(), Qt::Uninitialized);
    QChar* p = out.data();
    for (const char ch : bytes)
        *p++ = cp1252Character(static_cast<unsigned char>(ch));
    return out;
}

bool fitsCp1252(const QString& text) {
    // Checks UTF-16 units, so any character outside the Basic Multilingual Plane makes this false.
    for (const QChar c : text)
        if (byteFor(c.unicode()) < 0)
            return false;
    return true;
}

QByteArray encodeCp1252(const QString& text) {
    return encode(text, [](QByteArray& out, char32_t) { out.append('?'); });
}

QByteArray encodeCp1252WithReferences(const QString& text) {
    return encode(text, [](QByteArray& out, char32_t code) {
        out.append("&#").append(QByteArray::number(quint32(code))).append(';');
    });
}

std::optional<QString> decodeStrictUtf8(const QByteArray& bytes) {
    // A stateless decoder keeps nothing for a later call, so a sequence cut off at the end counts
    // as an error.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        return std::nullopt;
    return text;
}

} // namespace kelvorn::core
