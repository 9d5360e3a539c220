// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/appidentity.h"
#include "app/commandline.h"
#include "app/windowprogram.h"
#include "core/inifile.h"
#include "heraldfixture.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using kelvorn::app::parseCommandLine;

// Tests the command-line parser and the built kelvorn program. The parser cases check how "auto"
// is recognised, how options take their values, which words are errors and that --server, --realm
// and --guild go together. The program cases start KELVORN_BINARY with QProcess in temporary home
// folders and check its exit status, its lines on standard error and which files it writes or
// leaves untouched. runProgram wraps a start with a timeout for the guild-choice cases, and
// SampleHerald serves the data those cases fetch.
TEST(CommandLine, AutoIsLookedForOutsideOptionValues) {
    struct Case {
        QStringList arguments;
        bool autoRun;
    };
    // Per these cases, "auto" counts wherever it appears in lower case in an argument outside an
    // option value ("jetztauto", "--autostart"). It does not count in the values of --home or
    // --herald, whether given split or joined by "=", and "AUTO" does not count.
    const Case cases[] = {
        {{"auto"}, true},
        {{"--autostart"}, true},
        {{"jetztauto"}, true},
        {{"AUTO"}, false},
        {{"--home", "/home/autor"}, false},
        {{"--home=/home/autor"}, false},
        {{"--herald", "http://auto.example/"}, false},
        {{"--home", "/tmp/h", "auto"}, true},
        {{}, false},
    };
    // The joined arguments name the failing case in the test output.
    for (const Case& c : cases)
        EXPECT_EQ(parseCommandLine(c.arguments).autoRun, c.autoRun)
            << c.arguments.join(' ').toStdString();
}

TEST(CommandLine, OptionsAndTheirValues) {
    // Values come either as the next argument or after "=", and both forms may be mixed in one
    // command line.
    const auto line = parseCommandLine({"--home", "/tmp/h", "--herald=http://127.0.0.1:1/",
                                        "--screenshot", "a.png", "--show", "Aldric"});
    EXPECT_EQ(line.home, "/tmp/h");
    EXPECT_EQ(line.herald, "http://127.0.0.1:1/");
    EXPECT_EQ(line.screenshot, "a.png");
    EXPECT_EQ(line.show, "Aldric");
    EXPECT_TRUE(line.error.isEmpty());
    // An option at the end with no following value is an error, not an empty value.
    EXPECT_FALSE(parseCommandLine({"--home"}).error.isEmpty());
    EXPECT_TRUE(parseCommandLine({"--help"}).help);
    EXPECT_TRUE(parseCommandLine({"--version"}).version);
    EXPECT_EQ(parseCommandLine({"--move-guild-to", "postgresql://h/g"}).moveGuildTo,
              "postgresql://h/g");
    // An empty value after "=" is refused like a missing one, and the whole German sentence is
    // compared.
    EXPECT_EQ(parseCommandLine({"--move-guild-to="}).error,
              "Die Option --move-guild-to braucht einen Wert.");
}

