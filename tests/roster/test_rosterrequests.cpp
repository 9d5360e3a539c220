// SPDX-License-Identifier: GPL-3.0-or-later
#include "roster/downloader.h"
#include "roster/downloadevents.h"
#include "fakewindows.h"
#include "core/guildstate.h"
#include "heraldfixture.h"
#include "roster/rosterrequests.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

using namespace kelvorn::roster;
using namespace kelvorn::roster::test;
using kelvorn::core::GuildState;

namespace {

// A chooser whose texts the tests change directly; the requests read them again at each call, so
// changes made after setServerRealmChoice take effect.
struct Choice final : ServerRealmChoice {
    QString server, realm;
    QString serverText() const override { return server; }
    QString realmText() const override { return realm; }
};

TEST(RosterURL, Kinds) {
    // Only addresses are built here, so the state's home need not exist.
    GuildState state(QStringLiteral("/nonexistent"));
    Downloader downloader;
    RosterRequests requests(state, downloader);
    // The addresses are set after the requests object is made; the results below show they are
    // read at each call.
    state.setHeraldURL(QStringLiteral("http://127.0.0.1:8080/"));
    state.setGuildURL(QStringLiteral("http://127.0.0.1:8080/herald/servers/X/guilds/7.xml"));

    EXPECT_EQ(requests.GetRosterURL(ServerList),
              QStringLiteral("http://127.0.0.1:8080/herald/servers.xml"));
    EXPECT_EQ(requests.GetRosterURL(GuildList), QString()); // no chooser
    Choice choice;
    requests.setServerRealmChoice(&choice);
    choice.server = QStringLiteral("Eldmark Ost");
    // The guild list needs both a server and a realm; either one empty gives the empty address.
    EXPECT_EQ(requests.GetRosterURL(GuildList), QString()); // no realm yet
    choice.realm = QStringLiteral("Midgard");
    // The realm becomes a short lower-case form whatever its letter case ("Midgard" gives mid,
    // "ALBION" gives alb), and the server name enters the path with its blank unchanged.
    EXPECT_EQ(requests.GetRosterURL(GuildList),
              QStringLiteral(
                  "http://127.0.0.1:8080/herald/servers/Eldmark Ost/guild_list.php?realm=mid"));
    choice.realm = QStringLiteral("ALBION");
    EXPECT_EQ(requests.GetRosterURL(GuildList),
              QStringLiteral(
                  "http://127.0.0.1:8080/herald/servers/Eldmark Ost/guild_list.php?realm=alb"));
    // A roster address is the stored guild address unchanged, and a kind other than the three
    // known ones gives the empty text.
    EXPECT_EQ(requests.GetRosterURL(GuildRoster), state.guildURL());
    EXPECT_EQ(requests.GetRosterURL(3), QString());
    EXPECT_EQ(GuildRosterURL(state.heraldURL(), QStringLiteral("Eldmark Ost"), 5201),
              QStringLiteral("http://127.0.0.1:8080/herald/servers/Eldmark Ost/guilds/5201.xml"));
}

// Requests against the sample service, with the main window's handlers wired
// and every message recorded.
class RosterRequestsTest : public ::testing::Test {
protected:
    // One sample service is started for the whole suite, shared by its tests and released after
    // the last.
    static void SetUpTestSuite() { s_herald = std::make_unique<SampleHerald>(); }
    static void TearDownTestSuite() { s_herald.reset(); }

    // Members are built in declared order: the home before the state that uses its path, the
    // downloader and state before the requests that take them, the main window before the router.
    RosterRequestsTest()
        : m_state(m_home.path()), m_requests(m_state, m_downloader),
          m_router(m_mainWindow) {
        m_state.setHeraldURL(s_herald->baseURL());
        // A short timeout lets the stalled-download case end quickly; it reports as "-255:
        // TimeOut".
        m_downloader.setTimeOutMilliseconds(200);
        m_downloader.setTimeOutInterval(20);
        // The router passes the downloader's progress to the fake main window, whose waits record
        // the overlay values checked below.
        m_router.connectTo(m_downloader);
        m_requests.setServerRealmChoice(&m_choice);
    }

