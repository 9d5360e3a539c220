// SPDX-License-Identifier: GPL-3.0-or-later
// Run snapshots, the guild's trend, the officer's lists and the watch list,
// driven by runs over simulated days against a roster that changes between
// them (numbered versions served by kelvorn-sample-herald).
#include "core/guildtrend.h"
#include "core/history.h"
#include "core/officerlists.h"
#include "core/guildstore.h"
#include "core/history.h"
#include "core/settings.h"
#include "runfixture.h"
#include "session/importrun.h"
#include "session/macrorun.h"
#include "session/officerreports.h"
#include "session/updaterun.h"
#include "support/dialogreporting.h"

#include <QDir>
#include <QFile>

using namespace kelvorn;
using namespace kelvorn::session;
using namespace kelvorn::session::test;

namespace {

// One character of a roster built by rosterXml; the fields fill its name and laston attributes and
// its guildrank, level and totalrp elements.
struct RosterChar {
    const char* name;
    const char* lastOn;
    int level, rank;
    qint64 realmPoints;
};

// Builds a roster document for guild id number with a fixed guild header and one character element
// per entry, with class Bard and race Celt for all. The attribute names are mixed in case, such as
// REALM and GuildRP.
QByteArray rosterXml(int number, std::initializer_list<RosterChar> characters) {
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<guild name=\"Die Chronisten\" "
                     "id=\"" + QByteArray::number(number) +
                     "\" timestamp=\"2026-11-01 06:00:00\" REALM=\"Albion\" GuildRP=\"1\" "
                     "activeMembers=\"1\" activechars=\"1\">\n";
    for (const RosterChar& c : characters)
        xml += "  <character name=\"" + QByteArray(c.name) + "\" laston=\"" + c.lastOn +
               "\">\n    <class>Bard</class>\n    <guildrank>" + QByteArray::number(c.rank) +
               "</guildrank>\n    <race>Celt</race>\n    <level>" + QByteArray::number(c.level) +
               "</level>\n    <totalrp>" + QByteArray::number(c.realmPoints) +
               "</totalrp>\n  </character>\n";
    return xml + "</guild>\n";
}

// Parses an ISO moment such as 2026-11-01T08:00:00; a string Qt cannot read gives an invalid
// QDateTime.
QDateTime at(const char* moment) {
    return QDateTime::fromString(QString::fromLatin1(moment), Qt::ISODate);
}

// A guild whose roster versions the test writes into a data folder of its own.
class DashboardRun : public ::testing::Test {
protected:
    // One data folder serves the whole suite, and each test writes files under its own guild
    // number (7001, 7002, 7003), so their versions never clash. The guild folder is made first so
    // writeFile can open files inside it.
    static void SetUpTestSuite() {
        s_data = new QTemporaryDir;
        QDir(s_data->path()).mkpath("servers/Aldmoor/guilds");
        s_herald = new roster::test::SampleHerald(s_data->path());
    }
    static void TearDownTestSuite() {
        delete s_herald;
        delete s_data;
    }

    QTemporaryDir home;
    ScriptedDialogs dialogs;
    std::unique_ptr<GuildSession> session;

    // The dialogs are installed before the session is made, and TearDown destroys the session
    // before clearing them, so during the session's whole life its reports reach the scripted
    // dialogs.
    void SetUp() override {
        core::setUserDialogs(&dialogs);
        session = std::make_unique<GuildSession>(home.path());
        kelvorn::testing::ReportThroughDialogs(*session);
        session->state().setHeraldURL(s_herald->baseURL());
        session->state().setGuildName("Die Chronisten");
    }
    void TearDown() override {
        session.reset();
        core::setUserDialogs(nullptr);
    }

