// SPDX-License-Identifier: GPL-3.0-or-later
#include "../core/fulldisk.h"
#include "core/cp1252codec.h"
#include "export/pagebytes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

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

QByteArray readBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

class PageFile : public ::testing::Test {
protected:
    void SetUp() override {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(old);
    }
    // The folder's files: no temporary file may be left.
    QStringList files() const { return QDir(folder.path()).entryList(QDir::Files | QDir::Hidden); }
    // Rows until the page is well over two chunks long.
    static QString row(int n) {
        return QStringLiteral("<TR><TD>%1</TD><TD>Äsmira „%1“ 𝔄</TD><BR></TR>").arg(n);
    }
    static constexpr int kRows = 20000;

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("page.htm"));
    const QByteArray old = "old page\r\n";
};

// The page goes to its temporary file in chunks while it is built, so the
// bytes held stay below a chunk and a row; the old page stays until the end,
// when the new one appears whole.
TEST_F(PageFile, GrowsInChunksAndAppearsWholeAtTheEnd) {
    PageBytes page;
    page.writeTo(path);
    QString whole;
    for (int n = 0; n < kRows; ++n) {
        page.append(row(n));
        whole += row(n);
        ASSERT_LT(size_t(page.size()), PageBytes::kChunkBytes + 100) << n;
    }
    page.appendEncoded(QByteArrayLiteral("end"));
    EXPECT_EQ(readBytes(path), old);

    QString reason;
    ASSERT_TRUE(page.finishFile(&reason)) << reason.toStdString();
    EXPECT_EQ(readBytes(path), wholePage(whole) + "end");
    EXPECT_EQ(files(), QStringList{QStringLiteral("page.htm")});
    EXPECT_FALSE(page.writesToFile());
}

// A write that fails on the way (a full disk), or a page that is dropped or
// cleared before its end, leaves the old page and no temporary file.
TEST_F(PageFile, FailedOrDroppedPageLeavesTheOldOne) {
    for (const char* how : {"full disk", "dropped", "cleared"}) {
        SCOPED_TRACE(how);
        PageBytes page;
        page.writeTo(path);
        bool finished = true;
        QString reason;
        {
            const kelvorn::test::FullDisk disk(std::string(how) == "full disk"
                                                   ? PageBytes::kChunkBytes / 2
                                                   : RLIM_INFINITY);
            for (int n = 0; n < kRows; ++n)
                page.append(row(n));
            if (std::string(how) == "dropped")
                page.dropFile();
            else if (std::string(how) == "cleared")
                page.clear();
            else
                finished = page.finishFile(&reason);
        }
        if (std::string(how) == "full disk") {
            EXPECT_FALSE(finished);
            EXPECT_FALSE(reason.isEmpty());
        }
        EXPECT_EQ(readBytes(path), old);
        EXPECT_EQ(files(), QStringList{QStringLiteral("page.htm")});
    }
}

} // namespace
