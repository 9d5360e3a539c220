// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/commandline.h"
#include "core/guilddatabase.h"
#include "core/guildstate.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using kelvorn::app::parseCommandLine;

namespace {

TEST(CommandLine, DataExportOptions) {
    const auto line = parseCommandLine({"--export-csv", "/tmp/auto.csv", "--export-json=b.json"});
    EXPECT_EQ(line.exportCsv, "/tmp/auto.csv");
    EXPECT_EQ(line.exportJson, "b.json");
    EXPECT_FALSE(line.autoRun); // "auto" inside a file name is no request
    EXPECT_TRUE(line.error.isEmpty());
    EXPECT_TRUE(line.wantsDataExport());
    EXPECT_FALSE(parseCommandLine({"--home", "/h"}).wantsDataExport());
    for (const QStringList& wrong :
         {QStringList{"--export-csv"}, {"--export-json="}, {"--export-csv", ""}})
        EXPECT_FALSE(parseCommandLine(wrong).error.isEmpty()) << wrong.join(' ').toStdString();
}

// A home folder whose stored guild "Die Recken" has two characters.
void makeGuild(const QString& home) {
    QFile ini(home + "/kelvorn.ini");
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[Settings]\r\nGuild=Die Recken\r\nURL=http://127.0.0.1:9/x.xml\r\n");
    ini.close();
    // The local roster copy the auto run of the program tests starts from.
    QFile copy(home + "/Guild.xml");
    ASSERT_TRUE(copy.open(QIODevice::WriteOnly));
    copy.close();
    kelvorn::core::GuildState state(home);
    state.setGuildName("Die Recken");
    kelvorn::core::GuildDatabase database(state);
    kelvorn::core::SqlConnection* connection = database.GetConnection();
    ASSERT_NE(connection, nullptr);
    ASSERT_TRUE(connection->execute(
        "INSERT INTO tblMembers ([Name], [Level], RP, MainChar, LastOn) VALUES "
        "('Ödön, \"der Alte\"', 50, 1234567, ' ', 'kürzlich'), ('Bea', 20, 5, 'Ödön, \"der "
        "Alte\"', '2 Wochen')"));
}

TEST(Program, WritesTheMemberDataAndSaysHowItWent) {
    QProcessEnvironment noDisplay = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "KELVORN_HOME"})
        noDisplay.remove(QString::fromLatin1(name));
    struct Case {
        const char* what;
        bool guild;
        QStringList arguments; // "%H" stands for the home folder
        int status;
        const char* message;      // on standard error, empty for none
        QStringList filesWritten; // below the home folder
    };
    const Case cases[] = {
        {"both files",
         true,
         {"--export-csv", "%H/a.csv", "--export-json", "%H/a.json"},
         0,
         "",
         {"a.csv", "a.json"}},
        // The roster cannot be reached: the run fails, the stored data is still written.
        {"after a failed macro", true, {"auto", "--export-json=%H/b.json"}, 1, "", {"b.json"}},
        {"folder missing",
         true,
         {"--export-csv", "%H/fehlt/a.csv", "--export-json", "%H/c.json"},
         1,
         "konnte nicht geschrieben werden",
         {"c.json"}},
        {"no guild", false, {"--export-csv", "%H/a.csv"}, 1, "keine Gilde gewählt", {}},
        {"no file name", true, {"--export-json"}, 2, "braucht einen Wert", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir home;
        if (c.guild)
            makeGuild(home.path());
        QStringList arguments{"--home", home.path()};
        for (QString argument : c.arguments)
            arguments << argument.replace("%H", home.path());
        QProcess program;
        program.setProcessEnvironment(noDisplay);
        program.start(KELVORN_BINARY, arguments);
        const bool ended = program.waitForFinished(60000);
        if (!ended) {
            program.kill();
            program.waitForFinished(30000);
        }
        ASSERT_TRUE(ended);
        const QString errors = QString::fromLocal8Bit(program.readAllStandardError());
        EXPECT_EQ(program.exitCode(), c.status) << errors.toStdString();
        if (*c.message) {
            EXPECT_TRUE(errors.contains(QString::fromUtf8(c.message))) << errors.toStdString();
        }
        for (const char* file : {"a.csv", "a.json", "b.json", "c.json"})
            EXPECT_EQ(QFile::exists(home.filePath(file)), c.filesWritten.contains(file)) << file;

        for (const QString& file : c.filesWritten) {
            QFile written(home.filePath(file));
            ASSERT_TRUE(written.open(QIODevice::ReadOnly));
            const QByteArray bytes = written.readAll();
            if (file.endsWith(".csv")) {
                EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBFName,Nachname,"));
                EXPECT_TRUE(bytes.contains("\r\nBea,,"));
                EXPECT_TRUE(bytes.contains(",\"Ödön, \"\"der Alte\"\"\","));
            } else {
                const QJsonArray characters =
                    QJsonDocument::fromJson(bytes).object()["characters"].toArray();
                ASSERT_EQ(characters.size(), 2);
                EXPECT_EQ(characters[0].toObject()["mainCharacter"].toString(),
                          QString::fromUtf8("Ödön, \"der Alte\""));
                EXPECT_EQ(characters[1].toObject()["realmPoints"].toDouble(), 1234567);
            }
        }
    }
}

} // namespace