    QString localCopy(int kind) const { return m_requests.localCopyPath(kind); }
    // The query is appended to the roster address, which lets a test ask the sample service for a
    // fault such as ?fault=stall.
    void setGuild(const QString& server, int number, const QString& query = QString()) {
        m_state.setGuildURL(GuildRosterURL(s_herald->baseURL(), server, number) + query);
    }
    // A file that cannot be opened reads as empty bytes, so a missing copy differs from any
    // non-empty content.
    static QByteArray read(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    static std::unique_ptr<SampleHerald> s_herald;
    QTemporaryDir m_home;
    GuildState m_state;
    Downloader m_downloader;
    RosterRequests m_requests;
    FakeWindow m_mainWindow{true};
    DownloadEventRouter m_router;
    Choice m_choice;
    RecordingDialogs m_dialogs;
};

std::unique_ptr<SampleHerald> RosterRequestsTest::s_herald;

TEST_F(RosterRequestsTest, ServerAndGuildLists) {
    const QString servers = m_requests.GetRosterText(ServerList);
    EXPECT_TRUE(servers.contains(QStringLiteral("<server name=\"Eldmark Ost\"")));
    // The text has its line breaks removed, while the local copy keeps the downloaded bytes
    // exactly as in the sample.
    EXPECT_FALSE(servers.contains(QLatin1Char('\n')));
    EXPECT_EQ(read(localCopy(ServerList)), sampleBytes(QStringLiteral("servers.xml")));
    EXPECT_EQ(localCopy(ServerList), m_home.path() + QStringLiteral("/Servers.xml"));

    m_choice.server = QStringLiteral("Eldmark Ost");
    m_choice.realm = QStringLiteral("Midgard");
    const QString guilds = m_requests.GetRosterText(GuildList);
    EXPECT_TRUE(guilds.contains(QStringLiteral("guild_id=\"5201\"")));
    EXPECT_TRUE(guilds.contains(QStringLiteral("realm=\"Midgard\"")));
    EXPECT_TRUE(QFile::exists(m_home.path() + QStringLiteral("/Guilds.xml")));
    EXPECT_TRUE(m_dialogs.texts.isEmpty());
    // Progress and completion reached the main window's overlay.
    ASSERT_FALSE(m_mainWindow.waits.empty());
    // After a success the overlay's last value is 1.0; the failures below leave it at 0.0.
    EXPECT_EQ(m_mainWindow.waits.back(), 1.0);

    m_requests.deleteLocalCopies();
    EXPECT_FALSE(QFile::exists(localCopy(ServerList)));
    EXPECT_FALSE(QFile::exists(localCopy(GuildList)));
}

// The roster text is decoded to its characters, umlauts included, and loses carriage returns and
// line feeds, while runs of blanks inside a tag stay.
TEST_F(RosterRequestsTest, RosterTextIsDecodedAndJoined) {
    setGuild(QStringLiteral("Aldmoor"), 1001);
    const QString roster = m_requests.GetRosterText(GuildRoster);
    EXPECT_TRUE(roster.contains(QStringLiteral("<character name=\"O'Fiach\"")));
    EXPECT_TRUE(roster.contains(QStringLiteral("<character name=\"Äsmira von Thal\"")));
    EXPECT_TRUE(roster.contains(
        QStringLiteral("<character name=\"Ülrike Sturmwind\"      laston=\"7_Days\">")));
    EXPECT_TRUE(roster.contains(QStringLiteral("<class>Söldnerin</class>")));
    EXPECT_FALSE(roster.contains(QLatin1Char('\n')));
    EXPECT_FALSE(roster.contains(QLatin1Char('\r')));
    EXPECT_TRUE(QFile::exists(m_home.path() + QStringLiteral("/Guild.xml")));
}

// Each request reads its own new document; nothing of an earlier one is kept.
TEST_F(RosterRequestsTest, EverySuccessfulDownloadIsRead) {
    // After the second guild nothing of the first remains in the text, and with the local copy
    // removed the same guild is fetched again, giving the same text and a new copy.
    setGuild(QStringLiteral("Aldmoor"), 1001);
    EXPECT_TRUE(m_requests.GetRosterText(GuildRoster).contains(QStringLiteral("Tamsin")));
    setGuild(QStringLiteral("Eldmark Ost"), 5201);
    const QString second = m_requests.GetRosterText(GuildRoster);
    EXPECT_FALSE(second.contains(QStringLiteral("Tamsin")));
    EXPECT_TRUE(second.contains(QStringLiteral("<guild name=")));
    // The same guild again is downloaded anew.
    QFile::remove(localCopy(GuildRoster));
    EXPECT_EQ(m_requests.GetRosterText(GuildRoster), second);
    EXPECT_TRUE(QFile::exists(localCopy(GuildRoster)));
}

// Every failure: one German message in the result, no box, the empty text,
// the earlier local copy whole.
TEST_F(RosterRequestsTest, FailuresGiveOneMessageAndTheEmptyText) {
    // A null message means only the heading is checked, as for the cut-short download.
    struct Case {
        const char* label;
        const char* query;
        const char* message;
    };
    const Case cases[] = {
        {"not found", "?fault=notfound", "404: Das Dokument wurde auf dem Server nicht gefunden."},
        {"closed at once", "?fault=close",
         "0: Der Server hat die Verbindung vorzeitig geschlossen."},
        {"stall", "?fault=stall", "-255: TimeOut"},
        {"cut short", "?fault=truncate", nullptr},
        {"empty body", "?fault=empty", "0: Der Roster-Dienst hat kein XML-Dokument geliefert."},
        {"not xml", "?fault=notxml", "0: Der Roster-Dienst hat kein XML-Dokument geliefert."},
    };
    // A first successful download leaves a local copy whose bytes each transfer failure must keep.
    setGuild(QStringLiteral("Aldmoor"), 1001);
    ASSERT_FALSE(m_requests.GetRosterText(GuildRoster).isEmpty());
    const QByteArray earlier = read(localCopy(GuildRoster));

    for (const Case& c : cases) {
        m_dialogs.texts.clear();
        setGuild(QStringLiteral("Aldmoor"), 1001, QString::fromLatin1(c.query));
        // Each failure gives the empty text, a failed download, no dialog box, and a failure text
        // headed "Fehler beim Downloaden!" followed by an empty line.
        const RosterDocument document = m_requests.GetRosterDocument(GuildRoster);
        EXPECT_EQ(document.text, QString()) << c.label;
        EXPECT_TRUE(document.download.failed()) << c.label;
        EXPECT_TRUE(m_dialogs.texts.isEmpty()) << c.label;
        const QString failure = document.failure();
        EXPECT_TRUE(failure.startsWith(QStringLiteral("Fehler beim Downloaden!\r\n\r\n")));
        if (c.message) {
            EXPECT_TRUE(failure.endsWith(QString::fromUtf8(c.message))) << qPrintable(failure);
        }
        EXPECT_EQ(m_mainWindow.waits.back(), 0.0) << c.label;
        // Empty and non-XML bodies did arrive whole; only transfer failures keep the old copy.
        if (QByteArray(c.query).contains("empty") || QByteArray(c.query).contains("notxml"))
            continue;
        EXPECT_EQ(read(localCopy(GuildRoster)), earlier) << c.label;
    }
}

TEST_F(RosterRequestsTest, RefusedConnectionAndMissingService) {
    // A port with nothing listening gives the refused-connection message as the whole text after
    // the heading.
    m_state.setHeraldURL(QStringLiteral("http://127.0.0.1:%1").arg(closedPort()));
    RosterDocument document = m_requests.GetRosterDocument(ServerList);
    EXPECT_EQ(document.text, QString());
    EXPECT_EQ(document.failure(),
              QStringLiteral(
                  "Fehler beim Downloaden!\r\n\r\n0: Der Server hat die Verbindung abgelehnt."));

    // With no herald address the failure names the missing address, the overlay is reset and no
    // local copy is written.
    m_state.setHeraldURL(QString());
    document = m_requests.GetRosterDocument(ServerList);
    EXPECT_EQ(document.text, QString());
    EXPECT_TRUE(document.failure().contains(QStringLiteral("keine Adresse des Roster-Dienstes")));
    EXPECT_EQ(m_mainWindow.waits.back(), 0.0);
    EXPECT_FALSE(QFile::exists(localCopy(ServerList)));
    EXPECT_TRUE(m_dialogs.texts.isEmpty());
}

TEST_F(RosterRequestsTest, NothingToFetchWithoutAChoice) {
    // No request and nothing to tell.
    m_choice.realm.clear();
    const RosterDocument document = m_requests.GetRosterDocument(GuildList);
    EXPECT_EQ(document.text, QString());
    EXPECT_EQ(document.download.status, DownloadStatus::None);
    EXPECT_EQ(document.failure(), QString());
    EXPECT_TRUE(m_dialogs.texts.isEmpty());
}

} // namespace
