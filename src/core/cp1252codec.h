// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace kelvorn::core {

// Windows-1252, the 8-bit code page of the files the program writes and reads.
// Bytes 0x81, 0x8D, 0x8F, 0x90 and 0x9D have no letter and map to the C1 codes.
QString decodeCp1252(const QByteArray& bytes);

// The character of one byte, as decodeCp1252 gives it.
QChar cp1252Character(unsigned char byte);

// The byte of one UTF-16 unit, or -1 when the code page has none.
int cp1252Byte(char16_t c);

// True when every character of the text has a Windows-1252 byte.
bool fitsCp1252(const QString& text);

// Characters without a byte become '?'; callers that must not lose text
// check fitsCp1252 first or use encodeCp1252WithReferences.
QByteArray encodeCp1252(const QString& text);

// For pages: characters without a byte become numeric references ("&#8364;" style).
QByteArray encodeCp1252WithReferences(const QString& text);

// The text of bytes that are valid UTF-8 to their last byte (a text cut
// inside a letter is not); nothing otherwise. A byte-order mark is dropped.
std::optional<QString> decodeStrictUtf8(const QByteArray& bytes);

} // namespace kelvorn::core
