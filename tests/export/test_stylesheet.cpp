// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/stylesheet.h"
#include "exportfixture.h"

#include <QCryptographicHash>
#include <QDir>

using namespace kelvorn::exporter;
using kelvorn::exporter::test::ExportFixture;

namespace {

// Every helper works on the one file that StyleSheetPath derives from the fixture's state, so
// changing the guild in state moves all of them to another path.
class StyleSheetTest : public ExportFixture {
protected:
    QString path() const { return StyleSheetPath(state); }
    // An unopenable file and an empty file both give an empty array, so bytes() alone cannot tell
    // a missing file from an emptied one.
    QByteArray bytes() const {
        QFile file(path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    void writeFile(const QByteArray& content) {
        QFile file(path());
        // A fatal assertion here ends only writeFile; the calling test goes on with whatever the
        // file already held.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
};

TEST_F(StyleSheetTest, DefaultTextLineByLine) {
    // The text's last line also ends in CR LF, so splitting gives one more piece than there are
    // lines, and that last piece is empty.
    const QStringList lines = DefaultStyleSheet().split("\r\n");
    ASSERT_EQ(lines.size(), 45); // 44 lines, each ended by CR LF
    EXPECT_EQ(lines[0], "<!--");
    EXPECT_EQ(lines[2], "");
    EXPECT_EQ(lines[12],
              QString::fromUtf8(".bar_re         - Mehrfarbiges Balkendiagramm: kürzlich "
                                "eingeloggtes Mitglied (TD)"));
    EXPECT_EQ(lines[21], "-->");
    EXPECT_EQ(lines[22], "");
    EXPECT_EQ(lines[23], "<style type=\"text/css\">");
    EXPECT_EQ(lines[24], "body{font-size: 8pt; font-family: sans-serif;}");
    EXPECT_EQ(lines[43], "</style>");
    EXPECT_EQ(lines[44], "");
    // Every legend name is padded to 16 characters before "- ".
    for (int i = 3; i <= 20; ++i)
        EXPECT_EQ(lines[i].mid(16, 2), "- ") << lines[i].toStdString();
}

TEST_F(StyleSheetTest, WrittenFileBytes) {
    EXPECT_TRUE(EnsureStyleSheet(state, false));
    const QByteArray file = bytes();
    // The file holds the default text encoded as Windows-1252 with one more CR LF appended, which
    // is why it ends in a blank line after the closing style tag.
    EXPECT_EQ(file, kelvorn::core::encodeCp1252(DefaultStyleSheet()) + "\r\n");
    EXPECT_TRUE(file.endsWith("</style>\r\n\r\n"));
    EXPECT_TRUE(file.contains("k\xfc"
                              "rzlich")); // one Windows-1252 byte
    // The size 2177 is the length of the default file; the later tests use it to recognise that
    // the default was written.
    EXPECT_EQ(file.size(), 2177);
    EXPECT_EQ(QCryptographicHash::hash(file, QCryptographicHash::Sha1).toHex(),
              "7353d3b5267b6146948be0dd2cff98e3b40c9144");
}

TEST_F(StyleSheetTest, MissingIsCreatedEmptiedStaysEmpty) {
    // Reading a missing sheet creates it and returns the default text, whereas an emptied file is
    // read as empty and is not refilled.
    EXPECT_EQ(ReadStyleSheet(state), DefaultStyleSheet() + "\r\n");
    writeFile(QByteArray());
    EXPECT_EQ(ReadStyleSheet(state), "");
    EXPECT_EQ(bytes(), QByteArray());
    QFile::remove(path());
    // After removal, asking for the file to edit writes the default again and returns the same
    // path.
    EXPECT_EQ(StyleSheetForEditing(state), path());
    EXPECT_EQ(bytes().size(), 2177);
}

TEST_F(StyleSheetTest, ReadsTheUsersTextInEitherEncoding) {
    // The two writes hold the same text, once in Windows-1252 bytes and once in UTF-8 bytes, and
    // both are read back to one string.
    writeFile("/* Gr\xfc\xdf"
              "e */");
    EXPECT_EQ(ReadStyleSheet(state), QString::fromUtf8("/* Grüße */"));
    writeFile("/* Gr\xc3\xbc\xc3\x9f"
              "e */");
    EXPECT_EQ(ReadStyleSheet(state), QString::fromUtf8("/* Grüße */"));
}

TEST_F(StyleSheetTest, RestoreReplacesEvenAnUnchangedFile) {
    writeFile("td{color: red}");
    // Ensure keeps an existing user file byte for byte; only Restore overwrites it.
    EXPECT_TRUE(EnsureStyleSheet(state, false));
    EXPECT_EQ(bytes(), "td{color: red}");
    EXPECT_TRUE(RestoreStyleSheet(state));
    EXPECT_EQ(bytes().size(), 2177);
    // Restoring a file that already equals the default still reports success.
    EXPECT_TRUE(RestoreStyleSheet(state));
    EXPECT_EQ(kRestoreStyleSheetQuestion,
              QString::fromUtf8("Alle Änderung an dem Style Sheet dieser Gilde werden "
                                "rückgängig gemacht!"));
}

TEST_F(StyleSheetTest, NoGuildNoFile) {
    // Without a guild name every call gives up: empty path, empty text, failed restore.
    state.setGuildName(QString());
    EXPECT_EQ(StyleSheetPath(state), "");
    EXPECT_EQ(ReadStyleSheet(state), "");
    EXPECT_FALSE(RestoreStyleSheet(state));
    EXPECT_EQ(StyleSheetForEditing(state), "");
}

// A folder standing where the file belongs cannot be replaced, whatever the
// rights of the user running the tests.
// The message comes back to the caller, which tells a person; no box here.
TEST_F(StyleSheetTest, UnwritableFileGivesOneMessage) {
    ASSERT_TRUE(QDir().mkpath(path()));
    QString failure;
    EXPECT_FALSE(RestoreStyleSheet(state, &failure));
    EXPECT_TRUE(failure.startsWith(QStringLiteral("Das Style Sheet ")))
        << failure.toStdString();
    EXPECT_TRUE(failure.contains(QStringLiteral("css.txt")));
    // The failure comes back only through the out-parameter, so the fixture's dialog recorder
    // stays empty.
    EXPECT_TRUE(dialogs.texts.isEmpty());
}

} // namespace
