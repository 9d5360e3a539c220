// SPDX-License-Identifier: GPL-3.0-or-later
// The notice of a run: built from the run's recorded changes, sent in the
// guild's shape, kept when the delivery fails and sent with the next run's;
// the address kept as a secret in its own file.
#include "core/guildstore.h"
#include "core/history.h"
#include "guilddatabasefixture.h"
#include "heraldfixture.h"
#include "notify/notifier.h"
#include "notify/pendingdigest.h"
#include "notify/webhookaddress.h"
#include "notify/webhooksettings.h"
#include "webhookserver.h"

#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <sys/stat.h>

using namespace kelvorn;
using namespace kelvorn::notify;
using kelvorn::test::WebhookServer;

namespace {

// Each test gets a guild database with history tables, a local webhook server that records every
// request it receives, and delivery limits that are passed to every AnnounceRun call. Tests that
// make the server fail lower limits.tries, so that failure is reached after a known number of
// attempts.
class Notice : public core::test::GuildDatabaseFixture {
protected:
    WebhookServer server;
    DeliveryLimits limits{3, 30000, 10};
    // Every run and event is recorded with this one moment, so each expected headline carries the
    // same stamp, shown to the minute without seconds.
    const QString moment = "2026-12-13T06:00:04";

    core::GuildStore* store = nullptr;

    // The history tables must exist before recordRun writes events into them, and every test needs
    // the store. A failed ASSERT here stops the test before its body runs.
    void SetUp() override {
        roster::test::ensureApplication();
        GuildDatabaseFixture::SetUp();
        ASSERT_TRUE(core::EnsureHistoryTables(*db));
        store = database.GetStore();
        ASSERT_NE(store, nullptr);
    }

    // A run that recorded these events (name, kind, old, new).
    qint64 recordRun(const QList<core::HistoryEvent>& events) {
        // The run id that startRun returns ties each event to the run, and AnnounceRun later reads
        // the run's changes by this id. Each event is taken by value so that its moment can be set
        // without touching the caller's list.
        const qint64 run = store->startRun(moment);
        for (core::HistoryEvent event : events) {
            event.moment = moment;
            EXPECT_TRUE(store->recordEvent(event, run));
        }
        return run;
    }

