#include "app/appidentity.h"
#include "app/commandline.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using kelvorn::app::parseCommandLine;

TEST(CommandLine, AutoIsLookedForOutsideOptionValues) {
    struct Case {
        QStringList arguments;
        bool autoRun;
    };
    const Case cases[] = {
        {{"auto"}, true},
        {{"--autostart"}, true},
        {{"x", "jetztauto"}, true},
        {{"AUTO"}, false},
        {{"--home", "/home/autor"}, false},
        {{"--home=/home/autor"}, false},
        {{"--herald", "http://auto.example/"}, false},
        {{"--home", "/tmp/h", "auto"}, true},
        {{}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(parseCommandLine(c.arguments).autoRun, c.autoRun)
            << c.arguments.join(' ').toStdString();
}

TEST(CommandLine, OptionsAndTheirValues) {
    const auto line = parseCommandLine({"--home", "/tmp/h", "--herald=http://127.0.0.1:1/",
                                        "--screenshot", "a.png", "--show", "Aldric"});
    EXPECT_EQ(line.home, "/tmp/h");
    EXPECT_EQ(line.herald, "http://127.0.0.1:1/");
    EXPECT_EQ(line.screenshot, "a.png");
    EXPECT_EQ(line.show, "Aldric");
    EXPECT_TRUE(line.error.isEmpty());
    EXPECT_FALSE(parseCommandLine({"--home"}).error.isEmpty());
    EXPECT_TRUE(parseCommandLine({"--help"}).help);
    EXPECT_TRUE(parseCommandLine({"--version"}).version);
}

// A display name of its own would be appended to every caption by the window
// system; the program's captions stay as the windows set them.
TEST(Program, NamesItselfWithoutADisplayNameForTheCaptions) {
    kelvorn::app::nameApplication("9.8.7");
    EXPECT_EQ(QCoreApplication::applicationName(), "kelvorn");
    EXPECT_EQ(QCoreApplication::applicationVersion(), "9.8.7");
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), QCoreApplication::applicationName());
}

TEST(Program, AnswersHelpAndVersionAndTakesAScreenshot) {
    QProcess program;
    program.start(KELVORN_BINARY, {"--version"});
    ASSERT_TRUE(program.waitForFinished(30000));
    EXPECT_EQ(program.exitCode(), 0);
    EXPECT_TRUE(program.readAllStandardOutput().startsWith("kelvorn "));

    program.start(KELVORN_BINARY, {"--help"});
    ASSERT_TRUE(program.waitForFinished(30000));
    EXPECT_TRUE(program.readAllStandardOutput().contains("--screenshot"));

    QTemporaryDir home;
    const QString png = home.filePath("main.png");
    program.start(KELVORN_BINARY, {"--home", home.path(), "--screenshot", png});
    ASSERT_TRUE(program.waitForFinished(60000));
    EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
    const QImage image(png);
    EXPECT_EQ(image.size(), QSize(721, 535));
    EXPECT_TRUE(QFile::exists(home.filePath("kelvorn.ini")));
}

// "auto" with a stored guild runs unattended and ends by itself, saving the
// guild on the way out; in capitals it is no request and the window stays.
TEST(Program, AutoRunEndsWithoutTheWindow) {
    QTemporaryDir home;
    QFile ini(home.filePath("kelvorn.ini"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[Settings]\r\nGuild=Die Recken\r\nURL=http://127.0.0.1:9/x.xml\r\n");
    ini.close();
    QFile copy(home.filePath("Guild.xml"));
    ASSERT_TRUE(copy.open(QIODevice::WriteOnly));
    copy.close();

    QProcess program;
    program.start(KELVORN_BINARY, {"--home", home.path(), "auto"});
    ASSERT_TRUE(program.waitForFinished(60000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
    EXPECT_TRUE(QFile::exists(home.filePath("Gilden/Die Recken/Die_Recken.sqlite")));
    EXPECT_FALSE(QFile::exists(home.filePath("Guild.xml"))); // shut down like a close
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    EXPECT_EQ(ini.readAll(), "[Settings]\r\nGuild=Die Recken\r\nURL=http://127.0.0.1:9/x.xml\r\n");
    ini.close();

    program.start(KELVORN_BINARY, {"--home", home.path(), "AUTO"});
    ASSERT_TRUE(program.waitForStarted(30000));
    EXPECT_FALSE(program.waitForFinished(3000)); // the window is open, waiting for the user
    program.kill();
    program.waitForFinished(30000);
}

// Runs without anyone to answer a message box end by themselves: the message
// goes to standard error, and a failed unattended run says so by its status.
TEST(Program, UnattendedRunsWithNobodyToAnswerEndByThemselves) {
    QProcessEnvironment noDisplay = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "KELVORN_HOME"})
        noDisplay.remove(QString::fromLatin1(name));
    const QByteArray notADatabase = "dies ist keine Datenbank\n";
    struct Case {
        const char* what;
        bool brokenDatabase;
        bool screenshot;
        int status;
        const char* message;
    };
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
        if (c.brokenDatabase) {
            QFile file(database);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            EXPECT_EQ(file.readAll(), notADatabase);
        }
    }
}
