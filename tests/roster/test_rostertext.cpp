// SPDX-License-Identifier: GPL-3.0-or-later
#include "roster/rostertext.h"

#include <gtest/gtest.h>
#include <utility>

using kelvorn::roster::decodeRosterBytes;
using kelvorn::roster::looksLikeXml;

namespace {

TEST(RosterText, Utf8KeepsEveryLetterAndTurnsApos) {
    const QByteArray bytes = "<c name=\"J\xC3\xB6rg \xC3\x84rger\"/><c name=\"O&apos;Fiach\"/>"
                             "<c name=\"Ma\xC3\x9F &APOS; &amp; &quot;\"/>";
    EXPECT_EQ(decodeRosterBytes(bytes),
              QStringLiteral("<c name=\"Jörg Ärger\"/><c name=\"O'Fiach\"/>"
                             "<c name=\"Maß ' &amp; &quot;\"/>"));
}

TEST(RosterText, NotUtf8ReadsAsWindows1252WithTheRepairTable) {
    // 0xE4 alone is not UTF-8, so the whole document is read as Windows-1252:
    // the UTF-8 pairs of the table become their letters, a capital umlaut
    // (C3 84) stays two characters.
    const QByteArray bytes = "<c name=\"K\xE4the \xC3\xBC\xC3\xB6\xC3\xA4\xC3\x9F\xC3\xBA\xC3\xA2"
                             "\xC3\xBD\xC3\xB3\xC3\xA9\xC3\xA1\xC2\xB4 \xC3\x84 O&apos;Neil\"/>";
    EXPECT_EQ(decodeRosterBytes(bytes),
              QStringLiteral("<c name=\"Käthe üöäßúâýóéá´ Ã„ O'Neil\"/>"));
}

TEST(RosterText, RepairIgnoresLetterCase) {
    // Not UTF-8 (E3 without its two continuation bytes): small "ã" pairs are
    // repaired like the capital ones.
    EXPECT_EQ(decodeRosterBytes("<c name=\"\xE3\xBC \xE3\xFF \xE2\xB4 &APOS;\"/>"),
              QStringLiteral("<c name=\"ü ß ´ '\"/>"));
    // A pair split by a line end is joined first, then repaired.
    EXPECT_EQ(decodeRosterBytes("<c name=\"J\xC3\r\n\xB6rg \xE4\"/>"),
              QStringLiteral("<c name=\"Jörg ä\"/>"));
}

TEST(RosterText, LineEndsAreDropped) {
    EXPECT_EQ(decodeRosterBytes("<c name=\"A\"\r\n    laston=\"Recently\">\n<x/>\r\n"),
              QStringLiteral("<c name=\"A\"    laston=\"Recently\"><x/>"));
    EXPECT_EQ(decodeRosterBytes("\xEF\xBB\xBF<a/>"), QStringLiteral("<a/>")); // byte-order mark
    // A body that ends inside a letter keeps its last byte, read as Windows-1252.
    EXPECT_EQ(decodeRosterBytes("<a/>J\xC3"), QStringLiteral("<a/>JÃ"));
}

// A byte-order mark is no text, also when a stray byte sends the document to
// Windows-1252: it still begins with "<" and is taken as a document.
TEST(RosterText, ByteOrderMarkIsDroppedInBothReadings) {
    const std::pair<QByteArray, QString> cases[] = {
        {"\xEF\xBB\xBF<a/>", QStringLiteral("<a/>")},
        {"\xEF\xBB\xBF<c name=\"K\xE4the\"/>", QStringLiteral("<c name=\"Käthe\"/>")},
        {"\xEF\xBB\xBF\r\n<c name=\"J\xC3\xB6rg \xE4\"/>", QStringLiteral("<c name=\"Jörg ä\"/>")},
    };
    for (const auto& [bytes, text] : cases) {
        EXPECT_EQ(decodeRosterBytes(bytes), text) << bytes.toHex().constData();
        EXPECT_TRUE(looksLikeXml(decodeRosterBytes(bytes))) << bytes.toHex().constData();
    }
}

TEST(RosterText, LooksLikeXml) {
    EXPECT_TRUE(looksLikeXml(QStringLiteral("  <?xml version=\"1.0\"?><a/>")));
    EXPECT_FALSE(looksLikeXml(QString()));
    EXPECT_FALSE(looksLikeXml(QStringLiteral("   ")));
    EXPECT_FALSE(looksLikeXml(QStringLiteral("Wartungsarbeiten <b>heute</b>")));
}

} // namespace
