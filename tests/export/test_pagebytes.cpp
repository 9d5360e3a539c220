// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/cp1252codec.h"
#include "export/pagebytes.h"

#include <gtest/gtest.h>

using kelvorn::exporter::PageBytes;

namespace {

// What the pages held before they were built piece by piece: the whole text
// with a line end after each "</TD>" and "<BR>", then encoded.
QByteArray wholePage(const QString& page) {
    QString text = page;
    text.replace(QStringLiteral("</TD>"), QStringLiteral("</TD>\r\n"), Qt::CaseInsensitive);
    text.replace(QStringLiteral("<BR>"), QStringLiteral("<BR>\r\n"), Qt::CaseInsensitive);
    return kelvorn::core::encodeCp1252WithReferences(text);
}

TEST(PageBytes, LineEndsAndEncodingAsForTheWholePage) {
    const char* const pieces[] = {
        "",
        "plain",
        "<TR><TD>1</TD><TD>Äsmira</TD></TR>",
        "a<br>b<Br>c<bR>d<BR>",
        "</td></Td></tD></TD></TD",
        "<</TD>>< BR><BR ><BR/><B>R</B>",
        "€ „Zitat“ – Ω 𝔄 ☃ \xF0\x9F\x98\x80 end",
        "<TD>&amp;&#8364;</TD>",
        "ends with <",
        "</T",
        "<BR",
        "line\r\nbreak</TD>\r\n",
    };
    for (const char* piece : pieces) {
        const QString text = QString::fromUtf8(piece);
        PageBytes bytes;
        bytes.append(text);
        EXPECT_EQ(bytes.take(), wholePage(text)) << piece;
        EXPECT_EQ(PageBytes::encode(text), wholePage(text)) << piece;
    }
}

TEST(PageBytes, PiecesAndNumbersFollowEachOther) {
    PageBytes bytes;
    bytes.append(QStringLiteral("<TD>"));
    bytes.appendNumber(0);
    bytes.append(QStringLiteral("</TD><TD>"));
    bytes.appendNumber(-9223372036854775807LL - 1);
    bytes.appendEncoded(QByteArrayLiteral("</TD>\r\n"));
    bytes.appendNumber(1234567);
    EXPECT_EQ(bytes.take(), QByteArray("<TD>0</TD>\r\n<TD>-9223372036854775808</TD>\r\n1234567"));
}

} // namespace