    // Collects the "content" text of each request body in the order the server received them. A
    // body without that field, such as the data shape's "events" body, gives an empty string.
    QStringList contents() const {
        QStringList all;
        for (const WebhookServer::Request& r : server.requests())
            all << QJsonDocument::fromJson(r.body).object()["content"].toString();
        return all;
    }
};

// The text shape leaves out the realm-point change and the level drop from 30 to 29. The alt note
// comes from the former-members row, the rank line adds the stored titles in parentheses, and the
// extra returning-player entry becomes the closing warning line.
TEST_F(Notice, TellsWhatTheRunRecordedWithMainCharactersAndRankTitles) {
    // An empty return from StoreWebhookAddress means the address was stored.
    ASSERT_EQ(StoreWebhookAddress(state, server.url()), QString());
    // These titles are what the rank line prints after the numbers 4 and 5.
    ASSERT_TRUE(store->setRankTitle(4, "Mitglied"));
    ASSERT_TRUE(store->setRankTitle(5, "Rekrut"));
    // Borin left as Aldric's alt; his row went to the former members.
    ASSERT_TRUE(db->execute("INSERT INTO tblFormer ([Name], MainChar, LeftAt, LeftHow) "
                            "VALUES ('Borin', 'Aldric', ?, 'roster')",
                            {moment}));
    using K = core::HistoryKind;
    // The fields follow the order in the comment above. The second field stays empty in every
    // event, and only the old and new values differ by kind.
    const qint64 run = recordRun({{"Aldric", {}, K::Joined, {}, "import"},
                                  {"Borin", {}, K::Left, {}, {}},
                                  {"Cara", {}, K::Restored, {}, "import"},
                                  {"Dorn", {}, K::Level, "47", "48"},
                                  {"Dorn", {}, K::RealmPoints, "100", "900"},
                                  {"Eska", {}, K::Level, "49", "50"},
                                  {"Gero", {}, K::Level, "30", "29"},
                                  {"Fenn", {}, K::Rank, "5", "4"}});
    // The fourth argument lists returning players as name, player and reason. In the expected text
    // they appear as the warning line after the run's own events.
    const NoticeResult result =
        AnnounceRun(state, *store, run, {{"Hilde", "Hauke", "Gildenbank geleert"}}, limits);
    EXPECT_TRUE(result.sent);
    EXPECT_EQ(result.line, QString());
    // Lines keep the order in which the events were recorded, minus the omitted ones. The result
    // line stays empty when the delivery succeeds.
    EXPECT_EQ(contents(), QStringList{"Die Recken, Abgleich vom 13.12.2026 06:00:\n"
                                      "Neu in der Gilde: Aldric\n"
                                      "Hat die Gilde verlassen: Borin (Nebenchar von Aldric)\n"
                                      "Wieder in der Gilde: Cara\n"
                                      "Aufstieg: Dorn von Level 47 auf 48\n"
                                      "Aufstieg: Eska von Level 49 auf 50\n"
                                      "Rangwechsel: Fenn von 5 (Rekrut) auf 4 (Mitglied)\n"
                                      "Achtung: Hilde (Spieler Hauke) ist wieder in der Gilde "
                                      "(gesperrt: Gildenbank geleert)"});

    // Only level 50, in the data shape.
    server.clearRequests();
    // With Only50 a level-up counts only when it reaches 50, so 49 to 50 is kept and 47 to 48 is
    // dropped. The data shape sends an "events" array of objects with "type" and "name" in place
    // of one text.
    ASSERT_TRUE(StoreLevelChoice(state, LevelChoice::Only50));
    ASSERT_TRUE(StoreBodyShape(state, BodyShape::Data));
    // The same run is announced a second time. A run that was already announced can therefore be
    // sent again under the new settings.
    EXPECT_TRUE(AnnounceRun(state, *store, run, {}, limits).sent);
    ASSERT_EQ(server.requests().size(), 1);
    QStringList told;
    for (const QJsonValue& event :
         QJsonDocument::fromJson(server.requests()[0].body).object()["events"].toArray())
        told << event["type"].toString() + " " + event["name"].toString();
    EXPECT_EQ(told, (QStringList{"joined Aldric", "left Borin", "returned Cara", "levelUp Eska",
                                 "rankChanged Fenn"}));
}

TEST_F(Notice, SendsNothingWithoutChangesOrWithoutAnAddress) {
    // This run holds only a realm-point change, which the notice leaves out, so it has nothing to
    // send.
    const qint64 quiet = recordRun({{"Dorn", {}, core::HistoryKind::RealmPoints, "1", "2"}});
    const qint64 busy = recordRun({{"Aldric", {}, core::HistoryKind::Joined, {}, "import"}});
    // No address: nothing sent, nothing kept.
    EXPECT_FALSE(AnnounceRun(state, *store, busy, {}, limits).sent);
    EXPECT_FALSE(QFile::exists(PendingDigestPath(state)));
    ASSERT_EQ(StoreWebhookAddress(state, server.url()), QString());
    EXPECT_FALSE(AnnounceRun(state, *store, quiet, {}, limits).sent);
    // Run id 0 stands for no new run. With no kept digest there is nothing to deliver.
    EXPECT_FALSE(AnnounceRun(state, *store, 0, {}, limits).sent);
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST_F(Notice, KeepsAFailedDigestAndSendsItWithTheNextRuns) {
    ASSERT_EQ(StoreWebhookAddress(state, server.url()), QString());
    // With two tries, the two queued 500 answers use up every attempt, so this delivery fails.
    limits.tries = 2;
    server.queueAnswers({{500, {}, false}, {500, {}, false}});
    const qint64 first = recordRun({{"Aldric", {}, core::HistoryKind::Joined, {}, "import"}});
    const NoticeResult failed = AnnounceRun(state, *store, first, {}, limits);
    EXPECT_FALSE(failed.sent);
    // The failure line shows the address masked to its scheme and host, and names the status of
    // the last answer.
    EXPECT_EQ(failed.line, "Die Benachrichtigung an http://127.0.0.1/… ist fehlgeschlagen "
                           "(Antwort 500); sie wird mit dem nächsten Lauf gesendet.");
    // The failed run's single event is kept in the pending digest.
    EXPECT_EQ(ReadPendingDigest(state).size(), 1);

    // A run without changes still delivers what was kept.
    server.clearRequests();
    // Run id 0 still sends the kept digest under its own headline. The pending file is deleted
    // once the delivery succeeds.
    EXPECT_TRUE(AnnounceRun(state, *store, 0, {}, limits).sent);
    EXPECT_EQ(contents(), QStringList{"Die Recken, Abgleich vom 13.12.2026 06:00:\n"
                                      "Neu in der Gilde: Aldric"});
    EXPECT_FALSE(QFile::exists(PendingDigestPath(state)));

    // Kept first, then the new run's.
    server.clearRequests();
    // The first run fails again, so its event is kept once more. The second run's announcement
    // then sends the kept event and its own in one message, with the kept one first.
    server.queueAnswers({{500, {}, false}, {500, {}, false}});
    AnnounceRun(state, *store, first, {}, limits);
    const qint64 second = recordRun({{"Borin", {}, core::HistoryKind::Joined, {}, "import"}});
    EXPECT_TRUE(AnnounceRun(state, *store, second, {}, limits).sent);
    EXPECT_TRUE(contents().last().endsWith("Neu in der Gilde: Aldric\nNeu in der Gilde: Borin"));
}

// A hundred joins with 30-digit padded names make the digest too long for one message, so it goes
// out in several. The first message is accepted with 204 and the next one fails with only one try
// allowed.
TEST_F(Notice, KeepsOnlyTheMessagesNotDelivered) {
    ASSERT_EQ(StoreWebhookAddress(state, server.url()), QString());
    QList<core::HistoryEvent> many;
    for (int i = 0; i < 100; ++i)
        many.append({QString("Char%1").arg(i, 30, 10, QChar('0')),
                     {},
                     core::HistoryKind::Joined,
                     {},
                     "import"});
    const qint64 run = recordRun(many);
    limits.tries = 1;
    server.queueAnswers({{204, {}, false}, {500, {}, false}});
    EXPECT_FALSE(AnnounceRun(state, *store, run, {}, limits).sent);
    const QList<DigestEvent> kept = ReadPendingDigest(state);
    ASSERT_FALSE(kept.isEmpty());
    // With k events kept, the first message must end at the event numbered 99 minus k. For
    // example, if 40 are kept, events 0 to 59 went out and 60 to 99 were kept.
    ASSERT_LT(kept.size(), 100);
    // The first message went out; the kept digest begins right after it.
    const QString firstMessage = contents().first();
    EXPECT_TRUE(firstMessage.endsWith(
        QString("Neu in der Gilde: Char%1").arg(99 - kept.size(), 30, 10, QChar('0'))));
    // The kept digest runs through to the last recorded event, so only what was not delivered is
    // kept.
    EXPECT_EQ(kept.last().name, many.last().name);
}

TEST_F(Notice, AddressIsASecretInAFileOfItsOwn) {
    // Surrounding spaces and the trailing newline are trimmed before storing, since reading the
    // address back gives the bare URL.
    EXPECT_EQ(StoreWebhookAddress(state, "  " + server.url() + "\n"), QString());
    const QString path = WebhookAddressPath(state);
    // The file sits in the home folder, named from the guild with a .webhook suffix.
    EXPECT_EQ(path, home.filePath("Die Recken.webhook"));
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
    // Only the owner may read or write the file.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(ReadWebhookAddress(state).address.toString(), server.url());
    EXPECT_EQ(WebhookAddressText(state), "http://127.0.0.1/…");

    // Readable by others: refused, not read; the run says so and keeps its digest.
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0644), 0);
    // The refused read leaves the address unset and explains why in its error text.
    const StoredAddress open = ReadWebhookAddress(state);
    EXPECT_FALSE(open.isSet());
    EXPECT_TRUE(open.error.contains("auch für andere lesbar")) << open.error.toStdString();
    const qint64 run = recordRun({{"Aldric", {}, core::HistoryKind::Joined, {}, "import"}});
    // The run reports the read error as its line, sends nothing and keeps its event in the pending
    // digest.
    const NoticeResult result = AnnounceRun(state, *store, run, {}, limits);
    EXPECT_EQ(result.line, open.error);
    EXPECT_TRUE(server.requests().isEmpty());
    EXPECT_EQ(ReadPendingDigest(state).size(), 1);

