// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/cp1252codec.h"

#include <gtest/gtest.h>

using namespace kelvorn::core;

// All 256 byte values decode, count as fitting the code page, and encode back to the same bytes in
// the same order.
TEST(Cp1252, RoundTripOfEveryByte) {
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    const QString text = decodeCp1252(all);
    EXPECT_TRUE(fitsCp1252(text));
    EXPECT_EQ(encodeCp1252(text), all);
}

TEST(Cp1252, LettersOfTheHighBlock) {
    EXPECT_EQ(decodeCp1252("\x80\x93\x94\x9F"), QString::fromUtf8("€“”Ÿ"));
    EXPECT_EQ(encodeCp1252(QString::fromUtf8("Ärger €")), QByteArray("\xC4rger \x80"));
}

TEST(Cp1252, CharactersBeyondTheCodePage) {
    const QString text = QString::fromUtf8("a☆b😀");
    EXPECT_FALSE(fitsCp1252(text));
    // Each character outside the code page becomes one '?'; the emoji, two UTF-16 units in a
    // QString, also gives a single '?'.
    EXPECT_EQ(encodeCp1252(text), QByteArray("a?b?"));
    // The references carry the full code point, 128512 for the emoji, not its two surrogates.
    EXPECT_EQ(encodeCp1252WithReferences(text), QByteArray("a&#9734;b&#128512;"));
}
