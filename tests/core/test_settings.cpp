// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/guilddatabase.h"
#include "support/scripteddialogs.h"
#include "core/messages.h"
#include "core/settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <functional>
#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace kelvorn::core;

namespace {

class SettingsTest : public ::testing::Test {
protected:
    QTemporaryDir home;
    GuildState state{home.path()};

    QString program() const { return GetFilePath(state, ProgramSettingsFile); }
    QByteArray fileBytes(const QString& path) const {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void makeGuildFolder() { QDir().mkpath(GetFilePath(state, GuildFolder)); }
};

TEST_F(SettingsTest, LocationsFollowTheGuildName) {
    const QString h = home.path();
    state.setGuildName(QStringLiteral("My Guild"));
    EXPECT_EQ(GetFilePath(state, 0), h + "/kelvorn.ini");
    EXPECT_EQ(GetFilePath(state, 1), h + "/Gilden/My Guild/My_Guild.ini");
    const QFileInfo scratch(GetFilePath(state, 2));
    EXPECT_EQ(scratch.fileName(), "stat.dat");
    EXPECT_EQ(QFileInfo(scratch.absolutePath()).absolutePath(), QDir::tempPath());
    EXPECT_NE(scratch.absolutePath(), QDir::tempPath()); // a folder of this run, not the shared one
    EXPECT_TRUE(QFileInfo(scratch.absolutePath()).isDir());
    EXPECT_EQ(QFileInfo(scratch.absolutePath()).permissions() &
                  (QFile::ReadOther | QFile::WriteOther),
              0);
    EXPECT_EQ(GetFilePath(state, 2), scratch.filePath());
    EXPECT_EQ(GetFilePath(state, 3), h + "/Gilden/My Guild/Export/my_guild.htm");
    EXPECT_EQ(GetFilePath(state, 4), h + "/Gilden/My Guild/");
    EXPECT_EQ(guildDatabasePath(state), h + "/Gilden/My Guild/My_Guild.sqlite");
    EXPECT_EQ(GetFilePath(state, 7), QString());
    EXPECT_EQ(GetFilePath(state, -1), QString());

    state.setGuildName(QString());
    EXPECT_EQ(GetFilePath(state, 4), h + "/Gilden//");
    EXPECT_EQ(GetFilePath(state, 1), h + "/Gilden//.ini");
}

TEST_F(SettingsTest, GuildNamesNeverLeaveTheGuildsFolder) {
    struct Case {
        const char* name;
        const char* folder;
        const char* file;
    };
    const Case cases[] = {
        {"..", "__", "__.ini"},
        {".", "_", "_.ini"},
        {"../../etc", ".._.._etc", ".._.._etc.ini"},
        {"a\\b/c", "a_b_c", "a_b_c.ini"},
        {"Die..Recken", "Die..Recken", "Die..Recken.ini"},
    };
    for (const Case& c : cases) {
        state.setGuildName(QString::fromUtf8(c.name));
        const QString gilden = home.path() + "/Gilden/";
        EXPECT_EQ(GetFilePath(state, 4), gilden + c.folder + "/") << c.name;
        EXPECT_EQ(GetFilePath(state, 1), gilden + c.folder + "/" + c.file) << c.name;
        EXPECT_TRUE(QDir::cleanPath(GetFilePath(state, 1)).startsWith(gilden)) << c.name;
    }
}

TEST_F(SettingsTest, ReadingHonoursDefaultsAndTheSentinel) {
    SetIniValue(state, "Settings", "Stored", "xxx", program());
    SetIniValue(state, "Settings", "Empty", "", program());
    SetIniValue(state, "Settings", "Guild", "Die Recken", program());
    struct Case {
        const char* key;
        const char* def;
        const char* expected;
    };
    const Case cases[] = {
        {"Missing", "0", "0"},       {"Missing", "", ""},
        {"Missing", "xxx", "xxx"},   {"Stored", "", ""},    // the sentinel reads as empty text
        {"Stored", "abc", "xxx"},    {"Empty", "dflt", ""}, // a stored empty value is a value
        {"Guild", "", "Die Recken"}, {"GUILD", "", "Die Recken"}, // keys ignore letter case
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetIniValue(state, "settings", c.key, c.def, program()), c.expected) << c.key;
}

TEST_F(SettingsTest, GuildFileIsTheDefaultFile) {
    state.setGuildName("My Guild");
    makeGuildFolder();
    EXPECT_EQ(GetIniValue(state, "Info", "ActiveMembers", "0", ""), "0");
    SetIniValue(state, "Info", "ActiveMembers", "12", "");
    EXPECT_EQ(GetIniValue(state, "Info", "ActiveMembers", "0", GetFilePath(state, 1)), "12");
}

TEST_F(SettingsTest, LongValuesAreCutAt255Characters) {
    const QString value(300, QLatin1Char('a'));
    SetIniValue(state, "S", "K", value, program());
    EXPECT_EQ(GetIniValue(state, "S", "K", "", program()), value.left(255));
}

TEST_F(SettingsTest, DeleteMarkerRemovesKeysAndSections) {
    state.setGuildName("My Guild");
    makeGuildFolder();
    for (int n = 1; n <= 4; ++n)
        SetIniValue(state, "Export", QString::number(n), "0", "");
    SetIniValue(state, "Info", "Realm", "Midgard", "");

    SetIniValue(state, "Export", "3", kDeleteMarker, "");
    EXPECT_EQ(GetIniValue(state, "Export", "3", "1", ""), "1");
    EXPECT_EQ(GetIniValue(state, "Export", "2", "1", ""), "0");

    SetIniValue(state, "EXPORT", kDeleteMarker, "", "");
    for (int n = 1; n <= 4; ++n)
        EXPECT_EQ(GetIniValue(state, "Export", QString::number(n), "1", ""), "1");
    EXPECT_EQ(GetIniValue(state, "Info", "Realm", "", ""), "Midgard");
    EXPECT_FALSE(fileBytes(GetFilePath(state, 1)).contains("Export"));
}

TEST_F(SettingsTest, FilesAreWindows1252WithCrLf) {
    SetIniValue(state, "Settings", "Guild", "Zwölf Räte", program());
    SetIniValue(state, "Settings", "URL", "http://x/", program());
    EXPECT_EQ(fileBytes(program()),
              QByteArray("[Settings]\r\nGuild=Zw\xF6lf R\xE4te\r\nURL=http://x/\r\n"));
    EXPECT_EQ(GetIniValue(state, "Settings", "Guild", "", program()), "Zwölf Räte");
}

TEST_F(SettingsTest, TextBeyondWindows1252IsKeptAsUtf8) {
    const QString name = QStringLiteral("Ŝtar ☆");
    SetIniValue(state, "Settings", "Guild", name, program());
    EXPECT_TRUE(fileBytes(program()).startsWith("\xEF\xBB\xBF"));
    EXPECT_EQ(GetIniValue(state, "Settings", "Guild", "", program()), name);
}

TEST_F(SettingsTest, FileSavedAsUtf8WithoutMarkIsReadAsUtf8) {
    QFile f(program());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[Settings]\r\nGuild=Zw\xC3\xB6lf R\xC3\xA4te\r\n");
    f.close();
    EXPECT_EQ(GetIniValue(state, "Settings", "Guild", "", program()), "Zwölf Räte");
}

TEST_F(SettingsTest, ValuesReadBackExactly) {
    const QString values[] = {" leading", "trailing ",       "\"quoted\"",
                              "a=b;c",    "[not a section]", "Name \"mit\" Anführung"};
    for (const QString& v : values) {
        SetIniValue(state, "S", "K", v, program());
        EXPECT_EQ(GetIniValue(state, "S", "K", "", program()), v);
    }
}

TEST_F(SettingsTest, HandWrittenFilesAreRead) {
    QFile f(program());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("; comment\n[ Settings ]\n  Guild = Die Recken  \n[Other]\nGuild=No\n");
    f.close();
    EXPECT_EQ(GetIniValue(state, "SETTINGS", "guild", "", program()), "Die Recken");
}

TEST_F(SettingsTest, MissingFolderChangesNothing) {
    state.setGuildName("Nirgendwo");
    EXPECT_TRUE(SetIniValue(state, "Info", "Realm", "Albion", ""));
    EXPECT_FALSE(QFile::exists(GetFilePath(state, 1)));
    EXPECT_FALSE(QDir(GetFilePath(state, 4)).exists());
    EXPECT_EQ(GetIniValue(state, "Info", "Realm", "", ""), "");
}

using RecordingDialogs = kelvorn::testing::ScriptedDialogs;

TEST_F(SettingsTest, FailedWriteKeepsTheOldFileAndSaysSo) {
    // A folder standing where the file should be makes every write fail.
    const QString blocked = home.path() + "/blocked.ini";
    QDir().mkpath(blocked + "/inside");
    RecordingDialogs dialogs;
    setUserDialogs(&dialogs);
    EXPECT_FALSE(SetIniValue(state, "Settings", "Guild", "Neu", blocked));
    state.setSilentMode(true);
    EXPECT_FALSE(SetIniValue(state, "Settings", "Guild", "Neu", blocked));
    setUserDialogs(nullptr);
    EXPECT_TRUE(QDir(blocked + "/inside").exists());
    ASSERT_EQ(dialogs.texts.size(), 1); // none while silent
    EXPECT_TRUE(dialogs.texts[0].startsWith("Die Datei ")) << dialogs.texts[0].toStdString();
}

// Runs the action in a child process without the right to read files of
// others: as the user nobody when the tests run as root (root reads every
// file), as this user otherwise. Returns the action's result and the texts
// of the messages it showed, joined by "|".
std::pair<bool, QString> runWithoutReadRight(const std::function<bool()>& action) {
    int out[2];
    if (pipe(out) != 0)
        return {true, "no pipe"};
    const pid_t pid = fork();
    if (pid == 0) {
        close(out[0]);
        if (geteuid() == 0) {
            const passwd* nobody = getpwnam("nobody");
            if (!nobody || setgroups(0, nullptr) != 0 || setgid(nobody->pw_gid) != 0 ||
                setuid(nobody->pw_uid) != 0)
                _exit(2);
        }
        RecordingDialogs dialogs;
        setUserDialogs(&dialogs);
        const bool written = action();
        const QByteArray report = (written ? "1" : "0") + dialogs.texts.join('|').toUtf8();
        (void)!write(out[1], report.constData(), size_t(report.size()));
        _exit(0);
    }
    close(out[1]);
    QByteArray report;
    char buffer[512];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;)
        report.append(buffer, n);
    close(out[0]);
    waitpid(pid, nullptr, 0);
    if (report.isEmpty())
        return {true, "child failed"};
    return {report.startsWith('1'), QString::fromUtf8(report.mid(1))};
}

// A settings file that exists but cannot be read keeps every byte; the write
// is refused with a German message (none while silent).
TEST_F(SettingsTest, UnreadableFileIsNeverReplaced) {
    const QByteArray content("[Settings]\r\nGuild=Die Recken\r\nURL=http://x/\r\n"
                             "[Andere]\r\nA=1\r\n");
    struct Case {
        const char* what;
        const char* section;
        QString key;
        QString value;
        bool silent;
    };
    const Case cases[] = {
        {"write a key", "Settings", "Guild", "Neu", false},
        {"write a new key", "Neu", "X", "1", false},
        {"delete a key", "Settings", "URL", kDeleteMarker, false},
        {"delete a section", "Andere", kDeleteMarker, "", false},
        {"write while silent", "Settings", "Guild", "Neu", true},
    };
    // Others (nobody) may enter and write the folder, and write the file, but
    // not read it: only reading stands between a write and a wiped file.
    ASSERT_EQ(chmod(QFile::encodeName(home.path()).constData(), 0777), 0);
    for (const Case& c : cases) {
        {
            QFile f(program());
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(content);
        }
        ASSERT_EQ(chmod(QFile::encodeName(program()).constData(), 0222), 0);
        state.setSilentMode(c.silent);
        const auto [written, messages] = runWithoutReadRight(
            [&] { return SetIniValue(state, c.section, c.key, c.value, program()); });
        ASSERT_EQ(chmod(QFile::encodeName(program()).constData(), 0644), 0);
        EXPECT_FALSE(written) << c.what;
        EXPECT_EQ(fileBytes(program()), content) << c.what;
        if (c.silent) {
            EXPECT_EQ(messages, QString()) << c.what;
        } else {
            EXPECT_EQ(messages, "Die Datei " + QDir::toNativeSeparators(program()) +
                                    " konnte nicht gelesen werden. Sie bleibt, wie sie ist; "
                                    "die Einstellung wurde nicht gespeichert.")
                << c.what;
        }
    }
}

// A write that changes nothing leaves the file alone (the same inode and
// bytes); a rewritten file keeps its permissions.
TEST_F(SettingsTest, UnchangedWritesDoNotTouchTheFileAndRewritesKeepPermissions) {
    {
        QFile f(program());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Settings]\nguild = Die Recken\nURL=\" x \"\n");
    }
    ASSERT_EQ(chmod(QFile::encodeName(program()).constData(), 0640), 0);
    const auto inode = [this] {
        struct stat info {};
        stat(QFile::encodeName(program()).constData(), &info);
        return info.st_ino;
    };
    const auto before = inode();
    const QByteArray bytes = fileBytes(program());
    EXPECT_TRUE(SetIniValue(state, "SETTINGS", "Guild", "Die Recken", program()));
    EXPECT_TRUE(SetIniValue(state, "Settings", "URL", " x ", program()));
    EXPECT_TRUE(SetIniValue(state, "Settings", "Fehlt", kDeleteMarker, program()));
    EXPECT_TRUE(SetIniValue(state, "Fehlt", kDeleteMarker, "", program()));
    EXPECT_EQ(inode(), before);
    EXPECT_EQ(fileBytes(program()), bytes);

    for (const QString value : {"Neue Gilde", "Andere Gilde"}) {
        EXPECT_TRUE(SetIniValue(state, "Settings", "Guild", value, program()));
        EXPECT_EQ(GetIniValue(state, "Settings", "Guild", "", program()), value);
        EXPECT_EQ(QFile::permissions(program()), QFile::ReadOwner | QFile::WriteOwner |
                                                     QFile::ReadUser | QFile::WriteUser |
                                                     QFile::ReadGroup);
    }
}

