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

// Tests the INI settings layer: where a guild's files lie for a given home folder and guild name,
// how GetIniValue/SetIniValue and the typed ProgramSettings and GuildSettings read and write, and
// how the home folder and herald address are resolved. Each SettingsTest owns a temporary home and
// a GuildState on it. Tests set a guild name and make its folder before writing guild settings,
// because a write into a missing folder changes nothing. Failed and refused writes are checked as
// returned values with no dialog, and a child process is used where the file must be unreadable.
class SettingsTest : public ::testing::Test {
protected:
    // Removed with its contents when the test ends, so each test starts from an empty home.
    QTemporaryDir home;
    // Declared after home, so home is constructed first and its path is valid here.
    GuildState state{home.path()};

    QString program() const { return programSettingsPath(state); }
    // Gives an empty array for a file that cannot be opened, so a missing file and an empty one
    // compare alike.
    QByteArray fileBytes(const QString& path) const {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // mkpath makes every missing level; guild-file writes need this folder to exist.
    void makeGuildFolder() { QDir().mkpath(GuildPaths(state).guildFolder()); }
};

TEST_F(SettingsTest, LocationsFollowTheGuildName) {
    const QString h = home.path();
    state.setGuildName(QStringLiteral("My Guild"));
    EXPECT_EQ(programSettingsPath(state), h + "/kelvorn.ini");
    // Spaces stay in the folder name but become underscores in the file name, and the page name is
    // also lower-cased.
    EXPECT_EQ(GuildPaths(state).settingsFile(), h + "/Gilden/My Guild/My_Guild.ini");
    EXPECT_EQ(GuildPaths(state).singlePage(), h + "/Gilden/My Guild/Export/my_guild.htm");
    EXPECT_EQ(GuildPaths(state).guildFolder(), h + "/Gilden/My Guild/");
    EXPECT_EQ(guildDatabasePath(state), h + "/Gilden/My Guild/My_Guild.sqlite");

    // An empty name still yields paths: an empty folder segment and a file named only .ini.
    state.setGuildName(QString());
    EXPECT_EQ(GuildPaths(state).guildFolder(), h + "/Gilden//");
    EXPECT_EQ(GuildPaths(state).settingsFile(), h + "/Gilden//.ini");
}

TEST_F(SettingsTest, GuildNamesNeverLeaveTheGuildsFolder) {
    struct Case {
        const char* name;
        const char* folder;
        const char* file;
    };
    // Slashes, backslashes and names made only of dots become underscores, so no result climbs out
    // of Gilden; dots inside a longer name such as Die..Recken stay, since with no separator they
    // cannot climb out.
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
        EXPECT_EQ(GuildPaths(state).guildFolder(), gilden + c.folder + "/") << c.name;
        EXPECT_EQ(GuildPaths(state).settingsFile(), gilden + c.folder + "/" + c.file) << c.name;
        // cleanPath resolves any leftover .. segment; the result must still start with the Gilden
        // folder.
        EXPECT_TRUE(QDir::cleanPath(GuildPaths(state).settingsFile()).startsWith(gilden)) << c.name;
    }
}

