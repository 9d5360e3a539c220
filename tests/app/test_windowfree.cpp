// SPDX-License-Identifier: GPL-3.0-or-later
// The window-free commands as a scheduled job runs them: no display, no
// runtime folder, and no Qt platform plugin that could load.
#include "core/inifile.h"
#include "heraldfixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct ProgramRun {
    int status = -1;
    QByteArray output;
    QByteArray errors;
};

class WindowFree : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_herald = new kelvorn::roster::test::SampleHerald; }
    static void TearDownTestSuite() {
        delete s_herald;
        s_herald = nullptr;
    }

    // xcb asked for with nothing to show it on, and an empty plugin folder:
    // a QGuiApplication would abort here.
    ProgramRun run(const QStringList& arguments) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR", "KELVORN_HOME",
                                 "KELVORN_HERALD", "KELVORN_TIMEOUT", "QT_PLUGIN_PATH"})
            environment.remove(QString::fromLatin1(name));
        environment.insert("QT_QPA_PLATFORM", "xcb");
        environment.insert("QT_QPA_PLATFORM_PLUGIN_PATH", plugins.path());
        QProcess program;
        program.setProcessEnvironment(environment);
        program.start(KELVORN_BINARY, QStringList{"--home", home.path()} + arguments);
        ProgramRun result;
        if (!program.waitForFinished(60000)) {
            program.kill();
            program.waitForFinished(30000);
            return result;
        }
        result.status = program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -2;
        result.output = program.readAllStandardOutput();
        result.errors = program.readAllStandardError();
        return result;
    }
    QStringList choice() const {
        return {"--herald", s_herald->baseURL(), "--server", "Aldmoor", "--realm", "alb",
                "--guild", "Silberne Eule"};
    }
    QString storedGuild() const {
        return kelvorn::core::readIniKey(home.filePath("kelvorn.ini"), "Settings", "Guild")
            .value_or("<keine>");
    }

    static kelvorn::roster::test::SampleHerald* s_herald;
    QTemporaryDir home;
    QTemporaryDir plugins;
};

kelvorn::roster::test::SampleHerald* WindowFree::s_herald = nullptr;

// The run, the data and a quiet run all work without a platform plugin, and
// standard error stays free of Qt's own notes.
TEST_F(WindowFree, RunsWhereNoPlatformPluginCanLoad) {
    const ProgramRun first = run(choice() + QStringList{"auto", "--export-csv", home.filePath("a.csv")});
    ASSERT_EQ(first.status, 0) << first.errors.toStdString();
    EXPECT_EQ(first.errors, "");
    EXPECT_TRUE(first.output.startsWith("Silberne Eule: 7 Chars in der Liste, 7 neu übernommen"))
        << first.output.toStdString();
    EXPECT_TRUE(QFile::exists(home.filePath("a.csv")));
    EXPECT_EQ(storedGuild(), "Silberne Eule");

    const ProgramRun data = run({"--export-json", home.filePath("a.json")});
    EXPECT_EQ(data.status, 0) << data.errors.toStdString();
    EXPECT_EQ(data.errors, "");
    EXPECT_EQ(data.output, "");
    EXPECT_TRUE(QFile::exists(home.filePath("a.json")));

    // Quiet: nothing on either output when the run succeeds; the log still
    // gets its line.
    const QString log = home.filePath("Gilden/Silberne Eule/auto.log");
    const qint64 logBefore = QFileInfo(log).size();
    const ProgramRun quiet = run({"auto", "--quiet"});
    EXPECT_EQ(quiet.status, 0) << quiet.errors.toStdString();
    EXPECT_EQ(quiet.output, "");
    EXPECT_EQ(quiet.errors, "");
    EXPECT_GT(QFileInfo(log).size(), logBefore);
}

// A quiet run that fails still says so: its lines on standard error, the
// summary on standard output, status 1.
TEST_F(WindowFree, AQuietRunThatFailsStillSpeaks) {
    ASSERT_EQ(run(choice() + QStringList{"auto"}).status, 0);
    ASSERT_EQ(kelvorn::core::writeIniKey(home.filePath("kelvorn.ini"), "Settings", "URL",
                                         s_herald->faultyBaseURL("notfound") +
                                             "/herald/servers/Aldmoor/guilds/1003.xml"),
              kelvorn::core::IniWriteResult::Written);
    const ProgramRun failed = run({"auto", "--quiet"});
    EXPECT_EQ(failed.status, 1);
    EXPECT_TRUE(failed.errors.startsWith("Fehler beim Downloaden!")) << failed.errors.toStdString();
    EXPECT_TRUE(failed.output.startsWith("Silberne Eule:")) << failed.output.toStdString();
}

// The member data alone with a guild named on the command line keeps that
// choice, as the run does; a failed choice or no guild at all keeps nothing.
TEST_F(WindowFree, DataExportStoresTheChosenGuild) {
    const ProgramRun data = run(choice() + QStringList{"--export-csv", home.filePath("b.csv")});
    EXPECT_EQ(data.status, 0) << data.errors.toStdString();
    EXPECT_EQ(storedGuild(), "Silberne Eule");
    EXPECT_EQ(kelvorn::core::readIniKey(home.filePath("kelvorn.ini"), "Settings", "URL")
                  .value_or(""),
              s_herald->baseURL() + "/herald/servers/Aldmoor/guilds/1003.xml");
    EXPECT_TRUE(QFile::exists(home.filePath("b.csv")));
}

TEST_F(WindowFree, NothingChosenWritesNoSettingsFile) {
    for (const QStringList& arguments :
         {QStringList{"auto"}, QStringList{"--export-csv", home.filePath("c.csv")},
          QStringList{"--move-guild-to", "postgresql://127.0.0.1:1/gilden"}}) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        const ProgramRun nothing = run(arguments);
        EXPECT_EQ(nothing.status, 1);
        EXPECT_TRUE(QString::fromUtf8(nothing.errors).contains("keine Gilde gewählt"))
            << nothing.errors.toStdString();
        EXPECT_EQ(nothing.errors.count('\n'), 1) << nothing.errors.toStdString();
        EXPECT_FALSE(QFile::exists(home.filePath("kelvorn.ini")));
    }
}

} // namespace
