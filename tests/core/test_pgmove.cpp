// SPDX-License-Identifier: GPL-3.0-or-later
// Moving a local guild to the server: every table copied in one transaction,
// the counts compared, only then the guild settings switched; the local file
// is never written.
#include "core/pgguildmove.h"
#include "core/pgguildschema.h"
#include "core/settings.h"

#include "guilddatabasefixture.h"
#include "support/pgtestserver.h"

#include <QCryptographicHash>
#include <QFile>

#include <gtest/gtest.h>

namespace kelvorn::core {
namespace {

using kelvorn::test::PgTestServer;

// Runs the move of a locally stored guild to a PostgreSQL test server and checks what it leaves
// behind. The fixture fills every local table, and each test then calls moveGuildToServer. The
// tests compare the server's rows, the hash of the local database file and the guild's
// Database/Connection setting. The suite makes one database on the shared test server once, and
// each test uses its own guild named after the test. Failure cases check that the settings file
// bytes, the server's guild catalogue and any leftover schemas stay unchanged.
const QString kDatabase = QStringLiteral("move_tests");

// Returns the SHA-256 of the whole file, or an empty array when it cannot be opened, so an absent
// file (such as a missing -wal file) hashes alike before and after and counts as unchanged.
QByteArray fileHash(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// state, database and db are not declared here, so they come from GuildDatabaseFixture; this class
// adds the server, the per-test guild name and the filled tables.
class PgMoveTest : public test::GuildDatabaseFixture {
protected:
    // Runs once for the suite: with no server, server stays null and databaseMade false, which
    // SetUp turns into a failed assertion for each test instead of a crash.
    static void SetUpTestSuite() {
        server = PgTestServer::instance();
        if (server)
            databaseMade = server->createDatabase(kDatabase);
    }
    void SetUp() override {
        // The server's failure text tells why no server could be started.
        ASSERT_NE(server, nullptr) << PgTestServer::failure().toStdString();
        ASSERT_TRUE(databaseMade);
        // A guild of its own per test: the server keeps them all.
        guildName = QString::fromUtf8(
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // The name is set before the connection is taken and the tables filled, so sqlitePath()
        // and the guild looked up on the server both use this test's name.
        state.setGuildName(guildName);
        db = database.GetConnection();
        ASSERT_NE(db, nullptr);
        fill();
    }

    // Members (one an alt, one with every column), rank titles, two runs with
    // history, a former member, a watch mark: every table holds rows.
    void fill() {
        // ASSERT_TRUE inside a lambda returns only from the lambda, so a failing statement marks
        // the test failed but fill still runs the remaining statements.
        const auto run = [&](const char* sql, const QVariantList& values = {}) {
            ASSERT_TRUE(db->execute(QString::fromUtf8(sql), values)) << sql;
        };
        // The first member sets every column, with an RP beyond 32 bits and a blank MainChar, so
        // the copy must carry wide integers and whitespace-only text unchanged.
        run("INSERT INTO tblMembers ([Name], LastName, Race, [Class], [Level], Rank, RP, "
            "MainChar, LastOn) VALUES ('Ärwin', 'Eisenfaust', 'Zwerg', 'Krieger', 50, 2, "
            "1234567890123, ' ', '2 Wochen')");
        // An alt: rank -1 and MainChar naming the first member; its unset columns come back as
        // empty fields in the comparison.
        run("INSERT INTO tblMembers ([Name], Rank, MainChar) VALUES ('bela', -1, 'Ärwin')");
        // Bound as a parameter: the quotes, semicolon and comment dashes must reach the server as
        // plain name text, as the expected tblMembers rows show.
        run("INSERT INTO tblMembers ([Name], Rank, MainChar) VALUES (?, -1, ' ')",
            {QStringLiteral("Ro'bert\"; DROP TABLE tblMembers; --")});
        // The ranks already exist before fill, since this only updates row 2; the expected
        // tblRanks result lists IDs 0 to 9 with only 2 named.
        run("UPDATE tblRanks SET [Name]='Hauptmann' WHERE [ID]=2");
        // Two runs, so the history rows' Run values 1 and 2 refer to existing runs.
        run("INSERT INTO tblRuns (Moment) VALUES ('2026-12-01T06:00:00')");
        run("INSERT INTO tblRuns (Moment) VALUES ('2026-12-02T06:00:00')");
        run("INSERT INTO tblHistory ([Name], Moment, Kind, NewValue, Run) "
            "VALUES ('Ärwin', '2026-12-01T06:00:00', 'joined', 'import', 1)");
        run("INSERT INTO tblHistory ([Name], Moment, Kind, OldValue, NewValue, Run) "
            "VALUES ('Ärwin', '2026-12-02T06:00:00', 'level', '49', '50', 2)");
        run("INSERT INTO tblFormer ([Name], [Level], Rank, MainChar, LeftAt, LeftHow) "
            "VALUES ('Cato', 20, 5, ' ', '2026-12-02T06:00:00', 'roster')");
        // Counts only on run 1, so run 2's columns and LevelUps stay NULL and must still be NULL
        // on the server.
        run("UPDATE tblRuns SET Characters=3, Joined=1 WHERE ID=1");
        run("INSERT INTO tblWatch ([Name], Reason, Moment) "
            "VALUES ('Cato', 'Spam', '2026-12-02T06:00:00')");
    }

    QString sqlitePath() const { return guildDatabasePath(state); }

    static inline PgTestServer* server = nullptr;
    static inline bool databaseMade = false;
    QString guildName;
};

TEST_F(PgMoveTest, CopiesEveryTableThenSwitchesTheSettingsAndLeavesTheFileAlone) {
    // The -wal file is hashed too because SQLite can hold changes there rather than in the main
    // file.
    const QByteArray before = fileHash(sqlitePath());
    const QByteArray walBefore = fileHash(sqlitePath() + QStringLiteral("-wal"));
    const QString uri = server->uri(kDatabase);

    // An empty QString means success; any text is the reason the move did not happen.
    EXPECT_EQ(moveGuildToServer(state, uri, QStringLiteral("Ada")), QString());
    EXPECT_EQ(fileHash(sqlitePath()), before);
    EXPECT_EQ(fileHash(sqlitePath() + QStringLiteral("-wal")), walBefore);
    // After the copy, the guild's Connection setting holds the server line.
    EXPECT_EQ(GetIniValue(state, "Database", "Connection", QString(), QString()), uri);

    PgConnection pg;
    ASSERT_TRUE(pg.open(uri));
    // pgFindGuild gives 0 when no guild has the name, so a positive ID shows the guild was
    // created.
    const qint64 id = pgFindGuild(pg, guildName);
    ASSERT_GT(id, 0);
    // The queries below name tables without a guild prefix, so they rely on pgUseGuild selecting
    // this guild.
    ASSERT_TRUE(pgUseGuild(pg, id));
    struct Case {
        const char* sql;
        const char* rows; // each row's columns joined by "|", rows by "/"
    } cases[] = {
        {"SELECT Name, LastName, Race, Class, Level, Rank, RP, MainChar, LastOn FROM tblMembers "
         "ORDER BY ID",
         "Ärwin|Eisenfaust|Zwerg|Krieger|50|2|1234567890123| |2 Wochen/"
         "bela|||||-1||Ärwin|/"
         "Ro'bert\"; DROP TABLE tblMembers; --|||||-1|| |"},
        {"SELECT ID, COALESCE(Name, '-') FROM tblRanks ORDER BY Pos",
         "0|-/1|-/2|Hauptmann/3|-/4|-/5|-/6|-/7|-/8|-/9|-"},
        {"SELECT ID, Moment FROM tblRuns ORDER BY ID",
         "1|2026-12-01T06:00:00/2|2026-12-02T06:00:00"},
        {"SELECT Name, Kind, OldValue, NewValue, Run FROM tblHistory ORDER BY ID",
         "Ärwin|joined||import|1/Ärwin|level|49|50|2"},
        {"SELECT Name, Level, Rank, LeftAt, LeftHow FROM tblFormer", "Cato|20|5|2026-12-02T06:00:00|roster"},
        {"SELECT ID, Characters, Joined, LevelUps FROM tblRuns ORDER BY ID", "1|3|1|/2|||"},
        {"SELECT Name, Reason, Moment FROM tblWatch", "Cato|Spam|2026-12-02T06:00:00"},
        // New rows continue the numbers.
        {"INSERT INTO tblRuns (Moment) VALUES ('x') RETURNING ID", "3"},
    };
    // Each row joins value(i).toString() with '|', so NULL and empty text both show as nothing.
    // The last case inserts and expects ID 3, which only holds if the copy left the ID sequence
    // past the copied maximum of 2.
    for (const Case& c : cases) {
        PgQuery query(pg, QString::fromUtf8(c.sql));
        ASSERT_TRUE(query.isValid()) << c.sql << pg.errorText().toStdString();
        QStringList rows;
        while (query.next()) {
            QStringList columns;
            for (int i = 0; i < query.columnCount(); ++i)
                columns << query.value(i).toString();
            rows << columns.join(QLatin1Char('|'));
        }
        EXPECT_EQ(rows.join(QLatin1Char('/')).toStdString(), c.rows) << c.sql;
    }
}

TEST_F(PgMoveTest, RefusesAGuildTheServerAlreadyHolds) {
    // Another officer moved a guild of this name (other letter case) first.
    PgConnection pg;
    ASSERT_TRUE(pg.open(server->uri(kDatabase)));
    // Makes the catalogue so a guild can be created directly, as a second officer's move would
    // have done.
    ASSERT_TRUE(pgEnsureCatalog(pg));
    ASSERT_TRUE(pg.execute(QStringLiteral("BEGIN")));
    // The same name in upper case, committed under another officer, so the move must match names
    // regardless of letter case.
    ASSERT_GT(pgCreateGuild(pg, guildName.toUpper(), QStringLiteral("Bo")), 0);
    ASSERT_TRUE(pg.execute(QStringLiteral("COMMIT")));

    const QString refusal = moveGuildToServer(state, server->uri(kDatabase), QStringLiteral("Ada"));
    EXPECT_EQ(refusal, QStringLiteral("Die Gilde %1 gibt es auf dem Datenbankserver "
                                      "127.0.0.1/move_tests schon; sie wird nicht noch einmal "
                                      "angelegt.")
                           .arg(guildName));
    // A refused move leaves the setting at its empty default.
    EXPECT_EQ(GetIniValue(state, "Database", "Connection", QString(), QString()), QString());
}

TEST_F(PgMoveTest, FailuresChangeNothingAnywhere) {
    const QString settingsFile = GuildPaths(state).settingsFile();
    // Hashed once; each failing case below must leave these bytes as they are.
    const QByteArray settingsBefore = fileHash(settingsFile);
    struct Case {
        const char* what;
        QString line;
        const char* reasonHolds;
    } cases[] = {
        {"server unreachable", PgTestServer::unreachableUri(), "ist nicht erreichbar"},
        {"password in the line", server->uri(kDatabase).replace(QStringLiteral("//"), QStringLiteral("//kelvorn:x@")), "Kennwort"},
        {"unknown database", server->uri(QStringLiteral("nirgends")), "nirgends"},
    };
    // Each line fails before any copy: no server, a password written into the line, or a database
    // that does not exist. The reason must contain the listed fragment.
    for (const Case& c : cases) {
        const QString reason = moveGuildToServer(state, c.line, QStringLiteral("Ada"));
        EXPECT_TRUE(reason.contains(QString::fromUtf8(c.reasonHolds)))
            << c.what << ": " << reason.toStdString();
        EXPECT_EQ(fileHash(settingsFile), settingsBefore) << c.what;
    }
    PgConnection pg;
    ASSERT_TRUE(pg.open(server->uri(kDatabase)));
    ASSERT_TRUE(pgEnsureCatalog(pg));
    // None of the failed attempts left a guild of this name on the server.
    EXPECT_EQ(pgFindGuild(pg, guildName), 0);

    // A copy that fails half-way (a value the server's column cannot hold)
    // leaves no guild behind.
    ASSERT_TRUE(db->execute(QStringLiteral("INSERT INTO tblFormer ([Name], [Level]) VALUES ('X', 'hoch')")));
    // The extra former member has text in Level, which SQLite stores as it is but the server
    // column refuses, so the copy fails part-way.
    const QString reason = moveGuildToServer(state, server->uri(kDatabase), QStringLiteral("Ada"));
    EXPECT_TRUE(reason.startsWith(QStringLiteral("Die Gilde %1 wurde nicht auf den "
                                                 "Datenbankserver 127.0.0.1/move_tests verschoben")
                                      .arg(guildName)))
        << reason.toStdString();
    EXPECT_EQ(pgFindGuild(pg, guildName), 0);
    // Counts schemas starting with guild whose name is not guild_<ID> of any catalogued guild; a
    // schema left behind by the failed copy would be counted here.
    PgQuery schemas(pg, QStringLiteral("SELECT COUNT(*) FROM pg_namespace WHERE nspname LIKE 'guild%' "
                                       "AND NOT EXISTS (SELECT 1 FROM kelvorn_guilds g WHERE "
                                       "'guild_' || g.ID = nspname)"));
    ASSERT_TRUE(schemas.next());
    EXPECT_EQ(schemas.value(0).toLongLong(), 0);
    // The failed copy leaves the guild's Connection setting empty.
    EXPECT_EQ(GetIniValue(state, "Database", "Connection", QString(), QString()), QString());
}

} // namespace
} // namespace kelvorn::core