// Every location of a guild, for plain and awkward names, as the program has
// always placed them.
TEST(GuildPathsTest, EveryLocationComesFromTheHomeAndTheName) {
    struct Case {
        const char* name;
        const char* folder;   // below <home>/Gilden/
        const char* fileName; // of the settings file and the database, without extension
        const char* page;     // base name of the pages
    };
    // Umlauts stay in every name and are lower-cased in the page name. x.ini keeps its dot, so its
    // settings file becomes x.ini.ini. An empty name gives empty parts.
    const Case cases[] = {
        {"My Guild", "My Guild", "My_Guild", "my_guild"},
        {"Zwölf Räte", "Zwölf Räte", "Zwölf_Räte", "zwölf_räte"},
        {"ÄLTESTE Öfen", "ÄLTESTE Öfen", "ÄLTESTE_Öfen", "älteste_öfen"},
        {"a/b", "a_b", "a_b", "a_b"},
        {"..", "__", "__", "__"},
        {".", "_", "_", "_"},
        {"x.ini", "x.ini", "x.ini", "x.ini"},
        {"Die.Recken", "Die.Recken", "Die.Recken", "die.recken"},
        {"", "", "", ""},
    };
    const QString home = "/home/u/.local/share/kelvorn";
    for (const Case& c : cases) {
        // Built directly from a home and a name, without a GuildState.
        const GuildPaths paths(home, QString::fromUtf8(c.name));
        const QString folder = home + "/Gilden/" + QString::fromUtf8(c.folder) + "/";
        const QString file = QString::fromUtf8(c.fileName);
        const QString page = QString::fromUtf8(c.page);
        SCOPED_TRACE(c.name);
        EXPECT_EQ(paths.guildFolder(), folder);
        EXPECT_EQ(paths.settingsFile(), folder + file + ".ini");
        EXPECT_EQ(paths.databaseFile(), folder + file + ".sqlite");
        EXPECT_EQ(paths.styleSheet(), folder + "css.txt");
        EXPECT_EQ(paths.runLog(), folder + "auto.log");
        EXPECT_EQ(paths.pendingNotices(), folder + "webhook-pending.json");
        EXPECT_EQ(paths.exportFolder(), folder + "Export/");
        EXPECT_EQ(paths.pageBaseName(), page);
        EXPECT_EQ(paths.singlePage(), folder + "Export/" + page + ".htm");
        // The webhook address file sits in the home, not in the guild folder, and is named after
        // the cleaned folder name.
        EXPECT_EQ(paths.webhookAddress(), home + "/" + QString::fromUtf8(c.folder) + ".webhook");
    }
    EXPECT_EQ(programSettingsPath(home), home + "/kelvorn.ini");
    GuildState state(home);
    state.setGuildName("a/b");
    // The GuildState form must give the same paths as the direct form.
    EXPECT_EQ(GuildPaths(state).settingsFile(), GuildPaths(home, "a/b").settingsFile());
    EXPECT_EQ(programSettingsPath(state), home + "/kelvorn.ini");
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
    // Stored xxx reads as the empty default when the default is empty, but reads back as xxx when
    // another default is given.
    const Case cases[] = {
        {"Missing", "0", "0"},       {"Missing", "", ""},
        {"Missing", "xxx", "xxx"},   {"Stored", "", ""},    // the sentinel reads as empty text
        {"Stored", "abc", "xxx"},    {"Empty", "dflt", ""}, // a stored empty value is a value
        {"Guild", "", "Die Recken"}, {"GUILD", "", "Die Recken"}, // keys ignore letter case
    };
    // The section is asked for as lower-case settings though written as Settings, so section
    // lookup ignores case too.
    for (const Case& c : cases)
        EXPECT_EQ(GetIniValue(state, "settings", c.key, c.def, program()), c.expected) << c.key;
}

TEST_F(SettingsTest, GuildFileIsTheDefaultFile) {
    state.setGuildName("My Guild");
    makeGuildFolder();
    // An empty file argument means the guild's own settings file; nothing is stored there yet, so
    // the default 0 comes back.
    EXPECT_EQ(GetIniValue(state, "Info", "ActiveMembers", "0", ""), "0");
    SetIniValue(state, "Info", "ActiveMembers", "12", "");
    // Reading the named guild file directly shows that the empty-file write went there.
    EXPECT_EQ(GetIniValue(state, "Info", "ActiveMembers", "0", GuildPaths(state).settingsFile()), "12");
}

TEST_F(SettingsTest, LongValuesAreCutAt255Characters) {
    const QString value(300, QLatin1Char('a'));
    SetIniValue(state, "S", "K", value, program());
    // Only the first 255 characters survive a write and read back.
    EXPECT_EQ(GetIniValue(state, "S", "K", "", program()), value.left(255));
}

