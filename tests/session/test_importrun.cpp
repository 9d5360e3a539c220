// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/guilddatabase.h"
#include "core/inifile.h"
#include "core/settings.h"
#include "runfixture.h"
#include "session/importrun.h"
#include "support/dialogreporting.h"

#include <QFile>
#include <QDir>
#include <QProcess>

using namespace kelvorn;
using namespace kelvorn::session;
using namespace kelvorn::session::test;

namespace {

using ImportRun = RunFixture;

// false imports only active characters and true adds the inactive ones. The imported names include
// the last name, and the rows come out in the same order.
TEST_F(ImportRun, ActiveCharactersOnceThenTheInactiveOnes) {
    chooseGuild(1003);
    const ImportReport first = RunImport(*session, false);
    EXPECT_FALSE(first.failed);
    // Birte, Carla and Detlef are inactive in any letter case; Greta has no
    // last login; of the two Finns only the first is taken.
    EXPECT_EQ(first.imported, (QStringList{"Arvid", "Finn Eichel", "Greta", "Ilse Winter",
                                           "Tom&Jerry", "<i>Kursiv", "O'Brien Mac&Co"}));
    // The import is followed by an update of the seven new rows.
    EXPECT_EQ(first.update.updated, 7);
    const QStringList afterFirst = rows();
    ASSERT_EQ(afterFirst.size(), 7);
    EXPECT_EQ(afterFirst[0], QString::fromUtf8("Arvid| | |50|0|100|Paladin|Briton|kürzlich"));
    EXPECT_EQ(afterFirst[1], "Finn|Eichel| |46|4|500|Paladin|Briton|3 Tage");
    // Greta has no last login, so her LastOn is stored as "~".
    EXPECT_EQ(afterFirst[2], "Greta| | |44|6|700|Zauberer|Inconnu|~");
    EXPECT_EQ(afterFirst[3], "Ilse|Winter| |43|7|800|Druide|Celt|2 Wochen");
    EXPECT_EQ(afterFirst[4], QString::fromUtf8("Tom&Jerry| | |30|2|300|Zauberer|Briton|kürzlich"));
    EXPECT_EQ(afterFirst[6],
              QString::fromUtf8("O'Brien|Mac&Co| |32|4|320|Söldnerin|Saracen|7 Tage"));
    const QString settings = core::GuildPaths(session->state()).settingsFile();
    // The alliance name from the roster goes into the guild settings with its "&" intact.
    EXPECT_EQ(core::readIniKey(settings, "Info", "Alliance").value_or(""), "Bund & Bande");

    const ImportReport again = RunImport(*session, false);
    EXPECT_TRUE(again.imported.isEmpty());
    EXPECT_EQ(again.update.updated, 0); // no update run without new characters
    EXPECT_EQ(rows(), afterFirst);

    const ImportReport all = RunImport(*session, true);
    EXPECT_EQ(all.imported, (QStringList{"Birte Sommer", "Carla", "Detlef"}));
    EXPECT_EQ(rows().size(), 10);
    EXPECT_TRUE(dialogs.texts.isEmpty());
}

// The upper-case name stays as stored and is not imported again, yet the update brings the row to
// the roster's values, for example rank 5 becoming 0.
TEST_F(ImportRun, StoredNameInAnyLetterCaseIsSkipped) {
    chooseGuild(1003);
    ASSERT_TRUE(db().execute("INSERT INTO tblMembers ([Name], Rank, MainChar) VALUES (?, 5, ' ')",
                             {"ARVID"}));
    const ImportReport report = RunImport(*session, false);
    EXPECT_FALSE(report.imported.contains("Arvid"));
    EXPECT_EQ(rows().first(), QString::fromUtf8("ARVID| | |50|0|100|Paladin|Briton|kürzlich"));
}

TEST_F(ImportRun, FailedDownloadImportsNothingWithOneMessageNoneWhileSilent) {
    for (const bool silent : {false, true}) {
        // The guild is chosen again on each pass, with the herald answering with a server error.
        chooseGuild(1003, QStringLiteral("servererror"));
        dialogs.texts.clear();
        session->state().setSilentMode(silent);
        const ImportReport report = RunImport(*session, true);
        EXPECT_TRUE(report.failed);
        EXPECT_TRUE(report.imported.isEmpty());
        EXPECT_TRUE(rows().isEmpty());
        ASSERT_EQ(report.messages.size(), 1);
        // The single message is also shown as a dialog, but only when not silent.
        EXPECT_EQ(dialogs.texts, silent ? QStringList() : report.messages);
        // After a failed download the guild settings get no realm.
        EXPECT_FALSE(core::readIniKey(core::GuildPaths(session->state()).settingsFile(),
                                      "Info", "Realm")
                         .has_value());
    }
}

// A roster without a single character, while the guild has some, is broken:
// nothing changes and the run fails with one German line, as the update
// run's guard says it.
TEST_F(ImportRun, RosterWithoutCharactersChangesNothingAndFails) {
    chooseGuild(1002);
    store({{"Bobby", "", " ", 40, 1, 1000, "Paladin", "Briton", "kürzlich"}});
    const QStringList before = rows();
    const QString settings = core::GuildPaths(session->state()).settingsFile();
    for (const bool silent : {true, false}) {
        session->state().setSilentMode(silent);
        dialogs.texts.clear();
        // The roster is handed over as text, and its guild element holds no characters while Bobby
        // is stored.
        const ImportReport report = ImportFromRoster(
            *session,
            QString::fromUtf8("<?xml version=\"1.0\"?><guild name=\"Wächter von Thal\" "
                              "realm=\"Albion\"></guild>"),
            true);
        EXPECT_TRUE(report.failed);
        ASSERT_EQ(report.messages.size(), 1);
        EXPECT_EQ(report.messages[0],
                  QString::fromUtf8("Die XML Liste der Gilde Wächter von Thal führt den "
                                    "einzigen gespeicherten Char nicht auf; sie ist wohl "
                                    "unvollständig, darum wurde niemand von der Liste "
                                    "gestrichen (1 Char nicht gefunden)."));
        EXPECT_EQ(dialogs.texts, silent ? QStringList() : report.messages);
        EXPECT_EQ(rows(), before);
        // No run is recorded, and the roster's realm is not written to the settings.
        core::SqlQuery runs(db(), "SELECT COUNT(*) FROM tblRuns");
        ASSERT_TRUE(runs.next());
        EXPECT_EQ(runs.value(0).toInt(), 0);
        EXPECT_FALSE(core::readIniKey(settings, "Info", "Realm").has_value());
    }
    session->state().setSilentMode(false);
}

// A guild settings file that cannot be written (a folder stands in its
// place) stops the run before the database changes: one German line names
// the file, and no run is recorded.
TEST_F(ImportRun, GuildSettingsFileThatCannotBeWrittenIsNamedAndChangesNothing) {
    chooseGuild(1003);
    session->state().setSilentMode(true);
    const QString settings = core::GuildPaths(session->state()).settingsFile();
    // Creating a folder at the settings file's path makes every write to that file fail.
    ASSERT_TRUE(QDir().mkpath(settings));
    const ImportReport report = RunImport(*session, true);
    EXPECT_TRUE(report.failed);
    EXPECT_EQ(report.messages,
              QStringList{"Die Datei " + settings + " konnte nicht geschrieben werden."});
    EXPECT_TRUE(report.imported.isEmpty());
    EXPECT_TRUE(rows().isEmpty());
    core::SqlQuery runs(db(), "SELECT COUNT(*) FROM tblRuns");
    ASSERT_TRUE(runs.next());
    EXPECT_EQ(runs.value(0).toInt(), 0);
    session->state().setSilentMode(false);
}

// The import and its update run are one change: a process killed as any of
// its statements starts leaves the database as it was before the run, never
// with characters taken over but not brought up to date.
TEST_F(ImportRun, KilledAtAnyStatementLeavesTheDatabaseAsBeforeOrAfter) {
    chooseGuild(1002);
    store({{"Bobby", "", " ", 1, 0, 0, nullptr, nullptr, nullptr},
           {"Rolf", "", " ", 1, 0, 0, nullptr, nullptr, nullptr},
           {"Zora", "", " ", 1, 0, 0, nullptr, nullptr, nullptr}});
    const QString guild = session->state().guildName();
    const QString database = core::guildDatabasePath(session->state());
    const QString saved = home.filePath("saved.sqlite");
    const auto state = [&] {
        // Each call builds a new session on the same guild, collects its rows and the counts of
        // the three tables ("?" if a count gives no row), and then drops the session.
        session = std::make_unique<GuildSession>(home.path());
    kelvorn::testing::ReportThroughDialogs(*session);
        kelvorn::testing::ReportThroughDialogs(*session);
        session->state().setGuildName(guild);
        QStringList all = rows();
        for (const char* table : {"tblHistory", "tblFormer", "tblRuns"}) {
            core::SqlQuery count(db(), QStringLiteral("SELECT COUNT(*) FROM ") +
                                           QString::fromLatin1(table));
            all << QString::fromLatin1(table) + ": " +
                       (count.next() ? count.value(0).toString() : QStringLiteral("?"));
        }
        session.reset(); // the child has the database to itself
        return all;
    };
    const QStringList before = state();
    // Every child starts from this copy of the database as it was before any run.
    ASSERT_TRUE(QFile::copy(database, saved));
    const auto runChild = [&](int killAt, QByteArray* out) {
        // The -wal and -shm files are removed too, so a journal left by the previous killed child
        // cannot alter the restored copy.
        for (const QString& path : {database, database + "-wal", database + "-shm"})
            QFile::remove(path);
        EXPECT_TRUE(QFile::copy(saved, database));
        QProcess child;
        // The child gets the home, the guild, the roster file and the statement number at which to
        // die. With 0 it runs to the end.
        child.start(QStringLiteral(KELVORN_IMPORT_CHILD),
                    {home.path(), guild,
                     roster::test::samplesFolder() + "/servers/Aldmoor/guilds/1002.xml",
                     QString::number(killAt)});
        EXPECT_TRUE(child.waitForFinished(60000));
        *out = child.readAllStandardOutput();
        // Reports whether the child crashed, that is, whether it was killed.
        return child.exitStatus() == QProcess::CrashExit;
    };

    QByteArray out;
    ASSERT_FALSE(runChild(0, &out));
    // A full run prints "STATEMENTS n", and the number after that prefix is kept.
    const int statements = out.trimmed().mid(QByteArray("STATEMENTS ").size()).toInt();
    // More than 20 statements makes sure the loop below covers a real import and update.
    ASSERT_GT(statements, 20) << out.constData();
    const QStringList after = state();
    ASSERT_NE(after, before);
    ASSERT_TRUE(after.contains("tblRuns: 1"));

    // Kills the child once at each statement from 1 to n. Every kill must leave exactly the state
    // from before or from after the run.
    for (int killAt = 1; killAt <= statements; ++killAt) {
        SCOPED_TRACE(killAt);
        ASSERT_TRUE(runChild(killAt, &out)) << out.constData();
        const QStringList now = state();
        EXPECT_TRUE(now == before || now == after) << now.join('\n').toStdString();
    }
}

// A database another program holds locked is reported in German alone.
TEST_F(ImportRun, LockedDatabaseIsReportedInGerman) {
    chooseGuild(1003);
    session->state().setSilentMode(true);
    ASSERT_NE(session->connection(), nullptr);
    const int busy = core::SqlConnection::busyTimeout();
    // The busy timeout is shared by all connections, so it is lowered before the session's
    // connection is made again and restored afterwards. BEGIN IMMEDIATE on the other connection
    // holds the write lock.
    core::SqlConnection::setBusyTimeout(50);
    core::SqlConnection other;
    ASSERT_TRUE(other.open(core::guildDatabasePath(session->state()), false));
    ASSERT_TRUE(other.execute("BEGIN IMMEDIATE"));
    session.reset(); // a connection made with the short wait
    session = std::make_unique<GuildSession>(home.path());
    kelvorn::testing::ReportThroughDialogs(*session);
    chooseGuild(1003);
    session->state().setSilentMode(true);
    const ImportReport report = RunImport(*session, true);
    // The lock is released and the timeout restored before any assertion, since a failing
    // ASSERT_EQ would return and skip them.
    other.execute("ROLLBACK");
    core::SqlConnection::setBusyTimeout(busy);
    EXPECT_TRUE(report.failed);
    ASSERT_EQ(report.messages.size(), 1);
    EXPECT_TRUE(report.messages[0].endsWith(
        "Die Datenbank wird gerade von einem anderen Programm benutzt und ist gesperrt."))
        << report.messages[0].toStdString();
    // No English text from the database may show through.
    EXPECT_FALSE(report.messages[0].contains("locked"));
}

TEST_F(ImportRun, RemembersTheImportCommand) {
    // With nothing stored, the command read back is "IMPORT_ACTIVE". Storing one returns true, and
    // the stored command is read back from then on.
    EXPECT_EQ(StoredImportCommand(session->state()), "IMPORT_ACTIVE");
    ASSERT_TRUE(RememberImportCommand(session->state(), "IMPORT_ALL"));
    EXPECT_EQ(StoredImportCommand(session->state()), "IMPORT_ALL");
}

} // namespace
