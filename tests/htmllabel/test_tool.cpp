// SPDX-License-Identifier: GPL-3.0-or-later
// kelvorn-html with the fixed metrics: one line per element, then the content size.
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct ToolRun {
    int exitCode = -1;
    QStringList lines;
};

class ToolTest : public ::testing::Test {
protected:
    ToolRun run(const QByteArray& page, QStringList options) {
        const QString path = dir.filePath(QStringLiteral("seite.html"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(page);
        file.close();
        QProcess tool;
        options << QStringLiteral("--fixed-metrics") << path;
        tool.start(QStringLiteral(KELVORN_HTML_TOOL), options);
        EXPECT_TRUE(tool.waitForFinished(60000));
        ToolRun result;
        result.exitCode = tool.exitCode();
        result.lines = QString::fromUtf8(tool.readAllStandardOutput()).split(u'\n');
        if (!result.lines.isEmpty() && result.lines.back().isEmpty())
            result.lines.removeLast();
        return result;
    }

    QTemporaryDir dir;
};

TEST_F(ToolTest, listsEveryElementAndTheContentSize) {
    const ToolRun result = run("<A href='GUILD'>Gilde wechseln</A>", {});
    ASSERT_EQ(result.exitCode, 0);
    // HTML, BODY, A, the text run, end of A, end of BODY, end of HTML.
    ASSERT_EQ(result.lines.size(), 8);
    for (int i = 0; i < 7; ++i) {
        const QStringList fields = result.lines[i].split(u'\t');
        ASSERT_EQ(fields.size(), 11) << result.lines[i].toStdString();
        EXPECT_EQ(fields[0].toInt(), i);
    }
    const QStringList link = result.lines[2].split(u'\t');
    EXPECT_EQ(link[2], QStringLiteral("1"));
    EXPECT_EQ(link[9], QStringLiteral("GUILD"));
    EXPECT_EQ(link[10], QStringLiteral("<A href='GUILD'>"));
    // Characters 8 px wide, lines 16 + 2 px: the link runs from the page
    // margin to the end of "wechseln", from the line's top to its bottom
    // plus the spacing.
    EXPECT_EQ(link.mid(5, 4), (QStringList{"4", "4", "116", "24"}));
    const QStringList text = result.lines[3].split(u'\t');
    EXPECT_EQ(text[2], QStringLiteral("0"));
    EXPECT_EQ(text[10], QStringLiteral("Gilde wechseln"));
    EXPECT_EQ(result.lines.back(), QStringLiteral("content\t600\t400"));
}

TEST_F(ToolTest, tableRectanglesOfTheDrawingPass) {
    const ToolRun result =
        run("<TABLE border=1 width=200><TR><TD>a</TD><TD>b</TD></TR></TABLE>", {});
    ASSERT_EQ(result.exitCode, 0);
    // Left, top, right, bottom of TABLE down to the end of BODY: columns of
    // 97, rows of 21, the table 26 high, text after it at 4 + 26 - 1.
    const char* const expected[] = {
        "4 4 0 49",    // TABLE: its bottom from the end of the table
        "4 4 0 24",    // TR
        "4 4 0 30",    // TD: moved to its top 7 + 1 + 2 before its bottom is taken
        "10 10 19 48", // a
        "11 10 0 30",  // end of TD
        "11 10 0 30",  // TD
        "109 10 118 48",
        "110 10 0 30",
        "110 10 0 30", // end of TR
        "109 10 0 49", // end of TABLE
        "4 29 0 49",   // end of BODY
    };
    ASSERT_GE(result.lines.size(), 13);
    for (int i = 0; i < 11; ++i) {
        const QStringList fields = result.lines[i + 2].split(u'\t');
        EXPECT_EQ(fields.mid(5, 4).join(u' ').toStdString(), expected[i]) << i + 2;
    }
    EXPECT_EQ(result.lines.back(), QStringLiteral("content\t600\t400"));
}

TEST_F(ToolTest, viewportSizeAndTallPages) {
    QByteArray page;
    for (int i = 0; i < 30; ++i)
        page += "Zeile<br>";
    const ToolRun result = run(page, {"--width", "300", "--height", "100"});
    ASSERT_EQ(result.exitCode, 0);
    const QStringList content = result.lines.back().split(u'\t');
    ASSERT_EQ(content.size(), 3);
    EXPECT_EQ(content[0], QStringLiteral("content"));
    EXPECT_EQ(content[1], QStringLiteral("300"));
    EXPECT_GT(content[2].toInt(), 30 * 18);
}

TEST_F(ToolTest, writesTheWholeSurfaceAsPng) {
    QByteArray page;
    for (int i = 0; i < 40; ++i)
        page += "<img src=\"green\"> Name<br>";
    const QString png = dir.filePath(QStringLiteral("seite.png"));
    const ToolRun result = run(page, {"--png", png, "--height", "200"});
    ASSERT_EQ(result.exitCode, 0);
    const QStringList content = result.lines.back().split(u'\t');
    const QImage image(png);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.width(), content[1].toInt());
    EXPECT_EQ(image.height(), content[2].toInt());
    EXPECT_GT(image.height(), 200);
    // The page colour of every label of the program: red 255, green 255, blue 245.
    EXPECT_EQ(QColor(image.pixel(image.width() - 2, image.height() - 2)), QColor(255, 255, 245));
}

TEST_F(ToolTest, refusesAMissingFile) {
    QProcess tool;
    tool.start(QStringLiteral(KELVORN_HTML_TOOL),
               {QStringLiteral("--fixed-metrics"), dir.filePath(QStringLiteral("fehlt.html"))});
    ASSERT_TRUE(tool.waitForFinished(60000));
    EXPECT_NE(tool.exitCode(), 0);
    EXPECT_TRUE(tool.readAllStandardOutput().isEmpty());
}

} // namespace