TEST_F(SettingsTest, MakeFolderCreatesEveryLevel) {
    const QString deep = home.path() + "/a/b/c";
    MakeFolder(deep);
    EXPECT_TRUE(QDir(deep).exists());
    MakeFolder(deep); // existing: nothing happens
    MakeFolder(QString());
    EXPECT_TRUE(QDir(deep).exists());
    EXPECT_TRUE(GetTempFolder().endsWith('/'));

    // An ordinary file standing at a level stops the levels below it.
    QFile blocker(home.path() + "/datei");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    MakeFolder(home.path() + "/datei/unten/tief");
    EXPECT_TRUE(QFileInfo(home.path() + "/datei").isFile());
    EXPECT_FALSE(QFileInfo::exists(home.path() + "/datei/unten"));
}

// Sets an environment variable for one scope, restoring it afterwards.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const QString& value)
        : m_name(name), m_had(qEnvironmentVariableIsSet(name)), m_old(qgetenv(name)) {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value.toUtf8());
    }
    ~ScopedEnv() {
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }

private:
    const char* m_name;
    bool m_had;
    QByteArray m_old;
};

TEST(HomeFolder, OptionThenEnvironmentThenUserDataFolder) {
    QTemporaryDir root;
    const QString r = root.path();
    struct Case {
        QString option, env, xdg, expected;
    };
    const Case cases[] = {
        {r + "/opt/", r + "/env", r + "/xdg", r + "/opt"},
        {QString(), r + "/env//", r + "/xdg", r + "/env"},
        {QString(), QString(), r + "/xdg", r + "/xdg/kelvorn"},
        {QString(), "", r + "/xdg2", r + "/xdg2/kelvorn"}, // set but empty counts as unset
    };
    for (const Case& c : cases) {
        ScopedEnv env("KELVORN_HOME", c.env);
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        EXPECT_EQ(resolveHomeFolder(c.option), c.expected) << c.expected.toStdString();
        EXPECT_TRUE(QFileInfo(c.expected).isDir()) << c.expected.toStdString();
    }
}

TEST(HeraldAddress, OptionThenEnvironmentThenProgramSettings) {
    QTemporaryDir home;
    GuildState state(home.path());
    const QString file = GetFilePath(state, ProgramSettingsFile);
    {
        ScopedEnv none("KELVORN_HERALD", QString());
        EXPECT_EQ(resolveHeraldURL(QString(), file), QString());
    }
    SetIniValue(state, "Settings", "Herald", "http://127.0.0.1:8001/", file);
    struct Case {
        QString option, env, expected;
    };
    const Case cases[] = {
        {"http://127.0.0.1:8003/", "http://127.0.0.1:8002/", "http://127.0.0.1:8003/"},
        {QString(), "http://127.0.0.1:8002/", "http://127.0.0.1:8002/"},
        {QString(), QString(), "http://127.0.0.1:8001/"},
    };
    for (const Case& c : cases) {
        ScopedEnv env("KELVORN_HERALD", c.env);
        EXPECT_EQ(resolveHeraldURL(c.option, file), c.expected);
    }
}

} // namespace
