// SPDX-License-Identifier: GPL-3.0-or-later
// Two officers on one guild on the server, each with a connection of his
// own: stale edits are refused with who and when, runs are serialised by the
// guild's advisory lock, and a run killed half-way leaves the other
// officer's data whole.
#include "core/pgguildstore.h"
#include "core/sqlite.h"

#include "support/pgtestserver.h"

#include <QCryptographicHash>

#include <gtest/gtest.h>

#include <csignal>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

namespace kelvorn::core {
namespace {

using kelvorn::test::PgTestServer;

const QString kDatabase = QStringLiteral("officer_tests");

// Officer Ada and officer Bo on the same guild, named after the test.
class PgOfficersTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        server = PgTestServer::instance();
        if (server)
            databaseMade = server->createDatabase(kDatabase);
    }
    void SetUp() override {
        ASSERT_NE(server, nullptr) << PgTestServer::failure().toStdString();
        ASSERT_TRUE(databaseMade);
        guild = QString::fromUtf8(
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        ada = openStore(adaConnection, QStringLiteral("Ada"), true);
        bo = openStore(boConnection, QStringLiteral("Bo"), false);
        ASSERT_TRUE(ada && bo);
        SqlConnection::setBusyTimeout(30000);
    }
    void TearDown() override { SqlConnection::setBusyTimeout(5000); }

    std::unique_ptr<PgGuildStore> openStore(PgConnection& connection, const QString& officer,
                                            bool create) {
        EXPECT_TRUE(connection.open(server->uri(kDatabase))) << connection.errorText().toStdString();
        QString error;
        auto store = PgGuildStore::open(connection, guild, officer, create, &error);
        EXPECT_TRUE(store) << error.toStdString();
        return store;
    }

    QStringList names(GuildStore& store) {
        QStringList list;
        for (const Member& m : store.members({}))
            list << *m.name + QLatin1Char('/') + m.mainChar.value_or(QStringLiteral("-"));
        return list;
    }

    static inline PgTestServer* server = nullptr;
    static inline bool databaseMade = false;
    QString guild;
    PgConnection adaConnection, boConnection;
    std::unique_ptr<PgGuildStore> ada, bo;
};

TEST_F(PgOfficersTest, StaleHandEditsChangeNothingAndNameWhoChangedTheRow) {
    ASSERT_TRUE(ada->addMember(QStringLiteral("Arwin")));
    ASSERT_TRUE(ada->addMember(QStringLiteral("Bela")));
    ASSERT_TRUE(ada->addMember(QStringLiteral("Cato")));
    // Both views show the guild.
    ada->members({});
    ada->rankTitles();
    bo->members({});
    bo->rankTitles();

    ASSERT_TRUE(bo->setMainChar(QStringLiteral("Arwin"), QStringLiteral("Bela")));
    ASSERT_TRUE(bo->setRankTitle(3, QStringLiteral("Hauptmann")));
    ASSERT_TRUE(bo->moveToFormer(QStringLiteral("Cato"), LeftHow::Hand, {}));

    struct Case {
        const char* what;
        std::function<bool()> edit;
        const char* message;
    } cases[] = {
        {"main character of a changed row", [&] { return ada->setMainChar(QStringLiteral("arwin"), QStringLiteral(" ")); },
         "Der Char „Arwin“ wurde inzwischen von Bo am "},
        {"rank title", [&] { return ada->setRankTitle(3, QStringLiteral("Leutnant")); },
         "Der Titel von Rang 3 wurde inzwischen von Bo am "},
        {"deletion of a row deleted meanwhile",
         [&] { return ada->moveToFormer(QStringLiteral("Cato"), LeftHow::Hand, {}); },
         "Der Char „Cato“ wurde inzwischen von Bo am "},
        {"adding a name added meanwhile", [&] {
             bo->addMember(QStringLiteral("Dora"));
             return ada->addMember(QStringLiteral("DORA"));
         },
         "Der Char „DORA“ wurde inzwischen von Bo hinzugefügt."},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(c.edit()) << c.what;
        EXPECT_TRUE(ada->wasStale()) << c.what;
        EXPECT_TRUE(ada->errorText().startsWith(QString::fromUtf8(c.message)))
            << c.what << ": " << ada->errorText().toStdString();
    }
    EXPECT_TRUE(ada->errorText().contains(QStringLiteral("neu geladen")));
    // Nothing of Ada's went in.
    EXPECT_EQ(names(*bo), QStringList({QStringLiteral("Arwin/Bela"), QStringLiteral("Bela/ "),
                                       QStringLiteral("Dora/ ")}));
    EXPECT_EQ(bo->rankTitle(3), QStringLiteral("Hauptmann"));

    // The view reloads; now the same edits go through.
    ada->members({});
    ada->rankTitles();
    EXPECT_TRUE(ada->setMainChar(QStringLiteral("Arwin"), QStringLiteral(" "))) << ada->errorText().toStdString();
    EXPECT_TRUE(ada->setRankTitle(3, QStringLiteral("Leutnant")));
    EXPECT_FALSE(ada->wasStale());
    // Her own edits leave her view current.
    EXPECT_TRUE(ada->setMainChar(QStringLiteral("Arwin"), QStringLiteral("Dora")));
}

TEST_F(PgOfficersTest, RunsChangingNothingLeaveViewsCurrent) {
    ASSERT_TRUE(ada->addMember(QStringLiteral("Arwin")));
    const Member arwin = *ada->findMember(QStringLiteral("Arwin"));
    MemberUpdate update;
    update.lastName = QStringLiteral(" ");
    update.level = 50;
    ASSERT_TRUE(bo->updateMember(arwin.key, update));
    bo->members({});
    // The same values again: no change, so Bo's view is not stale afterwards either.
    ASSERT_TRUE(ada->updateMember(arwin.key, update));
    EXPECT_TRUE(bo->setMainChar(QStringLiteral("Arwin"), QStringLiteral(" ")))
        << bo->errorText().toStdString();
}

// A run's updates and history rows are gathered and sent together: every
// later statement of the run sees them, odd text arrives whole, and a write
// the server refuses fails the commit, so nothing of the run stays.
TEST_F(PgOfficersTest, GatheredRunWritesAreSeenAndLandAllOrNothing) {
    for (const char* name : {"Arwin", "Bela"})
        ASSERT_TRUE(ada->addMember(QString::fromLatin1(name)));
    const std::vector<Member> stored = ada->membersInStorageOrder();
    const QString odd = QStringLiteral("Eisen\\faust \"der, {Zweite}\" NULL 'ä'");

    ASSERT_TRUE(ada->begin());
    const qint64 run = ada->startRun(QStringLiteral("2026-12-13T06:00:00"));
    MemberUpdate first;
    first.lastName = odd;
    first.level = 50;
    first.race = QStringLiteral("Zwerg");
    ASSERT_TRUE(ada->updateMember(stored[0].key, first));
    ASSERT_TRUE(ada->recordEvent({QStringLiteral("Arwin"), QStringLiteral("2026-12-13T06:00:00"),
                                  HistoryKind::Level, QStringLiteral("49"), QStringLiteral("50")},
                                 run));
    MemberUpdate again; // the same row twice: the second wins
    again.lastName = QStringLiteral(" ");
    again.level = 51;
    ASSERT_TRUE(ada->updateMember(stored[0].key, again));
    ASSERT_TRUE(ada->updateMember(stored[1].key, first));
    // Read inside the run: everything so far is there.
    const Member arwin = *ada->findMember(QStringLiteral("Arwin"));
    EXPECT_EQ(arwin.lastName, QStringLiteral(" "));
    EXPECT_EQ(arwin.level, 51);
    EXPECT_EQ(arwin.race, QStringLiteral("Zwerg"));
    EXPECT_EQ(ada->characterHistoryCount(QStringLiteral("arwin")), 1);
    ASSERT_TRUE(ada->commit()) << ada->errorText().toStdString();
    EXPECT_EQ(bo->findMember(QStringLiteral("Bela"))->lastName, odd);
    EXPECT_EQ(bo->lastRunSummary().levelUps, 1);

    // A value the column cannot hold fails the run at its end.
    ASSERT_TRUE(ada->begin());
    MemberUpdate bad;
    bad.lastName = QStringLiteral("Neu");
    bad.level = QStringLiteral("hoch");
    ada->updateMember(stored[1].key, bad);
    ada->recordEvent({QStringLiteral("Bela"), QStringLiteral("2026-12-13T07:00:00"),
                      HistoryKind::Level, QStringLiteral("50"), QStringLiteral("hoch")},
                     run);
    EXPECT_FALSE(ada->commit());
    EXPECT_EQ(bo->findMember(QStringLiteral("Bela"))->lastName, odd);
    EXPECT_EQ(bo->characterHistoryCount(QStringLiteral("Bela")), 0);
}

TEST_F(PgOfficersTest, HistoryAndRunsNameTheOfficer) {
    const qint64 run = bo->startRun(QStringLiteral("2026-12-13T10:00:00"));
    ASSERT_GT(run, 0);
    ASSERT_TRUE(bo->recordEvent({QStringLiteral("Arwin"), QStringLiteral("2026-12-13T10:00:00"),
                                 HistoryKind::Joined, QString(), kByImport},
                                run));
    ASSERT_TRUE(ada->addMember(QStringLiteral("Bela")));
    ASSERT_TRUE(ada->moveToFormer(QStringLiteral("Bela"), LeftHow::Hand, {}));
    PgQuery officers(adaConnection, QStringLiteral("SELECT Name, Officer FROM tblHistory ORDER BY ID"));
    QStringList seen;
    while (officers.next())
        seen << officers.value(0).toString() + QLatin1Char(':') + officers.value(1).toString();
    EXPECT_EQ(seen, QStringList({QStringLiteral("Arwin:Bo"), QStringLiteral("Bela:Ada")}));
    PgQuery runs(adaConnection, QStringLiteral("SELECT Officer FROM tblRuns"));
    ASSERT_TRUE(runs.next());
    EXPECT_EQ(runs.value(0).toString(), QStringLiteral("Bo"));
}

TEST_F(PgOfficersTest, SecondRunWaitsThenGivesUpWithOneGermanMessage) {
    ASSERT_TRUE(ada->addMember(QStringLiteral("Arwin")));
    ASSERT_TRUE(ada->begin());
    ASSERT_TRUE(ada->addMember(QStringLiteral("Bela")));

    SqlConnection::setBusyTimeout(300);
    EXPECT_FALSE(bo->begin());
    EXPECT_EQ(bo->errorText(),
              QStringLiteral("Die Gilde %1 wird gerade von Ada geändert (ein Lauf oder eine "
                             "Bearbeitung). Nach 0,3 Sekunden Warten wurde abgebrochen; es wurde "
                             "nichts geändert.")
                  .arg(guild));
    // A hand edit outside a run waits the same way and changes nothing.
    EXPECT_FALSE(bo->addMember(QStringLiteral("Cato")));
    EXPECT_TRUE(bo->errorText().contains(QStringLiteral("wird gerade von Ada geändert")));
    ASSERT_TRUE(ada->commit());
    EXPECT_EQ(bo->memberCount(), 2);
    EXPECT_TRUE(bo->begin());
    bo->rollback();
}

TEST_F(PgOfficersTest, SecondRunWaitsForTheFirstAndThenGoesOn) {
    ASSERT_TRUE(ada->begin());
    ASSERT_TRUE(ada->addMember(QStringLiteral("Arwin")));
    bool boBegan = false;
    int boSaw = -1;
    std::thread second([&] {
        boBegan = bo->begin();
        if (boBegan) {
            // Serialised: Ada's run is whole when Bo's starts.
            boSaw = bo->memberCount();
            bo->addMember(QStringLiteral("Bela"));
            bo->commit();
        }
    });
    // Wait until Bo waits for the lock: an advisory lock not granted.
    for (;;) {
        PgQuery waiting(adaConnection, QStringLiteral("SELECT COUNT(*) FROM pg_locks WHERE "
                                                      "locktype = 'advisory' AND NOT granted"));
        if (waiting.next() && waiting.value(0).toLongLong() > 0)
            break;
        std::this_thread::yield();
    }
    ASSERT_TRUE(ada->addMember(QStringLiteral("Cato")));
    ASSERT_TRUE(ada->commit());
    second.join();
    EXPECT_TRUE(boBegan);
    EXPECT_EQ(boSaw, 2);
    EXPECT_EQ(ada->memberCount(), 3);
}

TEST_F(PgOfficersTest, RunKilledHalfWayLeavesTheOtherOfficersDataWhole) {
    for (const char* name : {"Arwin", "Bela", "Cato"})
        ASSERT_TRUE(ada->addMember(QString::fromLatin1(name)));
    ASSERT_TRUE(ada->setRankTitle(1, QStringLiteral("Rekrut")));
    const QStringList before = names(*ada);

    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Officer Bo's program: a run that deletes and changes everything,
        // killed before it commits.
        close(ready[0]);
        PgConnection connection;
        QString error;
        if (!connection.open(server->uri(kDatabase)))
            _exit(1);
        auto store = PgGuildStore::open(connection, guild, QStringLiteral("Bo"), false, &error);
        if (!store || !store->begin())
            _exit(2);
        const qint64 run = store->startRun(QStringLiteral("2026-12-13T10:00:00"));
        for (const Member& m : store->membersInStorageOrder())
            store->moveRowToFormer(m.key, *m.name, LeftHow::Roster, {true, run, {}});
        store->setRankTitle(1, QStringLiteral("X"));
        if (write(ready[1], "x", 1) != 1)
            _exit(3);
        for (;;)
            pause();
    }
    close(ready[1]);
    char c = 0;
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    close(ready[0]);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));

    // The server ends the dead run: the lock is free again and nothing of it stays.
    ASSERT_TRUE(ada->begin()) << ada->errorText().toStdString();
    ASSERT_TRUE(ada->commit());
    EXPECT_EQ(names(*ada), before);
    EXPECT_EQ(ada->rankTitle(1), QStringLiteral("Rekrut"));
    EXPECT_EQ(ada->formerMemberCount(), 0);
    EXPECT_FALSE(ada->lastRunSummary().exists);
}

} // namespace
} // namespace kelvorn::core
