// SPDX-License-Identifier: GPL-3.0-or-later
// The runs of a guild on a PostgreSQL server: the import with its update run
// and the update run alone each hold the guild's advisory lock for their one
// transaction. While another officer holds it, a run waits for the busy
// time-out, then ends with one German line naming him, and nothing changed.
#include "core/pgguildmove.h"
#include "core/pgguildstore.h"
#include "runfixture.h"
#include "session/importrun.h"
#include "session/updaterun.h"
#include "support/pgtestserver.h"

using namespace kelvorn;
using namespace kelvorn::session;
using namespace kelvorn::session::test;

namespace {

using kelvorn::test::PgTestServer;

const QString kDatabase = QStringLiteral("session_runs");

class ServerRun : public RunFixture {
protected:
    static void SetUpTestSuite() {
        RunFixture::SetUpTestSuite();
        server = PgTestServer::instance();
    }
    void SetUp() override {
        RunFixture::SetUp();
        ASSERT_NE(server, nullptr) << PgTestServer::failure().toStdString();
        ASSERT_TRUE(server->createDatabase(kDatabase));
        // The guild's empty local database, moved to the server.
        chooseGuild(1003);
        ASSERT_NE(session->store(), nullptr);
        ASSERT_EQ(core::moveGuildToServer(session->state(), server->uri(kDatabase),
                                          QStringLiteral("Bo")),
                  QString());
        ASSERT_TRUE(adaConnection.open(server->uri(kDatabase)))
            << adaConnection.errorText().toStdString();
        QString error;
        ada = core::PgGuildStore::open(adaConnection, session->state().guildName(),
                                       QStringLiteral("Ada"), false, &error);
        ASSERT_TRUE(ada) << error.toStdString();
    }
    void TearDown() override {
        core::SqlConnection::setBusyTimeout(5000);
        ada.reset();
        RunFixture::TearDown();
    }

    // Officer Ada's run holds the guild while a run of this session is asked
    // for with a short busy time-out; then her run ends.
    template <typename Run>
    auto whileAdaRuns(Run run) {
        EXPECT_TRUE(ada->begin()) << ada->errorText().toStdString();
        core::SqlConnection::setBusyTimeout(300);
        auto report = run();
        core::SqlConnection::setBusyTimeout(30000);
        ada->rollback();
        return report;
    }

    void expectOneLineNamingAda(const QStringList& messages) {
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages[0].contains(QString::fromUtf8("wird gerade von Ada geändert")))
            << messages[0].toStdString();
        EXPECT_EQ(dialogs.texts, messages);
        dialogs.texts.clear();
    }

    static inline PgTestServer* server = nullptr;
    core::PgConnection adaConnection;
    std::unique_ptr<core::PgGuildStore> ada;
};

TEST_F(ServerRun, ImportAndUpdateWaitForAnotherOfficersRunThenChangeNothing) {
    const ImportReport blockedImport = whileAdaRuns([&] { return RunImport(*session, true); });
    EXPECT_TRUE(blockedImport.failed);
    EXPECT_TRUE(blockedImport.imported.isEmpty());
    expectOneLineNamingAda(blockedImport.messages);
    EXPECT_TRUE(ada->members({}).empty());
    EXPECT_FALSE(ada->lastRunSummary().exists);

    // Once she is done, the same import goes through, on the server.
    const ImportReport import = RunImport(*session, true);
    ASSERT_FALSE(import.failed) << import.messages.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(import.imported.size(), 10);
    ASSERT_EQ(ada->members({}).size(), 10u);
    ASSERT_EQ(ada->runSnapshots().size(), 1);

    const UpdateReport blockedUpdate = whileAdaRuns([&] { return RunUpdate(*session); });
    EXPECT_TRUE(blockedUpdate.failed);
    expectOneLineNamingAda(blockedUpdate.messages);
    EXPECT_EQ(ada->members({}).size(), 10u);
    EXPECT_EQ(ada->runSnapshots().size(), 1);
}

} // namespace