// Every argument is an option, its value or the word asking for the run;
// anything else is an error of one German line.
TEST(CommandLine, StrayWordsAndUnknownOptionsAreErrors) {
    // An empty error text means the arguments must parse without error; otherwise the actual error
    // must start with the given text.
    const struct {
        QStringList arguments;
        const char* error; // empty: none
    } cases[] = {
        {{"foo"}, "Unerwartetes Wort „foo“."},
        {{"auto", "AUTO"}, "Unerwartetes Wort „AUTO“."},
        {{"-"}, "Unerwartetes Wort „-“."},
        {{"-x"}, "Unbekannte Option „-x“."},
        {{"auto", "-q"}, "Unbekannte Option „-q“."},
        {{"--frobnicate"}, "Unbekannte Option „--frobnicate“."},
        {{"--home", "foo", "-h", "-v", "auto", "--quiet"}, ""},
        // --herald names the service to choose a guild from; the run and the
        // data take the stored guild's address.
        {{"--herald", "http://h/", "auto"}, "Die Option --herald gilt mit auto"},
        {{"--herald=http://h/", "--export-csv", "a.csv"}, "Die Option --herald gilt mit auto"},
        {{"--herald", "http://h/"}, ""},
        {{"--herald", "http://h/", "--server", "S", "--realm", "alb", "--guild", "G", "auto"}, ""},
    };
    for (const auto& c : cases) {
        const QString error = parseCommandLine(c.arguments).error;
        // *c.error tests the first character, so "" selects the no-error branch.
        if (*c.error) {
            EXPECT_TRUE(error.startsWith(QString::fromUtf8(c.error)))
                << c.arguments.join(' ').toStdString() << ": " << error.toStdString();
        } else {
            EXPECT_EQ(error, "") << c.arguments.join(' ').toStdString();
        }
    }
    // quiet is set only by --quiet and is not implied by auto.
    EXPECT_TRUE(parseCommandLine({"auto", "--quiet"}).quiet);
    EXPECT_FALSE(parseCommandLine({"auto"}).quiet);
}

TEST(CommandLine, GuildChoiceTakesAllThreeOptions) {
    // The guild name holds "Auto" and an ampersand, and both must come through as plain value
    // text.
    const auto line = parseCommandLine(
        {"--server", "Fennwald", "--realm=alb", "--guild", "Automaten & Co", "--home", "/h"});
    EXPECT_TRUE(line.error.isEmpty()) << line.error.toStdString();
    EXPECT_TRUE(line.choosesGuild());
    EXPECT_EQ(line.server, "Fennwald");
    EXPECT_EQ(line.realm, "alb");
    EXPECT_EQ(line.guild, "Automaten & Co");
    EXPECT_FALSE(line.autoRun); // "auto" in a value is no request
    // With none of the three options no guild is chosen.
    EXPECT_FALSE(parseCommandLine({}).choosesGuild());

    // Each message names the missing parts; contains is used because the full error carries more
    // text around them.
    const struct {
        QStringList arguments;
        const char* error;
    } wrong[] = {
        {{"--server", "Fennwald"}, "es fehlt --realm und --guild"},
        {{"--realm", "alb", "--guild", "X"}, "es fehlt --server"},
        {{"--server", "S", "--realm", "alb", "--guild="}, "Die Option --guild braucht einen Wert"},
        {{"--server", "S", "--realm", "alb", "--guild"}, "Die Option --guild braucht einen Wert"},
    };
    for (const auto& c : wrong)
        EXPECT_TRUE(parseCommandLine(c.arguments).error.contains(QString::fromUtf8(c.error)))
            << c.arguments.join(' ').toStdString() << ": "
            << parseCommandLine(c.arguments).error.toStdString();
}

// A display name of its own would be appended to every caption by the window
// system; the program's captions stay as the windows set them.
TEST(Program, NamesItselfWithoutADisplayNameForTheCaptions) {
    // After naming, the display name equals the plain application name, so the window system has
    // nothing extra to append.
    kelvorn::app::nameApplication("9.8.7");
    EXPECT_EQ(QCoreApplication::applicationName(), "kelvorn");
    EXPECT_EQ(QCoreApplication::applicationVersion(), "9.8.7");
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), QCoreApplication::applicationName());
}