TEST_F(SettingsTest, DeleteMarkerRemovesKeysAndSections) {
    state.setGuildName("My Guild");
    makeGuildFolder();
    for (int n = 1; n <= 4; ++n)
        SetIniValue(state, "Export", QString::number(n), "0", "");
    SetIniValue(state, "Info", "Realm", "Midgard", "");

    // kDeleteMarker as the value removes only that key, so key 3 reads as the default 1 while key
    // 2 keeps its 0.
    SetIniValue(state, "Export", "3", kDeleteMarker, "");
    EXPECT_EQ(GetIniValue(state, "Export", "3", "1", ""), "1");
    EXPECT_EQ(GetIniValue(state, "Export", "2", "1", ""), "0");

    // kDeleteMarker as the key removes the whole section, found as EXPORT regardless of case. Info
    // stays, and the section header leaves the file.
    SetIniValue(state, "EXPORT", kDeleteMarker, "", "");
    for (int n = 1; n <= 4; ++n)
        EXPECT_EQ(GetIniValue(state, "Export", QString::number(n), "1", ""), "1");
    EXPECT_EQ(GetIniValue(state, "Info", "Realm", "", ""), "Midgard");
    EXPECT_FALSE(fileBytes(GuildPaths(state).settingsFile()).contains("Export"));
}

TEST_F(SettingsTest, FilesAreWindows1252WithCrLf) {
    SetIniValue(state, "Settings", "Guild", "Zwölf Räte", program());
    SetIniValue(state, "Settings", "URL", "http://x/", program());
    // Lines end with CR LF, ö and ä are written as single bytes, and there is no byte-order mark.
    EXPECT_EQ(fileBytes(program()),
              QByteArray("[Settings]\r\nGuild=Zw\xF6lf R\xE4te\r\nURL=http://x/\r\n"));
    EXPECT_EQ(GetIniValue(state, "Settings", "Guild", "", program()), "Zwölf Räte");
}

TEST_F(SettingsTest, TextBeyondWindows1252IsKeptAsUtf8) {
    const QString name = QStringLiteral("Ŝtar ☆");
    SetIniValue(state, "Settings", "Guild", name, program());
    // One character outside Windows-1252 makes the file UTF-8 with a byte-order mark, so the name
    // still reads back unchanged.
    EXPECT_TRUE(fileBytes(program()).startsWith("\xEF\xBB\xBF"));
    EXPECT_EQ(GetIniValue(state, "Settings", "Guild", "", program()), name);
}

TEST_F(SettingsTest, FileSavedAsUtf8WithoutMarkIsReadAsUtf8) {
    QFile f(program());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Multi-byte UTF-8 without a mark must be recognised and not read as Windows-1252 bytes.
    f.write("[Settings]\r\nGuild=Zw\xC3\xB6lf R\xC3\xA4te\r\n");
    f.close();
    EXPECT_EQ(GetIniValue(state, "Settings", "Guild", "", program()), "Zwölf Räte");
}

TEST_F(SettingsTest, ValuesReadBackExactly) {
    // Leading and trailing spaces, quotes, = and ;, and a bracketed value must each read back
    // exactly, not trimmed, split or taken for a section.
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
    // LF endings, a ; comment, spaces around the section, key and value, and a later section with
    // the same key: the trimmed value of the Settings section is found.
    f.write("; comment\n[ Settings ]\n  Guild = Die Recken  \n[Other]\nGuild=No\n");
    f.close();
    EXPECT_EQ(GetIniValue(state, "SETTINGS", "guild", "", program()), "Die Recken");
}

TEST_F(SettingsTest, MissingFolderChangesNothing) {
    state.setGuildName("Nirgendwo");
    // The write into a missing guild folder reports success but creates neither the folder nor the
    // file.
    EXPECT_TRUE(SetIniValue(state, "Info", "Realm", "Albion", ""));
    EXPECT_FALSE(QFile::exists(GuildPaths(state).settingsFile()));
    EXPECT_FALSE(QDir(GuildPaths(state).guildFolder()).exists());
    EXPECT_EQ(GetIniValue(state, "Info", "Realm", "", ""), "");
}

