// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/inifile.h"
#include "core/settings.h"
#include "heraldfixture.h"
#include "session/guildchoice.h"
#include "session/guildsession.h"
#include "support/dialogreporting.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kelvorn;
using namespace kelvorn::session;
using kelvorn::roster::test::RecordingDialogs;
using kelvorn::roster::test::SampleHerald;

namespace {

// Each test gets a fresh temporary home and session, while the sample herald is shared by the
// whole suite; all guild URLs checked below are built from its base URL.
class GuildChoiceTest : public ::testing::Test {
protected:
    // One herald serves every test of the suite. It is made before the first test and dropped
    // after the last.
    static void SetUpTestSuite() { s_herald = std::make_unique<SampleHerald>(); }
    static void TearDownTestSuite() { s_herald.reset(); }

    // The order matters: the session is created on the empty home first, reporting is then routed
    // through the dialogs so the checks on dialogs.texts cover what the session would show, and
    // the herald URL is set last so every guild URL is built from it.
    void SetUp() override {
        session = std::make_unique<GuildSession>(home.path());
        kelvorn::testing::ReportThroughDialogs(*session);
        session->state().setHeraldURL(s_herald->baseURL());
    }

    // Answers "<missing>" for an absent key, so a missing value fails the comparison visibly
    // instead of matching an expected empty text.
    QString info(const QString& key) const {
        return core::readIniKey(core::GuildPaths(session->state()).settingsFile(),
                                "Info", key)
            .value_or("<missing>");
    }
    // True only while neither the guild folder nor the program settings file exists. The home
    // starts empty for each test, so any stored choice would create one of them.
    bool nothingWritten() const {
        return !QDir(home.path() + "/Gilden").exists() &&
               !QFile::exists(home.path() + "/kelvorn.ini");
    }

