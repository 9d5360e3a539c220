// SPDX-License-Identifier: GPL-3.0-or-later
// The officer's lists on the command line (--report) and the watch list's
// warning in the unattended run, with the program as a process.
#include "app/commandline.h"
#include "core/guilddatabase.h"
#include "core/guildstate.h"
#include "core/guildstore.h"
#include "heraldfixture.h"
#include "programrun.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kelvorn;

namespace {

using Ended = test::ProgramRun;

Ended runProgram(const QStringList& arguments) {
    return test::RunProgram(KELVORN_BINARY, arguments, test::ScheduledJobEnvironment());
}

// A home folder whose stored guild "Die Recken" holds a few characters and marks.
void makeGuild(const QString& home, const QString& url = "http://127.0.0.1:9/x.xml") {
    QFile ini(home + "/kelvorn.ini");
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[Settings]\r\nGuild=Die Recken\r\nURL=" + url.toUtf8() + "\r\n");
    ini.close();
    core::GuildState state(home);
    state.setGuildName("Die Recken");
    core::GuildDatabase database(state);
    core::SqlConnection* db = database.GetConnection();
    ASSERT_NE(db, nullptr);
    core::GuildStore* store = database.GetStore();
    ASSERT_TRUE(db->execute(
        "INSERT INTO tblMembers ([Name], MainChar, Rank, LastOn) VALUES "
        "('Ödön', ' ', 2, 'inaktiv'), ('Bea', 'Ödön', 4, 'inaktiv'), ('Cid', ' ', 1, 'kürzlich')"));
    ASSERT_TRUE(store->markPlayer("Zora", "Gildenbank\tgeleert", "2026-11-20T18:00:00"));
}

TEST(CommandLine, ReportOption) {
    EXPECT_EQ(app::parseCommandLine({"--report", "watch"}).report, "watch");
    EXPECT_TRUE(app::parseCommandLine({"--report=inactive"}).wantsReport());
    EXPECT_FALSE(app::parseCommandLine({"--report", "alle"}).error.isEmpty());
    EXPECT_FALSE(app::parseCommandLine({"--report"}).error.isEmpty());
}

TEST(Program, ReportsPrintTabSeparatedListsWithoutAWindow) {
    QTemporaryDir home;
    makeGuild(home.path());
    const Ended watch = runProgram({"--home", home.path(), "--report", "watch"});
    EXPECT_EQ(watch.status, 0) << watch.errors.toStdString();
    EXPECT_EQ(watch.output, QString::fromUtf8("Name\tGrund\tGesperrt seit\n"
                                              "Zora\tGildenbank geleert\t20.11.2026 18:00\n"));
    EXPECT_TRUE(watch.errors.isEmpty()) << watch.errors.toStdString();

    const Ended inactive = runProgram({"--home", home.path(), "--report", "inactive"});
    EXPECT_EQ(inactive.status, 0);
    EXPECT_EQ(inactive.output,
              QString::fromUtf8("Hauptchar\tTwinks\tRang\tLetzte Änderung\tZuletzt eingeloggt\n"
                                "Ödön\tBea\t2\tunbekannt\tinaktiv\n"));

    const Ended promotions = runProgram({"--home", home.path(), "--report", "promotions"});
    EXPECT_EQ(promotions.status, 0);
    EXPECT_TRUE(promotions.output.contains("[Befoerderung]")) << promotions.output.toStdString();

    QTemporaryDir empty;
    const Ended noGuild = runProgram({"--home", empty.path(), "--report", "watch"});
    EXPECT_EQ(noGuild.status, 1);
    EXPECT_TRUE(noGuild.output.isEmpty());
    EXPECT_TRUE(noGuild.errors.contains(QString::fromUtf8("keine Gilde gewählt")));

    EXPECT_EQ(runProgram({"--home", home.path(), "--report", "alle"}).status, 2);
}

TEST(Program, UnattendedRunWarnsOfAMarkedPlayerBackInTheGuild) {
    roster::test::SampleHerald herald;
    QTemporaryDir home;
    // Silberne Eule lists Arvid; he was marked and is not stored.
    const QString url = herald.baseURL() + "/herald/servers/Aldmoor/guilds/1003.xml";
    {
        QFile ini(home.filePath("kelvorn.ini"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[Settings]\r\nGuild=Silberne Eule\r\nURL=" + url.toUtf8() + "\r\n");
    }
    {
        core::GuildState state(home.path());
        state.setGuildName("Silberne Eule");
        core::GuildDatabase database(state);
        ASSERT_TRUE(database.GetStore()->markPlayer("arvid", "Beleidigungen", "2026-11-20T18:00:00"));
    }
    const Ended run = runProgram({"--home", home.path(), "auto"});
    EXPECT_EQ(run.status, 0) << run.errors.toStdString();
    const QString warning = QString::fromUtf8(
        "Achtung: Arvid ist wieder in der Gilde (gesperrt: Beleidigungen)");
    EXPECT_EQ(run.errors, warning + "\n");
    QFile log(home.filePath("Gilden/Silberne Eule/auto.log"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(log.readAll()).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].mid(20), warning);
    EXPECT_TRUE(lines[1].contains("7 neu übernommen")) << lines[1].toStdString();
}

} // namespace