TEST(Program, AnswersHelpAndVersionAndTakesAScreenshot) {
    // One QProcess is started three times in turn; each start follows a finished run.
    QProcess program;
    program.start(KELVORN_BINARY, {"--version"});
    ASSERT_TRUE(program.waitForFinished(30000));
    EXPECT_EQ(program.exitCode(), 0);
    EXPECT_TRUE(program.readAllStandardOutput().startsWith("kelvorn "));

    program.start(KELVORN_BINARY, {"--help"});
    ASSERT_TRUE(program.waitForFinished(30000));
    const QByteArray help = program.readAllStandardOutput();
    EXPECT_TRUE(help.contains("--screenshot"));
    // The help text must list each guild-choice option with its placeholder word.
    for (const char* option : {"--server NAME", "--realm REALM", "--guild NAME"})
        EXPECT_TRUE(help.contains(option)) << option;

    QTemporaryDir home;
    const QString png = home.filePath("main.png");
    // A screenshot run in an empty home is expected to write a 721 × 535 picture and to create
    // kelvorn.ini.
    program.start(KELVORN_BINARY, {"--home", home.path(), "--screenshot", png});
    ASSERT_TRUE(program.waitForFinished(60000));
    EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
    const QImage image(png);
    EXPECT_EQ(image.size(), QSize(721, 535));
    EXPECT_TRUE(QFile::exists(home.filePath("kelvorn.ini")));
}

// kelvorn runs what needs no window itself and hands the rest to the window
// program beside it. A kelvorn without one still answers, runs "auto", and
// says in one German line that the window program is missing.
TEST(Program, HandsTheWindowToTheWindowProgram) {
    QTemporaryDir folder;
    // The copy sits alone in a fresh folder, with no kelvorn-window beside it.
    const QString alone = folder.filePath("kelvorn");
    ASSERT_TRUE(QFile::copy(KELVORN_BINARY, alone));
    QProcess program;
    program.start(alone, {"--version"});
    ASSERT_TRUE(program.waitForFinished(30000));
    EXPECT_EQ(program.exitCode(), 0);
    EXPECT_TRUE(program.readAllStandardOutput().startsWith("kelvorn "));

    // The display and language variables are removed, so the child has no display and takes no
    // language setting from the caller.
    QProcessEnvironment noDisplay = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "KELVORN_HOME",
                             "KELVORN_LANG", "LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"})
        noDisplay.remove(QString::fromLatin1(name));
    program.setProcessEnvironment(noDisplay);
    const QString home = folder.filePath("home");
    // auto runs without the window program and here fails with status 1 only because no guild is
    // chosen.
    program.start(alone, {"--home", home, "auto"});
    ASSERT_TRUE(program.waitForFinished(60000));
    EXPECT_EQ(program.exitCode(), 1);
    EXPECT_TRUE(QString::fromUtf8(program.readAllStandardError()).contains("keine Gilde gewählt"));

    // The screenshot needs the window program, so its absence gives status 1, exactly one line on
    // standard error and no picture.
    program.start(alone, {"--home", home, "--screenshot", folder.filePath("main.png")});
    ASSERT_TRUE(program.waitForFinished(60000));
    EXPECT_EQ(program.exitCode(), 1);
    const QString errors = QString::fromLocal8Bit(program.readAllStandardError());
    EXPECT_EQ(errors.count('\n'), 1) << errors.toStdString();
    EXPECT_TRUE(errors.startsWith("Das Programm für die Fenster (kelvorn-window) konnte nicht "
                                  "gestartet werden: "))
        << errors.toStdString();
    EXPECT_FALSE(QFile::exists(folder.filePath("main.png")));
}

// The window program's heap goes on huge pages; tunables set by the caller
// are kept, and a choice of that one tunable is never overridden.
TEST(Program, WindowProgramTunables) {
    // Each pair is the caller's tunables string and the string the window program gets. A blank
    // string counts as empty. glibc.malloc.hugetlb=1 is appended after a ":" unless hugetlb is
    // already chosen, and "hugetlb_x" does not count as that choice.
    const std::pair<const char*, const char*> cases[] = {
        {"", "glibc.malloc.hugetlb=1"},
        {"  ", "glibc.malloc.hugetlb=1"},
        {"glibc.malloc.arena_max=2", "glibc.malloc.arena_max=2:glibc.malloc.hugetlb=1"},
        {"glibc.malloc.hugetlb=0", "glibc.malloc.hugetlb=0"},
        {"glibc.malloc.arena_max=2:glibc.malloc.hugetlb=0",
         "glibc.malloc.arena_max=2:glibc.malloc.hugetlb=0"},
        {"glibc.malloc.hugetlb_x=1", "glibc.malloc.hugetlb_x=1:glibc.malloc.hugetlb=1"},
    };
    for (const auto& [current, started] : cases)
        EXPECT_EQ(kelvorn::app::WindowProgramTunables(current), QByteArray(started)) << current;
}