using RecordingDialogs = kelvorn::testing::ScriptedDialogs;

// A failed write keeps the old file and comes back as a value with its
// German line; no box is shown, silent or not: the caller decides.
TEST_F(SettingsTest, FailedWriteKeepsTheOldFileAndComesBackAsAValue) {
    // A folder standing where a file should be makes every write fail.
    const QString blocked = home.path() + "/blocked.ini";
    // A folder named blocked.ini stands where the file would go, holding a subfolder so it is not
    // empty.
    QDir().mkpath(blocked + "/inside");
    state.setGuildName("Die Recken");
    makeGuildFolder();
    // The same blocking folder at the guild's settings file.
    QDir().mkpath(GuildPaths(state).settingsFile() + "/inside");
    const QString written = "Die Datei %1 konnte nicht geschrieben werden.";
    RecordingDialogs dialogs;
    // Records any box shown; it is unset before the checks so later tests see no recorder.
    setUserDialogs(&dialogs);
    const SettingsWrite free = WriteIniValue(blocked, "Settings", "Guild", "Neu");
    const SettingsWrite program = ProgramSettings::atFile(blocked).store(
        {{ProgramKey::Guild, "Neu"}, {ProgramKey::GuildURL, "http://x/"}});
    const SettingsWrite guild =
        GuildSettings(state).storeExportOption(ExportOption::Statistics, false);
    QString failure;
    // SetIniValue gives only a bool; its text comes through the failure parameter.
    const bool set = SetIniValue(state, "Info", "Realm", "Albion", "", &failure);
    setUserDialogs(nullptr);
    EXPECT_FALSE(free.ok);
    EXPECT_EQ(free.error, written.arg(blocked));
    EXPECT_FALSE(program.ok);
    EXPECT_EQ(program.error, written.arg(blocked));
    EXPECT_FALSE(guild.ok);
    EXPECT_EQ(guild.error, written.arg(GuildPaths(state).settingsFile()));
    EXPECT_FALSE(set);
    // The text is the same as that of the typed guild write on the same file.
    EXPECT_EQ(failure, guild.error);
    // The blocking folder and its content survive every failed write.
    EXPECT_TRUE(QDir(blocked + "/inside").exists());
    EXPECT_TRUE(dialogs.texts.isEmpty()) << dialogs.texts.join('|').toStdString();
}

// The outcome of a write done in a child process, carried back through a pipe.
struct ChildWrite {
    bool written = true;
    QString error;    // the write's own German line
    QString messages; // the texts of the boxes shown, joined by "|"
};

// Runs the action in a child process without the right to read files of
// others: as the user nobody when the tests run as root (root reads every
// file), as this user otherwise.
ChildWrite runWithoutReadRight(const std::function<SettingsWrite()>& action) {
    // A pipe failure returns written=true with a marker text, so the caller's EXPECT_FALSE fails
    // instead of passing.
    int out[2];
    if (pipe(out) != 0)
        return {true, "no pipe", "no pipe"};
    const pid_t pid = fork();
    if (pid == 0) {
        close(out[0]);
        // Root can read any file, so the child becomes nobody. setgroups and setgid come before
        // setuid because after setuid the process can no longer change them.
        if (geteuid() == 0) {
            const passwd* nobody = getpwnam("nobody");
            if (!nobody || setgroups(0, nullptr) != 0 || setgid(nobody->pw_gid) != 0 ||
                setuid(nobody->pw_uid) != 0)
                _exit(2);
        }
        RecordingDialogs dialogs;
        setUserDialogs(&dialogs);
        const SettingsWrite written = action();
        // Report layout: '1' or '0', the error text up to a newline, then the dialog texts joined
        // by |.
        const QByteArray report = (written ? "1" : "0") + written.error.toUtf8() + '\n' +
                                  dialogs.texts.join('|').toUtf8();
        (void)!write(out[1], report.constData(), size_t(report.size()));
        // _exit leaves the child without running the copied atexit and test cleanup of the parent.
        _exit(0);
    }
    close(out[1]);
    QByteArray report;
    char buffer[512];
    // Reads until the child's end of the pipe closes as it exits.
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;)
        report.append(buffer, n);
    close(out[0]);
    waitpid(pid, nullptr, 0);
    // An empty report means the child exited before writing, for example when it could not become
    // nobody.
    if (report.isEmpty())
        return {true, "child failed", "child failed"};
    const qsizetype lineEnd = report.indexOf('\n');
    // mid(1, lineEnd - 1) takes the text after the flag byte: report 0abc\nX gives error abc and
    // messages X.
    return {report.startsWith('1'), QString::fromUtf8(report.mid(1, lineEnd - 1)),
            QString::fromUtf8(report.mid(lineEnd + 1))};
}

