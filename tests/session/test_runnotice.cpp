// SPDX-License-Identifier: GPL-3.0-or-later
// The guild's notice after the update and import runs, against the sample
// roster service and a webhook receiver on 127.0.0.1.
#include "core/guildstore.h"
#include "core/sqlite.h"
#include "notify/pendingdigest.h"
#include "notify/webhookaddress.h"
#include "runfixture.h"
#include "session/importrun.h"
#include "session/updaterun.h"
#include "webhookserver.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

using namespace kelvorn;
using namespace kelvorn::session;
using namespace kelvorn::session::test;
using kelvorn::test::WebhookServer;

namespace {

// Adds a local webhook receiver to the run fixture. told() joins the "content" field of every
// request body that was received, one per line, so a test can read back exactly what the guild was
// told.
class RunNotice : public RunFixture {
protected:
    WebhookServer hook;

    void SetUp() override {
        RunFixture::SetUp();
        // Every test starts from the same notice limits. The delivery test below then lowers the
        // number of tries to two, so its two queued error answers are used up.
        session->noticeLimits() = {3, 30000, 10};
    }
    void setWebhook() {
        // Storing the address returns an empty string on success, so any returned text is the
        // error and shows up in the failure.
        ASSERT_EQ(notify::StoreWebhookAddress(session->state(), hook.url()), QString());
    }
    QString told() const {
        QStringList all;
        for (const WebhookServer::Request& r : hook.requests())
            all << QJsonDocument::fromJson(r.body).object()["content"].toString();
        return all.join("\n");
    }
};

TEST_F(RunNotice, UpdateTellsLevelsRanksAndLeavesWithTheirMainCharacter) {
    chooseGuild(1002);
    setWebhook();
    store({
        // Roster: Bobby 40, rank 1; Rolf as stored.
        {"Bobby", "", " ", 39, 2, 1000, "Paladin", "Briton", "kürzlich"},
        {"Rolf", "Smith", " ", 41, 2, 2000, "Kleriker", "Highlander", "3 Tage"},
        {"Zora", "", "Bobby", 12, 9, 0, "Paladin", "Briton", "kürzlich"},
    });
    const UpdateReport report = RunUpdate(*session);
    ASSERT_FALSE(report.failed);
    // report.notice stays empty when delivery works. It carries a text only when delivery fails,
    // as the delivery test below shows.
    EXPECT_EQ(report.notice, QString());
    ASSERT_EQ(hook.requests().size(), 1);
    // The first line is a header with the guild name and the run's moment. The rest are the
    // events: level, rank and a leave that names the main character of the alt who left.
    const QStringList lines = told().split('\n');
    EXPECT_TRUE(lines[0].startsWith(QString::fromUtf8("Wächter von Thal, Abgleich vom ")));
    EXPECT_EQ(lines.mid(1),
              (QStringList{"Aufstieg: Bobby von Level 39 auf 40", "Rangwechsel: Bobby von 2 auf 1",
                           "Hat die Gilde verlassen: Zora (Nebenchar von Bobby)"}));

    // Nothing changed: nothing sent.
    hook.clearRequests();
    // The roster now matches what is stored, so the update finds no event and no request may be
    // sent.
    ASSERT_FALSE(RunUpdate(*session).failed);
    EXPECT_TRUE(hook.requests().isEmpty());
}

TEST_F(RunNotice, ImportTellsEveryJoinAndTheWatchedPlayersOfItsOneRun) {
    chooseGuild(1003);
    setWebhook();
    ASSERT_NE(session->store(), nullptr);
    // Arvid is marked with a reason and a moment before the import. When the import brings him
    // back, the notice warns about him and quotes the reason.
    ASSERT_TRUE(session->store()->markPlayer("Arvid", "Gildenbank geleert", "2026-11-02T21:00:00"));
    const ImportReport report = RunImport(*session, true);
    ASSERT_FALSE(report.failed);
    ASSERT_FALSE(report.imported.isEmpty());
    // The import and its update are one run in the history; the notice is read from it.
    core::SqlQuery runs(db(), "SELECT COUNT(*), MAX(ID) FROM tblRuns");
    ASSERT_TRUE(runs.next());
    EXPECT_EQ(runs.value(0).toInt(), 1);
    EXPECT_EQ(report.run, runs.value(1).toLongLong());
    ASSERT_EQ(hook.requests().size(), 1);
    // Every imported character gets exactly one join line.
    EXPECT_EQ(told().count("Neu in der Gilde: "), report.imported.size());
    EXPECT_TRUE(
        told().contains("Achtung: Arvid ist wieder in der Gilde (gesperrt: Gildenbank geleert)"))
        << told().toStdString();
}

TEST_F(RunNotice, SilentAfterAFailedOrGuardedRun) {
    chooseGuild(1002);
    setWebhook();
    // Bobby is listed (and changes); the roster lacks ten of eleven: the guard trips.
    store({{"Bobby", "", " ", 39, 1, 1000, "Paladin", "Briton", "kürzlich"}});
    // The ten ghosts make eleven stored rows, of which only Bobby is on the roster. Ten of eleven
    // missing trips the guard.
    for (int i = 0; i < 10; ++i)
        ASSERT_TRUE(db().execute("INSERT INTO tblMembers ([Name], MainChar, [Level]) "
                                 "VALUES (?, ' ', 30)",
                                 {QString("Ghost%1").arg(i)}));
    // A digest kept from before stays kept too.
    notify::DigestEvent kept;
    kept.name = "Alt";
    kept.moment = "2026-12-01T06:00:00";
    // One pending event is kept on disk. After all the failed and guarded runs it must still be
    // exactly one, so nothing was delivered and nothing was added.
    ASSERT_TRUE(notify::StorePendingDigest(session->state(), {kept}));

    session->state().setSilentMode(true);
    // Silent, the guard fails the run outright. Bobby's new level is still written, as the row
    // check shows.
    UpdateReport report = RunUpdate(*session);
    EXPECT_TRUE(report.guarded);
    EXPECT_TRUE(report.failed);
    EXPECT_TRUE(rows()[0].startsWith("Bobby| | |40|")) << rows()[0].toStdString();
    // With a window, No to the guard's question: not failed, still guarded.
    session->state().setSilentMode(false);
    // Bobby's level is reset so the second update again has a real change to report.
    ASSERT_TRUE(db().execute("UPDATE tblMembers SET [Level]=39 WHERE [Name]='Bobby'"));
    dialogs.answers = {core::MessageAnswer::No};
    report = RunUpdate(*session);
    EXPECT_TRUE(report.guarded);
    EXPECT_FALSE(report.failed);
    // A failed download.
    chooseGuild(1002, "servererror");
    EXPECT_TRUE(RunUpdate(*session).failed);
    EXPECT_TRUE(RunImport(*session, true).failed);

    EXPECT_TRUE(hook.requests().isEmpty());
    EXPECT_EQ(notify::ReadPendingDigest(session->state()).size(), 1);
}

TEST_F(RunNotice, FailedDeliveryKeepsTheRunAndItsDigestForTheNextRun) {
    chooseGuild(1002);
    setWebhook();
    store({{"Bobby", "", " ", 39, 1, 1000, "Paladin", "Briton", "kürzlich"}});
    session->noticeLimits().tries = 2;
    // The two queued error answers are used up by the two tries. The notice names the last status,
    // 503, and shortens the webhook address.
    hook.queueAnswers({{500, {}, false}, {503, {}, false}});
    const UpdateReport report = RunUpdate(*session);
    EXPECT_FALSE(report.failed);
    EXPECT_EQ(report.updated, 1);
    EXPECT_EQ(report.notice,
              QString::fromUtf8("Die Benachrichtigung an http://127.0.0.1/… ist fehlgeschlagen "
                                "(Antwort 503); sie wird mit dem nächsten Lauf gesendet."));
    EXPECT_EQ(session->noticeLine(), report.notice);
    EXPECT_TRUE(rows()[0].startsWith("Bobby| | |40|")) << rows()[0].toStdString();
    // The undelivered digest is kept in its pending file, ready for the next run.
    EXPECT_TRUE(QFile::exists(notify::PendingDigestPath(session->state())));

    // The next run changes nothing, but delivers what was kept.
    hook.clearRequests();
    // The receiver answers normally now, so the next run delivers the kept event even though it
    // has no change of its own. It then deletes the pending file and clears the session's notice
    // line.
    const UpdateReport next = RunUpdate(*session);
    EXPECT_EQ(next.notice, QString());
    EXPECT_EQ(session->noticeLine(), QString());
    EXPECT_TRUE(told().endsWith("Aufstieg: Bobby von Level 39 auf 40")) << told().toStdString();
    EXPECT_FALSE(QFile::exists(notify::PendingDigestPath(session->state())));
}

} // namespace
