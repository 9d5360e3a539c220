// SPDX-License-Identifier: GPL-3.0-or-later
// The program as a process with the guild on a PostgreSQL server: moved there
// after a first local run, then the unattended run against the sample roster
// service; an unreachable server fails the run with one German line.
#include "core/guildstate.h"
#include "core/pgguildmove.h"
#include "core/settings.h"
#include "heraldfixture.h"
#include "support/pgtestserver.h"
#include "support/programrun.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kelvorn;

namespace {

using test::ProgramRun;

// As a scheduled job; PGUSER and PGPASSFILE (set by the server fixture) are kept.
ProgramRun run(const QStringList& arguments) {
    return test::RunProgram(KELVORN_BINARY, arguments, test::ScheduledJobEnvironment(), {},
                            120000);
}

QByteArray fileHash(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly)
               ? QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256)
               : QByteArray();
}

class ServerGuildRun : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_herald = new roster::test::SampleHerald;
        s_server = test::PgTestServer::instance();
        if (s_server)
            s_databaseMade = s_server->createDatabase(QStringLiteral("guilds"));
    }
    static void TearDownTestSuite() {
        delete s_herald;
        s_herald = nullptr;
    }
    void SetUp() override {
        ASSERT_NE(s_server, nullptr) << test::PgTestServer::failure().toStdString();
        ASSERT_TRUE(s_databaseMade);
    }

    QString guildFolder() const { return home.filePath(QStringLiteral("Gilden/Silberne Eule")); }
    QString exportFolder() const { return guildFolder() + QStringLiteral("/Export"); }
    QString database() const { return guildFolder() + QStringLiteral("/Silberne_Eule.sqlite"); }
    ProgramRun autoRun(const QStringList& choose = {}) {
        return run(QStringList{QStringLiteral("--home"), home.path()} + choose +
                   QStringList{QStringLiteral("auto")});
    }
    QStringList chooseGuild() const {
        return {QStringLiteral("--herald"), s_herald->baseURL(), QStringLiteral("--server"),
                QStringLiteral("Aldmoor"),  QStringLiteral("--realm"), QStringLiteral("alb"),
                QStringLiteral("--guild"),  QStringLiteral("Silberne Eule")};
    }
    QString serverCount(const QString& table) {
        QString count;
        s_server->psql(QStringLiteral("guilds"),
                       QStringLiteral("SELECT COUNT(*) FROM guild_1.%1").arg(table), &count);
        return count;
    }

    static inline roster::test::SampleHerald* s_herald = nullptr;
    static inline test::PgTestServer* s_server = nullptr;
    static inline bool s_databaseMade = false;
    QTemporaryDir home;
};

TEST_F(ServerGuildRun, MovedGuildRunsUnattendedOnTheServer) {
    const ProgramRun local = autoRun(chooseGuild());
    ASSERT_EQ(local.status, 0) << local.errorLines().join(QLatin1Char('\n')).toStdString();
    const QByteArray localFile = fileHash(database());

    const QString uri = s_server->uri(QStringLiteral("guilds"));
    const ProgramRun moved =
        run({QStringLiteral("--home"), home.path(), QStringLiteral("--move-guild-to"), uri});
    ASSERT_EQ(moved.status, 0) << moved.errorLines().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(moved.output, QStringLiteral("Die Gilde Silberne Eule liegt jetzt auf dem "
                                           "Datenbankserver 127.0.0.1/guilds.\n"));
    core::GuildState state(home.path());
    state.setGuildName(QStringLiteral("Silberne Eule"));
    EXPECT_EQ(fileHash(database()), localFile);
    EXPECT_EQ(serverCount(QStringLiteral("tblMembers")), QStringLiteral("7"));
    const int runsMoved = serverCount(QStringLiteral("tblRuns")).toInt();
    EXPECT_GT(runsMoved, 0);
    EXPECT_EQ(core::GetIniValue(state, "Database", "Connection", QString(),
                                QString()),
              uri);

    // The run now reads and writes the server; the local file stays as it was.
    QDir(exportFolder()).removeRecursively();
    const ProgramRun remote = autoRun();
    ASSERT_EQ(remote.status, 0) << remote.errorLines().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(remote.output.startsWith(
        QStringLiteral("Silberne Eule: 7 Chars in der Liste, 0 neu übernommen, 0 entfernt, ")))
        << remote.output.toStdString();
    EXPECT_FALSE(QDir(exportFolder()).entryList({QStringLiteral("*.htm")}, QDir::Files).isEmpty());
    EXPECT_EQ(fileHash(database()), localFile);
    EXPECT_GT(serverCount(QStringLiteral("tblRuns")).toInt(), runsMoved);

    // Once there, the guild is not moved again; a line with a password is
    // refused without echoing it.
    for (const QString& line : {uri, QStringLiteral("postgresql://gm:geheim@127.0.0.1/guilds")}) {
        const ProgramRun again =
            run({QStringLiteral("--home"), home.path(), QStringLiteral("--move-guild-to"), line});
        EXPECT_EQ(again.status, 1);
        ASSERT_EQ(again.errorLines().size(), 1)
            << again.errorLines().join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(again.errorLines()[0].contains(QStringLiteral("liegt schon auf dem "
                                                                "Datenbankserver")))
            << again.errorLines()[0].toStdString();
        EXPECT_FALSE(again.errorLines()[0].contains(QStringLiteral("geheim")));
    }

    // A server that cannot be reached: status 1, one German line, no page.
    ASSERT_TRUE(core::SetIniValue(state, "Database", "Connection",
                                  test::PgTestServer::unreachableUri(), QString()));
    QDir(exportFolder()).removeRecursively();
    const ProgramRun unreachable = autoRun();
    EXPECT_EQ(unreachable.status, 1);
    ASSERT_EQ(unreachable.errorLines().size(), 1)
        << unreachable.errorLines().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(unreachable.errorLines()[0].startsWith(
        QStringLiteral("Die Daten der Gilde Silberne Eule sind nicht erreichbar")))
        << unreachable.errorLines()[0].toStdString();
    EXPECT_FALSE(QDir(exportFolder()).exists() &&
                 !QDir(exportFolder()).entryList({QStringLiteral("*.htm")}, QDir::Files).isEmpty());
    EXPECT_EQ(fileHash(database()), localFile);
}

} // namespace
