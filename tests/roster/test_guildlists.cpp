// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/guildstate.h"
#include "heraldfixture.h"
#include "roster/downloader.h"
#include "roster/guildlists.h"
#include "roster/rosterrequests.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kelvorn::roster;
using namespace kelvorn::roster::test;

namespace {

// Joins each guild's number and name as "number:name", so one list comparison checks both fields
// and their order; guild 12 named Zwielicht gives "12:Zwielicht".
QStringList namesOf(const QList<GuildListEntry>& guilds) {
    QStringList names;
    for (const GuildListEntry& g : guilds)
        names << QString::number(g.number) + QLatin1Char(':') + g.name;
    return names;
}

// The cases show that element and attribute names match in any letter case, that entities are
// decoded, that empty values and a last value without its closing quote are left out, and that
// blanks inside a name stay.
TEST(ServerList, Scanning) {
    const struct {
        const char* what;
        const char* text;
        QStringList names;
    } cases[] = {
        {"plain, in document order",
         R"(<servers><server name="Zeta"/><SERVER NAME="alpha" type="x"/></servers>)",
         {"Zeta", "alpha"}},
        {"no server element", R"(<servers><realm name="Albion"/></servers>)", {}},
        {"entities decoded",
         R"(<server name="Ost &amp; West"/><server name="K&#246;ln"/>)",
         {"Ost & West", QString::fromUtf8("Köln")}},
        {"empty value left out", R"(<server name=""/><server name="Aldmoor"/>)", {"Aldmoor"}},
        {"closing quote missing", R"(<server name="Aldmoor"/><server name="Bry)", {"Aldmoor"}},
        {"blank in the name kept", R"(<server name="Eldmark Ost"/>)", {"Eldmark Ost"}},
    };
    // Streaming the case label makes a failure name the case that broke.
    for (const auto& c : cases)
        EXPECT_EQ(ServerNamesIn(QString::fromUtf8(c.text)), c.names) << c.what;
}

// A guild is kept only when its guild_id is digits alone, so "7a", "-2" and an empty id are each
// dropped, and a guild without a name must not take the next guild's name along with it.
TEST(GuildList, Scanning) {
    const struct {
        const char* what;
        const char* text;
        QStringList guilds;
    } cases[] = {
        {"number and name, in document order",
         R"(<guild guild_id="12" name="Zwielicht"/><GUILD GUILD_ID="3" NAME="Abend"/>)",
         {"12:Zwielicht", "3:Abend"}},
        {"entities decoded",
         R"(<guild guild_id="1" name="Klingen &amp; Schilde &#228;"/>)",
         {QString::fromUtf8("1:Klingen & Schilde ä")}},
        {"no whole number: skipped",
         R"(<guild guild_id="7a" name="A"/><guild guild_id="-2" name="B"/>)"
         R"(<guild guild_id="" name="C"/><guild guild_id="4" name="D"/>)",
         {"4:D"}},
        {"a guild without a name keeps the next guild whole",
         R"(<guild guild_id="1" realm="x"/><guild guild_id="2" name="Zwei"/>)",
         {"2:Zwei"}},
        {"empty name skipped",
         R"(<guild guild_id="1" name=""/><guild guild_id="2" name="B"/>)",
         {"2:B"}},
        {"two guilds of one name both stay",
         R"(<guild guild_id="5" name="Orden"/><guild guild_id="9" name="Orden"/>)",
         {"5:Orden", "9:Orden"}},
        {"no guild", R"(<guild_list server="X" realm="Albion"></guild_list>)", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(namesOf(GuildsIn(QString::fromUtf8(c.text))), c.guilds) << c.what;
}

// The sample server Fennwald: the lists as fetched, decoded and repaired.
TEST(GuildLists, FetchedFromTheSampleService) {
    // The sample service runs while the test lives, and the state is pointed at its base address
    // with a temporary folder as home.
    SampleHerald herald;
    QTemporaryDir home;
    kelvorn::core::GuildState state(home.path());
    state.setHeraldURL(herald.baseURL());
    Downloader downloader;
    RosterRequests requests(state, downloader);
    // Records every dialog text while it lives; the checks below expect it to stay empty, so
    // neither list shows a message.
    RecordingDialogs dialogs;

    const QStringList servers = GetServerList(requests);
    EXPECT_TRUE(servers.contains("Fennwald"));
    EXPECT_TRUE(servers.contains("Eldmark Ost"));

    // A fixed chooser: GetGuildList takes server and realm from it through the requests object.
    struct FennwaldAlbion final : ServerRealmChoice {
        QString serverText() const override { return QStringLiteral("Fennwald"); }
        QString realmText() const override { return QStringLiteral("Albion"); }
    } choice;
    requests.setServerRealmChoice(&choice);
    // Expected in the service's document order, not sorted: both guilds named Orden der Eisenfaust
    // stay under their own numbers, and every name arrives as decoded text.
    const QStringList guilds = namesOf(GetGuildList(requests));
    EXPECT_EQ(guilds,
              QStringList({"7107:Zwielicht", QString::fromUtf8("7103:Ährenhüter"),
                           "7105:Klingen & Schilde", "7101:Orden der Eisenfaust",
                           "7108:Schwert/Schild", "7102:O'Briens Erben",
                           "7110:Orden der Eisenfaust", QString::fromUtf8("7106:öde Wacht"),
                           QString::fromUtf8("7111:Übermut"), QString::fromUtf8("7112:Bär's Höhle"),
                           "7113:..", QString::fromUtf8("7115:<Die Wölfe> äß")}));
    EXPECT_TRUE(dialogs.texts.isEmpty());

    // Without a chooser no guild list address can be built, so GetGuildList gives an empty list
    // and still shows no dialog.
    requests.setServerRealmChoice(nullptr);
    EXPECT_TRUE(GetGuildList(requests).isEmpty()); // no server and realm: nothing fetched
    EXPECT_TRUE(dialogs.texts.isEmpty());
}

// The fault address makes the service answer not found, and GetServerList then gives an empty
// list.
TEST(GuildLists, FailedDownloadGivesAnEmptyList) {
    SampleHerald herald;
    QTemporaryDir home;
    kelvorn::core::GuildState state(home.path());
    state.setHeraldURL(herald.faultyBaseURL("notfound"));
    Downloader downloader;
    RosterRequests requests(state, downloader);
    EXPECT_TRUE(GetServerList(requests).isEmpty());
}

} // namespace