// A settings file that exists but cannot be read keeps every byte; the write
// is refused with a German line that comes back with the result; no box.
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
        // 0222 is write-only for everyone, so the child can open the file for writing but cannot
        // read it.
        ASSERT_EQ(chmod(QFile::encodeName(program()).constData(), 0222), 0);
        // The last case expects the same refusal and no box while silent.
        state.setSilentMode(c.silent);
        const ChildWrite child = runWithoutReadRight(
            [&] { return WriteIniValue(program(), c.section, c.key, c.value); });
        // Read permission is restored before the bytes are compared.
        ASSERT_EQ(chmod(QFile::encodeName(program()).constData(), 0644), 0);
        EXPECT_FALSE(child.written) << c.what;
        EXPECT_EQ(fileBytes(program()), content) << c.what;
        EXPECT_EQ(child.messages, QString()) << c.what;
        // The path in the message uses native separators.
        EXPECT_EQ(child.error, "Die Datei " + QDir::toNativeSeparators(program()) +
                                   " konnte nicht gelesen werden. Sie bleibt, wie sie ist; "
                                   "die Einstellung wurde nicht gespeichert.")
            << c.what;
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
    // A file replaced by a new one gets a new inode, so an unchanged number means the file was not
    // rewritten.
    const auto inode = [this] {
        struct stat info {};
        stat(QFile::encodeName(program()).constData(), &info);
        return info.st_ino;
    };
    const auto before = inode();
    const QByteArray bytes = fileBytes(program());
    // Each of these writes is a no-op: a key that differs only in case, a value equal to the
    // quoted " x " in the file, and deleting a key or section that is absent.
    EXPECT_TRUE(SetIniValue(state, "SETTINGS", "Guild", "Die Recken", program()));
    EXPECT_TRUE(SetIniValue(state, "Settings", "URL", " x ", program()));
    EXPECT_TRUE(SetIniValue(state, "Settings", "Fehlt", kDeleteMarker, program()));
    EXPECT_TRUE(SetIniValue(state, "Fehlt", kDeleteMarker, "", program()));
    EXPECT_EQ(inode(), before);
    EXPECT_EQ(fileBytes(program()), bytes);

    // Two real changes; after each, the 0640 mode set above must still hold.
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
    // Calling it again on an existing folder and calling it with an empty path change nothing.
    MakeFolder(deep); // existing: nothing happens
    MakeFolder(QString());
    EXPECT_TRUE(QDir(deep).exists());
    EXPECT_TRUE(GetTempFolder().endsWith('/'));

    // An ordinary file standing at a level stops the levels below it.
    QFile blocker(home.path() + "/datei");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // MakeFolder returns nothing, so the test checks that the file stays a file and nothing is
    // made beneath it.
    MakeFolder(home.path() + "/datei/unten/tief");
    EXPECT_TRUE(QFileInfo(home.path() + "/datei").isFile());
    EXPECT_FALSE(QFileInfo::exists(home.path() + "/datei/unten"));
}