    // The path of a guild file from its number and suffix, such as 7001.v1.xml for a roster
    // version or 7001.version for the version chosen for a day.
    static QString guildFile(int number, const QString& suffix) {
        return s_data->filePath(QString("servers/Aldmoor/guilds/%1%2").arg(number).arg(suffix));
    }
    // ASSERT_TRUE only leaves this helper, so a file that cannot be opened fails the test while
    // the caller goes on.
    static void writeFile(const QString& path, const QByteArray& bytes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // The roster address of that guild; `version` > 0 asks for it by query.
    void useRoster(int number, int version = 0) {
        QString url = s_herald->baseURL() + QString("/herald/servers/Aldmoor/guilds/%1.xml").arg(number);
        if (version > 0)
            url += QString("?version=%1").arg(version);
        session->state().setGuildURL(url);
    }
    // The day's roster through the version file, and the run's moment.
    void day(int number, int version, const char* moment) {
        // The run moment is set so the snapshots of this day's runs carry it; the trend and the
        // expected snapshot strings depend on it.
        writeFile(guildFile(number, ".version"), QByteArray::number(version));
        session->setRunMoment(at(moment));
    }
    core::SqlConnection& db() { return *session->connection(); }
    core::GuildStore& store() { return *session->store(); }

    static QTemporaryDir* s_data;
    static roster::test::SampleHerald* s_herald;
};

QTemporaryDir* DashboardRun::s_data = nullptr;
roster::test::SampleHerald* DashboardRun::s_herald = nullptr;

// Shows an invalid QVariant, a NULL column, as ~ so that a missing count is told apart from 0.
QString value(const QVariant& v) {
    return v.isValid() ? v.toString() : QStringLiteral("~");
}

// Characters | active characters | active players | joined | left | level-ups | realm points
QString snapshotText(const core::RunSnapshot& s) {
    return QStringList{value(s.characters), value(s.activeChars), value(s.activePlayers),
                       value(s.joined),     value(s.left),        value(s.levelUps),
                       value(s.realmPoints)}
        .join('|');
}

TEST_F(DashboardRun, RunsOverSimulatedDaysRecordSnapshotsTrendAndWatchHits) {
    constexpr int kGuild = 7001;
    writeFile(guildFile(kGuild, ".v1.xml"),
              rosterXml(kGuild, {{"Arn", "Recently", 40, 3, 1000},
                                 {"Bea", "Recently", 30, 5, 100},
                                 {"Cid", "Inactive", 50, 5, 0},
                                 {"Dora", "2_Weeks", 20, 6, 10}}));
    // Bea has left, Dora turned inactive, Emil is new, Arn gained a level.
    writeFile(guildFile(kGuild, ".v2.xml"),
              rosterXml(kGuild, {{"Arn", "Recently", 41, 3, 1500},
                                 {"Cid", "Inactive", 50, 5, 0},
                                 {"Dora", "Inactive", 20, 6, 10},
                                 {"Emil", "Recently", 10, 9, 0}}));
    // Bea is back.
    writeFile(guildFile(kGuild, ".v3.xml"),
              rosterXml(kGuild, {{"Arn", "Recently", 41, 3, 1500},
                                 {"Bea", "Recently", 31, 5, 150},
                                 {"Cid", "Inactive", 50, 5, 0},
                                 {"Dora", "Inactive", 20, 6, 10},
                                 {"Emil", "Recently", 10, 9, 0}}));
    // The plain address is used, so which version is served follows the version file that each day
    // writes.
    useRoster(kGuild);
    session->state().setSilentMode(true);

    day(kGuild, 1, "2026-11-01T08:00:00");
    ASSERT_FALSE(RunImport(*session, true).failed);
    // Bea becomes Arn's alt only after the first run, so that snapshot counts her as a player of
    // her own and the later ones fold her into Arn.
    ASSERT_TRUE(db().execute("UPDATE tblMembers SET MainChar='Arn' WHERE [Name]='Bea'"));

    day(kGuild, 2, "2026-11-02T08:00:00");
    const ImportReport second = RunImport(*session, true);
    ASSERT_FALSE(second.failed);
    // The one removed is Bea, who is missing from version 2.
    EXPECT_EQ(second.update.removed, 1);
    // A second run later the same day. Its snapshot has nothing new, and the trend takes this run
    // for the day.
    session->setRunMoment(at("2026-11-02T20:00:00"));
    ASSERT_FALSE(RunUpdate(*session).failed);

    // A main character is marked while still in the guild: no warning for
    // him, but his alt that comes back is named.
    ASSERT_TRUE(store().markPlayer("arn", "Gildenbank geleert", "2026-11-02T21:00:00"));
    day(kGuild, 3, "2026-11-03T07:30:00");
    const ImportReport third = RunImport(*session, true);
    ASSERT_FALSE(third.failed);
    // The hit carries the player as marked, lower-case arn, and the warning quotes the reason
    // stored with the mark.
    ASSERT_EQ(third.watchHits.size(), 1);
    EXPECT_EQ(third.watchHits[0].character, "Bea");
    EXPECT_EQ(third.watchHits[0].player, "arn");
    EXPECT_EQ(third.warnings, QStringList{"Achtung: Bea (Twink von arn) ist wieder in der Gilde "
                                          "(gesperrt: Gildenbank geleert)"});

    const QList<core::RunSnapshot> runs = store().runSnapshots();
    QStringList snapshots;
    for (const core::RunSnapshot& run : runs)
        snapshots << run.moment + " " + snapshotText(run);
    // Day 2, traced: Arn, Cid, Dora and Emil make 4 characters, and only Arn and Emil are active,
    // since Dora turned Inactive. Emil joined, Bea left, and Arn rose from level 40 to 41 and from
    // 1000 to 1500 realm points. On day 3 Bea's return makes 5 characters and 3 active ones, but
    // as Arn's alt she adds no player.
    EXPECT_EQ(snapshots, (QStringList{
                             // Before Bea became Arn's alt: four players.
                             "2026-11-01T08:00:00 4|3|3|4|0|0|0",
                             "2026-11-02T08:00:00 4|2|2|1|1|1|500",
                             "2026-11-02T20:00:00 4|2|2|0|0|0|0",
                             // Bea restored under Arn: still two active players;
                             // she gained a level and 50 realm points while away.
                             "2026-11-03T07:30:00 5|3|2|1|0|1|50",
                         }));

    // One point per day, the day's last run; joined and left summed.
    const auto trend = core::GuildTrend(runs, core::TrendRange::All, QDate(2026, 11, 3));
    QStringList points;
    for (const core::TrendDay& d : trend)
        points << d.day.toString(Qt::ISODate) + " " + value(d.activePlayers) + "|" +
                      value(d.activeChars) + "|" + value(d.joined) + "|" + value(d.left);
    // 2 November shows the 20:00 run's actives, 2|2, and the joined and left counts of both runs,
    // 1 and 1.
    EXPECT_EQ(points, (QStringList{"2026-11-01 3|3|4|0", "2026-11-02 2|2|1|1",
                                   "2026-11-03 2|3|1|0"}));
    // Days30 covers the given date and the 29 days before it: from 30 November it reaches back to
    // 1 November, but from 1 December only to 2 November.
    EXPECT_EQ(core::GuildTrend(runs, core::TrendRange::Days30, QDate(2026, 11, 30)).size(), 3);
    EXPECT_EQ(core::GuildTrend(runs, core::TrendRange::Days30, QDate(2026, 12, 1)).size(), 2);
    // A year counted back from 3 November 2027 holds none of these runs.
    EXPECT_TRUE(core::GuildTrend(runs, core::TrendRange::Year, QDate(2027, 11, 3)).isEmpty());
}

TEST_F(DashboardRun, VersionByQueryAndMissingVersions) {
    constexpr int kGuild = 7002;
    writeFile(guildFile(kGuild, ".v1.xml"), rosterXml(kGuild, {{"Arn", "Recently", 40, 3, 1}}));
    writeFile(guildFile(kGuild, ".v2.xml"),
              rosterXml(kGuild, {{"Arn", "Recently", 40, 3, 1}, {"Bea", "Recently", 1, 9, 0}}));
    // Version 1 by query holds Arn only. Version 2 adds Bea, and because Arn is already stored,
    // only Bea counts as imported.
    useRoster(kGuild, 1);
    EXPECT_EQ(RunImport(*session, true).imported, QStringList{"Arn"});
    useRoster(kGuild, 2);
    EXPECT_EQ(RunImport(*session, true).imported, QStringList{"Bea"});
    // A version that is not there fails like any missing document.
    useRoster(kGuild, 9);
    session->state().setSilentMode(true);
    EXPECT_TRUE(RunImport(*session, true).failed);
}

TEST_F(DashboardRun, SnapshotsCanBeSwitchedOff) {
    constexpr int kGuild = 7003;
    writeFile(guildFile(kGuild, ".v1.xml"), rosterXml(kGuild, {{"Arn", "Recently", 40, 3, 1}}));
    useRoster(kGuild, 1);
    // With snapshots off the run still leaves one snapshot, but every count in it stays NULL.
    session->setRecordsSnapshots(false);
    ASSERT_FALSE(RunImport(*session, true).failed);
    const auto runs = store().runSnapshots();
    ASSERT_EQ(runs.size(), 1);
    EXPECT_EQ(snapshotText(runs[0]), "~|~|~|~|~|~|~");
}

TEST_F(DashboardRun, AnOlderDatabaseGainsTheColumnsAndTheCountsItsHistoryHolds) {
    const QString path = core::guildDatabasePath(session->state());
    // The folder of the database is made first so that the old connection can create the file
    // there.
    QDir().mkpath(QFileInfo(path).absolutePath());
    {
        // The tables as the version before the snapshots wrote them.
        core::SqlConnection old;
        // The old connection lives in its own block, so it is closed before store() opens and
        // upgrades the same file.
        ASSERT_TRUE(old.open(path, true));
        ASSERT_TRUE(old.execute("CREATE TABLE tblMembers ([Name] text(50), LastName text(50), "
                                "Race text(50), [Class] text(50), [Level] long, Rank long, "
                                "RP long, MainChar text(50), LastOn text(50))"));
        ASSERT_TRUE(old.execute("CREATE TABLE tblRanks ([ID] long, [Name] text(50))"));
        ASSERT_TRUE(core::EnsureHistoryTables(old));
        // Only rows with a run number count toward a snapshot: Dora's deletion has none and
        // appears in no count.
        for (const char* sql :
             {"INSERT INTO tblRuns (Moment) VALUES ('2026-10-01T06:00:00')",
              "INSERT INTO tblRuns (Moment) VALUES ('2026-10-02T06:00:00')",
              "INSERT INTO tblHistory ([Name], Moment, Kind, NewValue, Run) VALUES "
              "('Arn', '2026-10-01T06:00:00', 'joined', 'import', 1), "
              "('Bea', '2026-10-01T06:00:00', 'joined', 'import', 1), "
              "('Cid', '2026-10-01T06:00:00', 'restored', 'import', 1), "
              "('Arn', '2026-10-02T06:00:00', 'left', NULL, 2), "
              "('Dora', '2026-10-03T06:00:00', 'deleted', NULL, NULL)",
              "INSERT INTO tblHistory ([Name], Moment, Kind, OldValue, NewValue, Run) VALUES "
              "('Bea', '2026-10-02T06:00:00', 'level', '1', '3', 2), "
              "('Bea', '2026-10-02T06:00:00', 'rp', '100', '350', 2), "
              "('Cid', '2026-10-02T06:00:00', 'level', '9', '8', 2)"})
            ASSERT_TRUE(old.execute(sql)) << sql;
    }
    const auto runs = store().runSnapshots();
    ASSERT_EQ(runs.size(), 2);
    // Run 1, traced: Arn and Bea joined and Cid was restored, 3 joined in all. In run 2 Arn left,
    // the level rows give 2 level-ups, and Bea's 100 to 350 gives 250 realm points. The character
    // counts stay NULL, as the history holds none.
    EXPECT_EQ(snapshotText(runs[0]), "~|~|~|3|0|0|0");
    EXPECT_EQ(snapshotText(runs[1]), "~|~|~|0|1|2|250");
    // The standard tool reads the table as it stands.
    core::SqlQuery columns(db(), "PRAGMA table_info(tblRuns)");
    QStringList names;
    while (columns.next())
        names << columns.value(1).toString();
    EXPECT_EQ(names, (QStringList{"ID", "Moment", "Characters", "ActiveChars", "ActivePlayers",
                                  "Joined", "LeftGuild", "LevelUps", "RPGained"}));
    // A gap in the trend: the counts of characters are unknown.
    const auto trend = core::GuildTrend(runs, core::TrendRange::All, QDate(2026, 10, 2));
    ASSERT_EQ(trend.size(), 2);
    EXPECT_FALSE(trend[0].activePlayers.isValid());
    // The second day's left count, Arn, comes through from the upgraded history.
    EXPECT_EQ(trend[1].left.toInt(), 1);
}

// The lists from a member table and a history written by hand, on 1 October.
class OfficerLists : public DashboardRun {
protected:
    // MainChar holds a blank or an empty string for every main and Arn for his alt Bea. Only rank
    // 5 gets a title, so other ranks show as numbers. Every history row falls in 2026, after the
    // one run of 1 January.
    void SetUp() override {
        DashboardRun::SetUp();
        for (const char* sql : {
                 "INSERT INTO tblMembers ([Name], MainChar, Rank, [Level], LastOn) VALUES "
                 "('Arn', ' ', 3, 41, 'kürzlich'), ('Bea', 'Arn', 5, 30, 'inaktiv'), "
                 "('Cid', ' ', 5, 50, 'inaktiv'), ('Dora', '', 6, 20, '2 Wochen'), "
                 "('Emil', ' ', 9, 10, 'kürzlich'), ('Fritz\tFrech', ' ', 5, 1, 'inaktiv')",
                 "UPDATE tblRanks SET [Name]='Rekrut' WHERE ID=5",
                 "INSERT INTO tblRuns (Moment) VALUES ('2026-01-01T06:00:00')",
                 "INSERT INTO tblHistory ([Name], Moment, Kind, OldValue, NewValue, Run) VALUES "
                 "('Arn', '2026-05-01T06:00:00', 'rank', '2', '3', 1), "
                 "('Arn', '2026-06-01T06:00:00', 'level', '40', '41', 1), "
                 "('Arn', '2026-06-01T06:00:00', 'rp', '1000', '1800', 1), "
                 "('Arn', '2026-04-01T06:00:00', 'level', '39', '40', 1), "
                 "('Bea', '2026-09-20T06:00:00', 'rp', '100', '200', 1), "
                 "('Dora', '2026-05-01T06:00:00', 'rp', '1', '10', 1), "
                 "('Emil', '2026-09-25T06:00:00', 'joined', NULL, 'import', 1), "
                 "('Fritz\tFrech', '2026-09-26T06:00:00', 'joined', NULL, 'import', 1)",
             })
            ASSERT_TRUE(db().execute(QString::fromUtf8(sql))) << sql;
    }
    // The fixed moment all lists are judged against, 1 October 2026 at 06:00.
    const QDateTime now = at("2026-10-01T06:00:00");
};

TEST_F(OfficerLists, CleanupListsInactiveAndIdlePlayersLongestIdleFirst) {
    // Eight weeks back is 6 August: Dora's last change is older, Cid has none,
    // Fritz is inactive though new; Arn's alt Bea gained realm points.
    QStringList listed;
    // Each entry joins main, alts, rank title, last change and last login. Cid, with no change at
    // all, comes first, then Dora from May and Fritz from September.
    for (const core::IdlePlayer& p : core::CleanupList(store(), 8, now))
        listed << QStringList{p.mainChar, p.alts.join(','), p.rankTitle, p.lastChange,
                              p.lastLogin}
                      .join('|');
    EXPECT_EQ(listed, (QStringList{"Cid||Rekrut||inaktiv",
                                   "Dora||6|2026-05-01T06:00:00|2 Wochen",
                                   "Fritz\tFrech||Rekrut|2026-09-26T06:00:00|inaktiv"}));
    // A history shorter than the weeks judges only the last login.
    QStringList inactiveOnly;
    // 52 weeks reach back before the first run of 1 January, so only inactive logins count: Cid
    // and Fritz are listed, while Dora's 2 Wochen is not.
    for (const core::IdlePlayer& p : core::CleanupList(store(), 52, now))
        inactiveOnly << p.mainChar;
    EXPECT_EQ(inactiveOnly, (QStringList{"Cid", "Fritz\tFrech"}));

    // The report turns Fritz's tab into a blank so the tab-separated columns hold. It writes
    // unbekannt for no change and shows moments as dd.MM.yyyy HH:mm.
    EXPECT_EQ(OfficerReportText(OfficerReport::Inactive, session->state(), store(), now),
              QString::fromUtf8("Hauptchar\tTwinks\tRang\tLetzte Änderung\tZuletzt eingeloggt\n"
                                "Cid\t\tRekrut\tunbekannt\tinaktiv\n"
                                "Dora\t\t6\t01.05.2026 06:00\t2 Wochen\n"
                                "Fritz Frech\t\tRekrut\t26.09.2026 06:00\tinaktiv\n"));
}

TEST_F(OfficerLists, PromotionsWaitFromTheLastRankChangeWithTheGainsSince) {
    // With no rank given a number of days, there is no candidate.
    EXPECT_TRUE(core::PromotionList(store(), {}, now).isEmpty());
    QStringList listed;
    // Rank 3 after 100 days, rank 9 after 5; Cid (rank 5) has no history and
    // waits since the first run, 273 days.
    for (const core::PromotionCandidate& c :
         core::PromotionList(store(), {{3, 100}, {9, 5}, {5, 300}}, now))
        listed << QStringList{c.name, c.rankTitle, c.since, QString::number(c.days),
                              QString::number(c.levelsGained),
                              QString::number(c.realmPointsGained)}
                      .join('|');
    // Arn, traced: rank 3 since 1 May is 153 days to 1 October, at least the 100 required. Since
    // then he gained one level (40 to 41) and 800 points (1000 to 1800), while the April level-up
    // before the rank change is left out. Emil has 6 days since joining at rank 9. Cid has 273
    // days from 1 January to 1 October, short of 300.
    EXPECT_EQ(listed, (QStringList{"Arn|3|2026-05-01T06:00:00|153|1|800",
                                   "Emil|9|2026-09-25T06:00:00|6|0|0"}));
    // With 273 days rank 5 is due, and Cid is listed first.
    EXPECT_EQ(core::PromotionList(store(), {{5, 273}}, now).first().name, "Cid");

    // Without days set the list says how to set them.
    const QString hint = OfficerReportText(OfficerReport::Promotions, session->state(), store(), now);
    EXPECT_TRUE(hint.contains("[Befoerderung]")) << hint.toStdString();
    // With rank 3 set to 100 days in the Befoerderung section, the report lists Arn alone, as rank
    // 9 has no days there.
    ASSERT_TRUE(core::SetIniValue(session->state(), "Befoerderung", "3", "100", {}));
    EXPECT_EQ(OfficerReportText(OfficerReport::Promotions, session->state(), store(), now),
              QString::fromUtf8("Name\tRang\tRang seit\tTage\tLevel gewonnen\tReichspunkte "
                                "gewonnen\nArn\t3\t01.05.2026 06:00\t153\t1\t800\n"));
}

TEST_F(OfficerLists, WatchListMarksUnmarksAndLists) {
    ASSERT_TRUE(store().markPlayer("Cid", "<b>Betrug</b>", "2026-09-01T10:00:00"));
    ASSERT_TRUE(store().markPlayer("Ärger", "", "2026-09-02T10:00:00"));
    // Marking again (any letter case) changes the reason only.
    ASSERT_TRUE(store().markPlayer("cid", "Betrug", "2026-09-03T10:00:00"));
    // A blank name is refused.
    EXPECT_FALSE(store().markPlayer(" ", "x", "2026-09-03T10:00:00"));
    EXPECT_EQ(store().watchMark("CID").reason, "Betrug");
    EXPECT_EQ(OfficerReportText(OfficerReport::Watch, session->state(), store(), now),
              QString::fromUtf8("Name\tGrund\tGesperrt seit\n"
                                "Ärger\t\t02.09.2026 10:00\n"
                                "Cid\tBetrug\t01.09.2026 10:00\n"));
    // Unmarking matches ärger to Ärger, folding case outside ASCII too.
    ASSERT_TRUE(store().unmarkPlayer("ärger"));
    EXPECT_EQ(store().watchList().size(), 1);
    // A name with no mark gives a mark whose name is empty.
    EXPECT_TRUE(store().watchMark("Ärger").name.isEmpty());
}

} // namespace
