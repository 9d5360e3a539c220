// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/guildstate.h"
#include "core/inifile.h"
#include "core/messages.h"
#include "core/settings.h"
#include "core/wholefile.h"
#include "fulldisk.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kelvorn;

namespace {

QByteArray readBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

class RecordingDialogs final : public core::UserDialogs {
public:
    QStringList texts;
    core::MessageAnswer ask(const QString& text, core::MessageButtons,
                            core::MessageIcon) override {
        texts << text;
        return core::MessageAnswer::Ok;
    }
};

class WholeFile : public ::testing::Test {
protected:
    QTemporaryDir folder;
    QString path(const char* name) const { return folder.filePath(QString::fromLatin1(name)); }
    // Nothing but the named files: no temporary file is left behind.
    QStringList files() const { return QDir(folder.path()).entryList(QDir::Files | QDir::Hidden); }
};

// Small files are where a full disk went unnoticed: their bytes wait in a
// buffer and only the last flush meets the full disk.
TEST_F(WholeFile, FullDiskKeepsTheOldFileWholeAndSaysSo) {
    const QByteArray old("old content\r\n");
    const struct {
        const char* what;
        int size;
    } cases[] = {{"small, buffered", 2000}, {"larger than any buffer", 100000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeBytes(path("a.txt"), old);
        QString error;
        bool written = true;
        {
            const test::FullDisk disk(500);
            written = core::WriteWholeFile(path("a.txt"), QByteArray(c.size, 'x'), &error);
        }
        EXPECT_FALSE(written);
        EXPECT_FALSE(error.isEmpty());
        EXPECT_EQ(readBytes(path("a.txt")), old);
        EXPECT_EQ(files(), QStringList{"a.txt"});
    }
    // With room it writes.
    EXPECT_TRUE(core::WriteWholeFile(path("a.txt"), "new"));
    EXPECT_EQ(readBytes(path("a.txt")), "new");
}

TEST_F(WholeFile, AppendOnAFullDiskLeavesNoPartOfALine) {
    writeBytes(path("log"), QByteArray(400, 'a') + '\n');
    {
        const test::FullDisk disk(450);
        EXPECT_FALSE(core::AppendToFile(path("log"), QByteArray(100, 'b') + '\n'));
    }
    EXPECT_EQ(readBytes(path("log")), QByteArray(400, 'a') + '\n');
    EXPECT_TRUE(core::AppendToFile(path("log"), "c\n"));
    EXPECT_EQ(readBytes(path("log")), QByteArray(400, 'a') + "\nc\n");
}

// A settings file on a full disk keeps every key; the write says so with one
// German line naming the file, and shows nothing itself (silent or not): the
// window or the command line that asked tells it.
TEST_F(WholeFile, SettingsFileOnAFullDiskKeepsEveryKey) {
    RecordingDialogs dialogs;
    core::setUserDialogs(&dialogs);
    core::GuildState state(folder.path());
    const QString ini = core::programSettingsPath(state);
    const QByteArray old = "[Settings]\r\nGuild=Die Recken\r\nURL=http://h/1.xml\r\n"
                           "Import=IMPORT_ALL\r\nExport=CREATE_FULL_SET\r\n" +
                           QByteArray(300, ';') + "\r\n";
    writeBytes(ini, old);
    for (const bool silent : {false, true}) {
        state.setSilentMode(silent);
        dialogs.texts.clear();
        QString failure;
        bool written = true;
        {
            const test::FullDisk disk(100);
            written = core::SetIniValue(state, "Settings", "URL", "http://h/2.xml", ini, &failure);
        }
        EXPECT_FALSE(written);
        EXPECT_EQ(failure, QString::fromUtf8("Die Datei %1 konnte nicht geschrieben werden.")
                               .arg(QDir::toNativeSeparators(ini)));
        EXPECT_EQ(dialogs.texts, QStringList());
        EXPECT_EQ(readBytes(ini), old);
    }
    core::setUserDialogs(nullptr);
}

} // namespace