// Sets an environment variable for one scope, restoring it afterwards.
class ScopedEnv {
public:
    // A null QString unsets the variable, while an empty non-null one sets it to empty text.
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
    // Only the pointer is kept, so the name must outlive the object, as string literals do.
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
    // Trailing slashes are removed. With neither option nor variable set, the XDG data folder gets
    // a kelvorn subfolder.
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
        // The resolved folder is also created.
        EXPECT_TRUE(QFileInfo(c.expected).isDir()) << c.expected.toStdString();
    }
}

TEST(HeraldAddress, OptionThenEnvironmentThenProgramSettings) {
    QTemporaryDir home;
    GuildState state(home.path());
    const QString file = programSettingsPath(state);
    {
        ScopedEnv none("KELVORN_HERALD", QString());
        // With no option, no variable and no stored value, the result is empty.
        EXPECT_EQ(resolveHeraldURL(QString(), file), QString());
    }
    // The stored address is the last fallback; the cases show the option before the variable
    // before the file.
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

namespace {

class TypedSettingsTest : public SettingsTest {
protected:
    // Every typed test starts with guild Die Recken and its folder, so guild writes reach a file.
    void SetUp() override {
        state.setGuildName("Die Recken");
        makeGuildFolder();
    }
    // Writes the bytes unchanged, replacing any earlier content.
    void writeGuildFile(const QByteArray& bytes) {
        QFile f(GuildPaths(state).settingsFile());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
};

// What every key reads as when it is missing: the one table of defaults.
TEST_F(TypedSettingsTest, MissingKeysReadAsTheTableDefault) {
    const ProgramSettings program(state);
    const std::pair<ProgramKey, const char*> programDefaults[] = {
        {ProgramKey::Guild, ""},         {ProgramKey::GuildURL, ""},
        {ProgramKey::Herald, ""},        {ProgramKey::Language, ""},
        {ProgramKey::Officer, ""},       {ProgramKey::DownloadTimeOut, "30"},
        {ProgramKey::LastImport, ""},    {ProgramKey::LastExport, "1"},
        {ProgramKey::WindowLeft, ""},    {ProgramKey::MemberListWidth, ""},
    };
    // has() stays false, showing the value comes from the table of defaults and not from the file.
    for (const auto& [key, expected] : programDefaults) {
        EXPECT_EQ(program.value(key), expected) << int(key);
        EXPECT_FALSE(program.has(key)) << int(key);
    }
    const GuildSettings guild(state);
    const std::pair<GuildKey, const char*> guildDefaults[] = {
        {GuildKey::Realm, ""},
        {GuildKey::ActiveMembers, "0"},
        {GuildKey::ActiveChars, "0"},
        {GuildKey::DatabaseConnection, ""},
        {GuildKey::MaxLeaverPercent, "50"},
        {GuildKey::CleanupWeeks, "8"},
        {GuildKey::WebhookFormat, ""},
    };
    for (const auto& [key, expected] : guildDefaults) {
        EXPECT_EQ(guild.value(key), expected) << int(key);
        // stored() gives nullopt for a missing key, whatever its default.
        EXPECT_EQ(guild.stored(key), std::nullopt) << int(key);
    }
    EXPECT_EQ(guild.promotionDays(3), "");
    // Reading defaults creates neither file.
    EXPECT_FALSE(QFile::exists(program.file()));
    EXPECT_FALSE(QFile::exists(guild.file()));
}

// Every export option for every stored form: 1 to 16 on when missing, 17 and
// 18 off; 10 and 12 on only when the number is exactly 1, the others when it
// is not 0.
TEST_F(TypedSettingsTest, ExportOptionRules) {
    struct Case {
        const char* stored; // nullptr: the key is missing
        bool notZero;       // the rule of most options
        bool exactlyOne;    // options 10 and 12
    };
    // " 1" and "1.5" count as exactly one; "2" and "-1" only as not zero; empty text and abc as
    // zero.
    const Case cases[] = {
        {"0", false, false},   {"1", true, true},   {"2", true, false},
        {" 1", true, true},    {"1.5", true, true}, {"-1", true, false},
        {"", false, false},    {"abc", false, false},
    };
    for (const Case& c : cases) {
        QByteArray file = "[Export]\r\n";
        // All 18 keys get the same stored text, so one case checks every option.
        for (int n = 1; n <= 18; ++n)
            file += QByteArray::number(n) + "=" + c.stored + "\r\n";
        writeGuildFile(file);
        const ExportOptions options = GuildSettings(state).exportOptions();
        for (int n = 1; n <= 18; ++n) {
            const bool expected = (n == 10 || n == 12) ? c.exactlyOne : c.notZero;
            EXPECT_EQ(options[n], expected) << "option " << n << " stored \"" << c.stored << "\"";
        }
    }
    writeGuildFile("[Info]\r\nRealm=Albion\r\n");
    const ExportOptions missing = GuildSettings(state).exportOptions();
    for (int n = 1; n <= 16; ++n)
        EXPECT_TRUE(missing[n]) << "missing option " << n;
    // Options 17 and 18 are activePlayers and guildTrend, off when missing; indexes 0 and 19 lie
    // outside 1 to 18 and read false.
    EXPECT_FALSE(missing.activePlayers);
    EXPECT_FALSE(missing.guildTrend);
    EXPECT_FALSE(missing[0]);
    EXPECT_FALSE(missing[19]);
    // A missing Language key reads as German.
    EXPECT_EQ(missing.language, Language::German);

    // The names are the numbers of the file.
    writeGuildFile("[Export]\r\n13=0\r\n17=1\r\nLanguage=en\r\n");
    // 13=0 turns statistics off and 17=1 turns activePlayers on. Column 3 is missing and so on by
    // default, and Language=en gives English.
    const ExportOptions named = GuildSettings(state).exportOptions();
    EXPECT_FALSE(named.statistics);
    EXPECT_TRUE(named.activePlayers);
    EXPECT_TRUE(named.column(3));
    EXPECT_FALSE(named.column(13));
    EXPECT_EQ(named.language, Language::English);
}

// Typed writes leave the files as the free writes always have: same sections,
// key order and encoding.
TEST_F(TypedSettingsTest, TypedWritesKeepTheFileForm) {
    ASSERT_TRUE(GuildSettings(state).store(
        {{GuildKey::Server, "Ywain"}, {GuildKey::Realm, "Albion"}}));
    ASSERT_TRUE(GuildSettings(state).storeExportOption(ExportOption::GuildTrend, true));
    ASSERT_TRUE(GuildSettings(state).store(GuildKey::PageLanguage, "en"));
    ASSERT_TRUE(GuildSettings(state).storeExportOption(ExportOption::Name, false));
    ASSERT_TRUE(GuildSettings(state).store(GuildKey::WebsiteURL, "http://zwölf.example/"));
    // Info keeps its place before Export, keys are appended in the order written, Name false is
    // stored as 1=0 and GuildTrend as 18=1, and ö is one Windows-1252 byte.
    EXPECT_EQ(fileBytes(GuildPaths(state).settingsFile()),
              "[Info]\r\nServer=Ywain\r\nRealm=Albion\r\nWebsiteURL=http://zw\xF6lf.example/\r\n"
              "[Export]\r\n18=1\r\nLanguage=en\r\n1=0\r\n");
    ASSERT_TRUE(ProgramSettings(state).store(
        {{ProgramKey::Guild, "Die Recken"}, {ProgramKey::GuildURL, "http://x/"}}));
    // WindowLeft is written to its own Window section as Left, after Settings.
    ASSERT_TRUE(ProgramSettings(state).store(ProgramKey::WindowLeft, "12"));
    EXPECT_EQ(fileBytes(program()),
              "[Settings]\r\nGuild=Die Recken\r\nURL=http://x/\r\n[Window]\r\nLeft=12\r\n");
    EXPECT_EQ(ProgramSettings(state).value(ProgramKey::Guild), "Die Recken");
    EXPECT_TRUE(ProgramSettings(state).has(ProgramKey::GuildURL));
}

} // namespace