// "auto" with a stored guild runs unattended and ends by itself, saving the
// guild on the way out (here its roster cannot be fetched: status 1, and the
// settings stay as they were). A stray word or an unknown short option (also
// "AUTO", which is no request) opens no window: status 2, one German line
// with the usage, nothing written.
TEST(Program, AutoRunEndsWithoutTheWindow) {
    QTemporaryDir home;
    QFile ini(home.filePath("kelvorn.ini"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    // The settings name a guild and a roster address on the local host from which the download
    // fails.
    ini.write("[Settings]\r\nGuild=Die Recken\r\nURL=http://127.0.0.1:9/x.xml\r\n");
    ini.close();
    // An empty Guild.xml is created so the check below can show that the run removes it on
    // shutdown.
    QFile copy(home.filePath("Guild.xml"));
    ASSERT_TRUE(copy.open(QIODevice::WriteOnly));
    copy.close();

    QProcess program;
    program.start(KELVORN_BINARY, {"--home", home.path(), "auto"});
    ASSERT_TRUE(program.waitForFinished(60000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    const QString errors = QString::fromUtf8(program.readAllStandardError());
    EXPECT_EQ(program.exitCode(), 1) << errors.toStdString();
    EXPECT_TRUE(errors.startsWith("Fehler beim Downloaden!")) << errors.toStdString();
    // The guild's database is created even though the roster download failed.
    EXPECT_TRUE(QFile::exists(home.filePath("Gilden/Die Recken/Die_Recken.sqlite")));
    EXPECT_FALSE(QFile::exists(home.filePath("Guild.xml"))); // shut down like a close
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    // The byte-for-byte comparison, CRLF endings included, shows that the run left the settings
    // file untouched.
    EXPECT_EQ(ini.readAll(), "[Settings]\r\nGuild=Die Recken\r\nURL=http://127.0.0.1:9/x.xml\r\n");
    ini.close();

    // Each wrong word is refused before anything runs: status 2, one line naming the word with the
    // usage, and empty standard output.
    for (const char* wrong : {"AUTO", "foo", "-x"}) {
        SCOPED_TRACE(wrong);
        program.start(KELVORN_BINARY, {"--home", home.path(), wrong});
        ASSERT_TRUE(program.waitForFinished(60000));
        EXPECT_EQ(program.exitCode(), 2);
        const QString lines = QString::fromUtf8(program.readAllStandardError());
        EXPECT_EQ(lines.count('\n'), 1) << lines.toStdString();
        EXPECT_TRUE(lines.contains(QString::fromUtf8(wrong)));
        EXPECT_TRUE(lines.contains("Aufruf: kelvorn [auto] [Optionen]")) << lines.toStdString();
        EXPECT_TRUE(program.readAllStandardOutput().isEmpty());
        ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
        EXPECT_EQ(ini.readAll(),
                  "[Settings]\r\nGuild=Die Recken\r\nURL=http://127.0.0.1:9/x.xml\r\n");
        ini.close();
    }
}

// Runs without anyone to answer a message box end by themselves: the message
// goes to standard error, and a failed unattended run says so by its status.
TEST(Program, UnattendedRunsWithNobodyToAnswerEndByThemselves) {
    // With no display variable there is nobody to answer a box, so every message has to reach
    // standard error.
    QProcessEnvironment noDisplay = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "KELVORN_HOME"})
        noDisplay.remove(QString::fromLatin1(name));
    // This text makes the database file unreadable as a database; the loop checks afterwards that
    // its bytes are unchanged.
    const QByteArray notADatabase = "dies ist keine Datenbank\n";
    struct Case {
        const char* what;
        bool brokenDatabase;
        bool screenshot;
        int status;
        const char* message;
    };
    // An unreadable database ends a screenshot run with status 0 and still gives a picture, while
    // auto ends with status 1.
    const Case cases[] = {
        {"auto, database unreadable", true, false, 1, "konnte nicht geöffnet werden"},
        {"screenshot, database unreadable", true, true, 0, "konnte nicht geöffnet werden"},
        {"auto without a guild", false, false, 1, "keine Gilde gewählt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir home;
        const QString database = home.filePath("Gilden/Die Recken/Die_Recken.sqlite");
        if (c.brokenDatabase) {
            ASSERT_TRUE(QDir().mkpath(home.filePath("Gilden/Die Recken")));
            QFile ini(home.filePath("kelvorn.ini"));
            ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
            ini.write("[Settings]\r\nGuild=Die Recken\r\nURL=http://127.0.0.1:9/x.xml\r\n");
            ini.close();
            QFile file(database);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(notADatabase);
        }
        QStringList arguments{"--home", home.path()};
        if (c.screenshot)
            arguments << "--screenshot" << home.filePath("main.png");
        else
            arguments << "auto";
        QProcess program;
        program.setProcessEnvironment(noDisplay);
        program.start(KELVORN_BINARY, arguments);
        // A run that hangs, for instance waiting on a box, is killed before the assertion, so no
        // child process outlives the case.
        const bool ended = program.waitForFinished(30000);
        if (!ended) {
            program.kill();
            program.waitForFinished(30000);
        }
        ASSERT_TRUE(ended);
        EXPECT_EQ(program.exitCode(), c.status);
        const QString errors = QString::fromLocal8Bit(program.readAllStandardError());
        EXPECT_TRUE(errors.contains(QString::fromUtf8(c.message))) << errors.toStdString();
        if (c.screenshot) {
            EXPECT_FALSE(QImage(home.filePath("main.png")).isNull());
        }
        // Nothing chosen, nothing to keep: no program settings file appears.
        if (!c.brokenDatabase) {
            EXPECT_FALSE(QFile::exists(home.filePath("kelvorn.ini")));
        }
        if (c.brokenDatabase) {
            QFile file(database);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            EXPECT_EQ(file.readAll(), notADatabase);
        }
    }
}

namespace {

struct ProgramRun {
    int status = -1;
    QString errors;
};

// status stays -1 when the run does not end within 60 seconds; the process is then killed and no
// errors are read.
ProgramRun runProgram(const QStringList& arguments) {
    QProcess program;
    program.start(KELVORN_BINARY, arguments);
    ProgramRun run;
    if (!program.waitForFinished(60000)) {
        program.kill();
        program.waitForFinished(30000);
        return run;
    }
    run.status = program.exitCode();
    run.errors = QString::fromLocal8Bit(program.readAllStandardError());
    return run;
}

} // namespace

// Choosing the guild on the command line stores it as the chooser would, and
// the program goes on as usual (here: a screenshot of the new guild's page).
TEST(Program, ChoosesTheGuildFromTheCommandLine) {
    // SampleHerald serves the server list and guild data at baseURL().
    kelvorn::roster::test::SampleHerald herald;
    QTemporaryDir home;
    const QString png = home.filePath("main.png");
    // Server, realm and guild are given in a spelling different from the stored one ("FENNWALD",
    // "klingen & schilde"), and the checks expect the herald's spelling to be stored.
    const ProgramRun run = runProgram(
        {"--home", home.path(), "--herald", herald.baseURL(), "--server", "FENNWALD", "--realm",
         "Albion", "--guild", QString::fromUtf8("klingen & schilde"), "--screenshot", png});
    EXPECT_EQ(run.status, 0) << run.errors.toStdString();
    EXPECT_FALSE(QImage(png).isNull());
    const QString programFile = home.filePath("kelvorn.ini");
    using kelvorn::core::readIniKey;
    // The stored name keeps the herald's capitals, and the file names in the guild folder replace
    // spaces with underscores: "Klingen_&_Schilde".
    EXPECT_EQ(readIniKey(programFile, "Settings", "Guild").value_or(""), "Klingen & Schilde");
    EXPECT_EQ(readIniKey(programFile, "Settings", "URL").value_or(""),
              herald.baseURL() + "/herald/servers/Fennwald/guilds/7105.xml");
    const QString guildFile = home.filePath("Gilden/Klingen & Schilde/Klingen_&_Schilde.ini");
    EXPECT_EQ(readIniKey(guildFile, "Info", "Server").value_or(""), "Fennwald");
    EXPECT_EQ(readIniKey(guildFile, "Info", "Realm").value_or(""), "Albion");
    EXPECT_TRUE(QFile::exists(home.filePath("Gilden/Klingen & Schilde/Klingen_&_Schilde.sqlite")));
    // No Servers.xml is left in the home folder after the choice.
    EXPECT_FALSE(QFile::exists(home.filePath("Servers.xml")));
}

// Every failure: one German line on standard error, status 2, no file changed.
TEST(Program, GuildChoiceFailuresEndWithStatusTwo) {
    kelvorn::roster::test::SampleHerald herald;
    // The messages are matched with contains; an unknown guild must bring similar names, and a
    // duplicate name must bring a count of 2.
    const struct {
        const char* what;
        QStringList choice;
        bool faulty;
        const char* message;
    } cases[] = {
        {"unknown server",
         {"--server", "Nirgendwo", "--realm", "alb", "--guild", "X"},
         false,
         "Den Server „Nirgendwo“ gibt es nicht."},
        {"unknown realm",
         {"--server", "Fennwald", "--realm", "Avalon", "--guild", "X"},
         false,
         "Den Realm „Avalon“ gibt es nicht"},
        {"unknown guild",
         {"--server", "Fennwald", "--realm", "mid", "--guild", "Sturmfeld"},
         false,
         "Ähnliche Namen: Sturmfels, Nordlicht."},
        {"two of the name",
         {"--server", "Fennwald", "--realm", "alb", "--guild", "Orden der Eisenfaust"},
         false,
         "gibt es 2 Gilden namens"},
        {"failed download",
         {"--server", "Fennwald", "--realm", "alb", "--guild", "Zwielicht"},
         true,
         "Die Serverliste konnte nicht geladen werden: Fehler beim Downloaden!"},
        {"one option alone", {"--guild", "Zwielicht"}, false, "gehören zusammen"},
    };
    // Each case gets a fresh home holding only the settings file, so the directory listing after
    // the run shows whether anything was added.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir home;
        QFile ini(home.filePath("kelvorn.ini"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[Settings]\r\nGuild=Die Recken\r\nURL=http://127.0.0.1:9/x.xml\r\n");
        ini.close();
        // The faulty base address makes the server list download fail.
        const QString base = c.faulty ? herald.faultyBaseURL("servererror") : herald.baseURL();
        const ProgramRun run = runProgram(QStringList{"--home", home.path(), "--herald", base,
                                                      "--screenshot", home.filePath("main.png")} +
                                          c.choice);
        EXPECT_EQ(run.status, 2);
        EXPECT_TRUE(run.errors.contains(QString::fromUtf8(c.message))) << run.errors.toStdString();
        // Only kelvorn.ini may remain: no picture, database or guild folder.
        EXPECT_EQ(QDir(home.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                  QStringList{"kelvorn.ini"});
        ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
        EXPECT_EQ(ini.readAll(),
                  "[Settings]\r\nGuild=Die Recken\r\nURL=http://127.0.0.1:9/x.xml\r\n");
        ini.close();
    }
}