    // Replaced: the new file is private again.
    EXPECT_EQ(StoreWebhookAddress(state, server.url()), QString());
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    // The token is in no other file of the home folder.
    EXPECT_TRUE(AnnounceRun(state, *store, 0, {}, limits).sent);
    // Hidden files and subfolders are scanned too.
    QDirIterator files(home.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString file = files.next();
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // The server's token must appear in the address file and in no other file.
        EXPECT_EQ(f.readAll().contains(WebhookServer::token()), file == path) << file.toStdString();
    }

    // Clearing returns an empty string on success and deletes the file. The masked text then shows
    // the word for none.
    EXPECT_EQ(ClearWebhook(state), QString());
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(WebhookAddressText(state), "(keine)");
}

TEST(WebhookAddress, TakesHttpsAndPlainHttpOnlyOnThisMachine) {
    const struct {
        const char* address;
        bool taken;
    } cases[] = {
        {"https://chat.example/api/webhooks/1/abc", true},
        {"http://127.0.0.1:8080/hook", true},
        {"http://localhost/hook", true},
        {"http://chat.example/api/webhooks/1/abc", false},
        {"ftp://chat.example/x", false},
        {"https:///nohost", false},
        {"chat.example/hook", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AddressRefusal(QUrl(c.address, QUrl::StrictMode)).isEmpty(), c.taken)
            << c.address;
    // The mask keeps only the scheme and host, drops the path and query, and ends with an
    // ellipsis.
    EXPECT_EQ(MaskedAddress(QUrl("https://chat.example/api/webhooks/1/abc?x=y")),
              "https://chat.example/…");
}

} // namespace