    // Members are destroyed in reverse order, so the session goes before the temporary home is
    // removed.
    static std::unique_ptr<SampleHerald> s_herald;
    QTemporaryDir home;
    RecordingDialogs dialogs;
    std::unique_ptr<GuildSession> session;
};

std::unique_ptr<SampleHerald> GuildChoiceTest::s_herald;

// Full realm names match in any letter case, and so do the three-letter short forms. Two letters,
// longer words and the empty text give an empty realm.
TEST(Realms, NamesAndShortForms) {
    const struct {
        const char* text;
        const char* realm;
    } cases[] = {{"Albion", "Albion"}, {"hibernia", "Hibernia"},
                 {"MID", "Midgard"},   {"alb", "Albion"},
                 {"Hib", "Hibernia"},  {"al", ""},
                 {"Midgardia", ""},    {"", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(RealmFromText(c.text), QString::fromUtf8(c.realm)) << c.text;
}

// "orden" equals "ORDEN" once case is ignored (distance 0), so it leads. "Orden der Eisenfaust"
// has 20 characters against 5, so it is at least 15 edits away and falls behind the limit of 3.
TEST(ClosestNames, ByEditDistanceIgnoringCase) {
    const QStringList names = {"Zwielicht", "Orden der Eisenfaust", "ORDEN", "Nordlicht",
                               "Orden der Eisenfaust"};
    EXPECT_EQ(ClosestNames(names, "orden", 3), QStringList({"ORDEN", "Nordlicht", "Zwielicht"}));
    // "Eisenfast" is one insertion away from both identical entries. The duplicates are kept as
    // two results, not merged.
    EXPECT_EQ(ClosestNames(names, "Orden der Eisenfast", 2),
              QStringList({"Orden der Eisenfaust", "Orden der Eisenfaust"}));
    EXPECT_EQ(ClosestNames({}, "x").size(), 0);
}

// Names from the roster reach the settings file and the folders as real
// text; only the path is made safe.
TEST_F(GuildChoiceTest, ChooseGuildStoresAddressNameAndSettings) {
    const struct {
        const char* name;
        const char* folder;
    } cases[] = {
        {"Klingen & Schilde", "Klingen & Schilde/Klingen_&_Schilde"},
        {"Schwert/Schild", "Schwert_Schild/Schwert_Schild"},
        {"..", "__/__"},
        {"<Die Wölfe> äß", "<Die Wölfe> äß/<Die_Wölfe>_äß"},
    };
    // All cases run on one session, so each choice replaces the previous one while its folder
    // stays behind. That is why four folders are counted afterwards.
    for (const auto& c : cases) {
        const QString name = QString::fromUtf8(c.name);
        SCOPED_TRACE(c.name);
        // The GuildChoice fields are, in order, server, realm, guild number and guild name.
        const RunReport report = ChooseGuild(*session, {"Fennwald", "Albion", 7105, name});
        EXPECT_FALSE(report.failed);
        EXPECT_EQ(session->state().guildName(), name);
        // The URL is made only from the herald base, the server and the guild number; the guild
        // name plays no part in it.
        EXPECT_EQ(session->state().guildURL(),
                  s_herald->baseURL() + "/herald/servers/Fennwald/guilds/7105.xml");
        const QString base = home.path() + "/Gilden/" + QString::fromUtf8(c.folder);
        EXPECT_TRUE(QFile::exists(base + ".ini"));
        EXPECT_TRUE(QFile::exists(base + ".sqlite"));
        EXPECT_EQ(info("Server"), "Fennwald");
        EXPECT_EQ(info("Realm"), "Albion");
        // Kept at once, before any shut-down: a crash does not lose the choice.
        const QString programFile = home.path() + "/kelvorn.ini";
        EXPECT_EQ(core::readIniKey(programFile, "Settings", "Guild").value_or(""), name);
        EXPECT_EQ(core::readIniKey(programFile, "Settings", "URL").value_or(""),
                  session->state().guildURL());
    }
    // The four names give four distinct folders, so no choice overwrote another's files.
    EXPECT_EQ(QDir(home.path() + "/Gilden").entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 4);
    EXPECT_TRUE(dialogs.texts.isEmpty());
}

// Choosing the same guild again writes the same again; the name itself did
// not change, so no change is signalled for it.
TEST_F(GuildChoiceTest, ChoosingTheSameGuildTwice) {
    // Counts how often guildNameChanged fires across both choices.
    int changes = 0;
    QObject::connect(&session->state(), &core::GuildState::guildNameChanged, [&] { ++changes; });
    const GuildChoice choice{"Eldmark Ost", "Midgard", 5201, "Bund des Nordens"};
    ChooseGuild(*session, choice);
    // Removing the settings file means the Info values read below can only come from the second
    // choice.
    QFile::remove(core::GuildPaths(session->state()).settingsFile());
    ChooseGuild(*session, choice);
    // The file is written again, but the signal fired only for the first choice, when the name
    // actually changed.
    EXPECT_EQ(changes, 1);
    // The server name goes into the URL with its space as it is.
    EXPECT_EQ(session->state().guildURL(),
              s_herald->baseURL() + "/herald/servers/Eldmark Ost/guilds/5201.xml");
    EXPECT_EQ(info("Server"), "Eldmark Ost");
    EXPECT_EQ(info("Realm"), "Midgard");
}

TEST_F(GuildChoiceTest, ByNameFindsServerRealmAndGuildIgnoringCase) {
    // The server, the realm short form and the guild name all match regardless of case. The report
    // gives back the spelling from the herald's lists, not the typed text.
    const GuildChoiceReport report =
        ChooseGuildByName(*session, "fennwald", "ALB", QString::fromUtf8("KLINGEN & schilde"));
    // ASSERT stops the test here, so the later checks never run on a failed choice. The joined
    // messages show why it failed.
    ASSERT_FALSE(report.failed) << report.messages.join("|").toStdString();
    EXPECT_EQ(report.choice.server, "Fennwald");
    EXPECT_EQ(report.choice.realm, "Albion");
    EXPECT_EQ(report.choice.guildNumber, 7105);
    EXPECT_EQ(report.choice.guildName, "Klingen & Schilde");
    EXPECT_EQ(session->state().guildName(), "Klingen & Schilde");
    EXPECT_EQ(info("Realm"), "Albion");

    const GuildChoiceReport umlauts =
        ChooseGuildByName(*session, "Fennwald", "albion", QString::fromUtf8("ÄHRENHÜTER"));
    ASSERT_FALSE(umlauts.failed) << umlauts.messages.join("|").toStdString();
    EXPECT_EQ(umlauts.choice.guildNumber, 7103);
    // A choice by name leaves silent mode off and sets no server/realm choice on the roster
    // requests.
    EXPECT_FALSE(session->state().silentMode());
    EXPECT_EQ(session->rosterRequests().serverRealmChoice(), nullptr);
    EXPECT_TRUE(dialogs.texts.isEmpty());
}

// Every failure is one German line, no message box, and nothing written.
TEST_F(GuildChoiceTest, ByNameFailures) {
    // Each case must fail with exactly one message beginning with the given text. Only the prefix
    // is compared, so any detail that follows, such as the download error text, may vary.
    const struct {
        const char* what;
        const char* server;
        const char* realm;
        const char* guild;
        bool faulty;
        const char* message;
    } cases[] = {
        {"unknown server", "Nirgendwo", "alb", "Zwielicht", false,
         "Den Server „Nirgendwo“ gibt es nicht. Server: Aldmoor, Brynholt, Carreth, Dunwald, "
         "Eldmark Ost, Fennwald, Thornwick."},
        {"unknown realm", "Fennwald", "Atlantis", "Zwielicht", false,
         "Den Realm „Atlantis“ gibt es nicht; möglich sind Albion, Hibernia und Midgard "
         "(oder alb, hib, mid)."},
        {"unknown guild", "Fennwald", "mid", "Nordlich", false,
         "Die Gilde „Nordlich“ gibt es in Midgard auf Fennwald nicht. Ähnliche Namen: "
         "Nordlicht, Sturmfels."},
        {"empty guild list", "Fennwald", "hib", "Zwielicht", false,
         "Die Gilde „Zwielicht“ gibt es in Hibernia auf Fennwald nicht; die Gildenliste ist "
         "leer."},
        {"two guilds of the name", "Fennwald", "alb", "orden der eisenfaust", false,
         "In Albion auf Fennwald gibt es 2 Gilden namens „orden der eisenfaust“ (Nummern "
         "7101, 7110); wählen Sie die Gilde im Fenster."},
        {"failed download", "Fennwald", "alb", "Zwielicht", true,
         "Die Serverliste konnte nicht geladen werden: Fehler beim Downloaden! 404: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The faulty herald URL is never reset inside the loop, so this case has to stay last in
        // the table.
        if (c.faulty)
            session->state().setHeraldURL(s_herald->faultyBaseURL("notfound"));
        const GuildChoiceReport report = ChooseGuildByName(*session, QString::fromUtf8(c.server),
                                                           c.realm, QString::fromUtf8(c.guild));
        EXPECT_TRUE(report.failed);
        ASSERT_EQ(report.messages.size(), 1);
        EXPECT_TRUE(report.messages[0].startsWith(QString::fromUtf8(c.message)))
            << report.messages[0].toStdString();
        // Every failure has to leave the state as it was: no guild name, no file or folder, no
        // dialog, and silent mode still off.
        EXPECT_TRUE(session->state().guildName().isEmpty());
        EXPECT_TRUE(nothingWritten());
        EXPECT_TRUE(dialogs.texts.isEmpty());
        EXPECT_FALSE(session->state().silentMode());
    }
}

// An unknown guild is answered with at most ten names of the list, closest first.
TEST_F(GuildChoiceTest, UnknownGuildNamesTheTenClosest) {
    // "Zwilicht" is one letter short of "Zwielicht", so that name must come first. Getting ten
    // names back means the Albion list on Fennwald holds at least ten guilds.
    const GuildChoiceReport report = ChooseGuildByName(*session, "Fennwald", "alb", "Zwilicht");
    ASSERT_EQ(report.messages.size(), 1);
    // Takes the text after the label, drops the closing period with chopped(1) and splits the rest
    // at ", ".
    const QString names = report.messages[0].section(QString::fromUtf8("Ähnliche Namen: "), 1);
    const QStringList list = names.chopped(1).split(", ");
    EXPECT_EQ(list.size(), 10);
    EXPECT_EQ(list.first(), "Zwielicht");
}

} // namespace
