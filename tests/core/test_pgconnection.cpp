// SPDX-License-Identifier: GPL-3.0-or-later
// The libpq connection: connection lines, failures as German values, bound
// parameters, and the guild layout on the server (collation, catalog,
// schemas). Runs against the test program's private server.
#include "core/pgconnection.h"
#include "core/pgguildschema.h"
#include "core/pgguildstore.h"

#include "support/pgtestserver.h"

#include <QCoreApplication>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTranslator>

#include <gtest/gtest.h>

#include <optional>

namespace kelvorn::core {
namespace {

using kelvorn::test::PgTestServer;

class PgConnectionTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        server = PgTestServer::instance();
        if (server && !databaseMade)
            databaseMade = server->createDatabase(QStringLiteral("connection_tests"));
    }
    void SetUp() override {
        ASSERT_NE(server, nullptr) << PgTestServer::failure().toStdString();
        ASSERT_TRUE(databaseMade);
        ASSERT_TRUE(db.open(server->uri(QStringLiteral("connection_tests"))))
            << db.errorText().toStdString();
    }
    static inline PgTestServer* server = nullptr;
    static inline bool databaseMade = false;
    PgConnection db;
};

TEST(PgConnectionLine, RefusesSecretsAndUnreadableLines) {
    struct Case {
        const char* line;
        const char* refusalHolds; // empty: accepted
    } cases[] = {
        // accepted
        {"postgresql://db.example.org:5432/guilds", ""},
        {"postgresql://db.example.org/guilds?sslmode=require", ""},
        {"host=db.example.org dbname=guilds", ""},
        // secrets and users belong to libpq's own places
        {"postgresql://gm:geheim@db.example.org/guilds", "Kennwort"},
        {"postgresql://db.example.org/guilds?password=geheim", "Kennwort"},
        {"postgresql://gm@db.example.org/guilds", "Benutzer"},
        {"host=db.example.org dbname=guilds user=gm", "Benutzer"},
        // unreadable or incomplete
        {"", "keine gültige"},
        {"postgresql://db.example.org/guilds?wrongkey=1", "keine gültige"},
        {"host=db.example.org wrongkey=1", "keine gültige"},
        {"postgresql://db.example.org", "keine Datenbank"},
    };
    for (const Case& c : cases) {
        const QString refusal = pgConnectionLineRefusal(QString::fromUtf8(c.line));
        if (*c.refusalHolds == 0)
            EXPECT_TRUE(refusal.isEmpty()) << c.line << ": " << refusal.toStdString();
        else
            EXPECT_TRUE(refusal.contains(QString::fromUtf8(c.refusalHolds)))
                << c.line << ": " << refusal.toStdString();
    }
}

TEST(PgConnectionLine, LabelNamesHostAndDatabaseOnly) {
    EXPECT_EQ(pgServerLabel(QStringLiteral("postgresql://db.example.org:5432/guilds")),
              QStringLiteral("db.example.org/guilds"));
    EXPECT_EQ(pgServerLabel(QStringLiteral("postgresql:///guilds")),
              QStringLiteral("localhost/guilds"));
    EXPECT_EQ(pgServerLabel(QStringLiteral("postgresql://gm:geheim@h/g")), QStringLiteral("h/g"));
}

// The server's messages follow the program's language; German stays as it was.
TEST(PgConnectionLine, MessagesFollowTheTranslation) {
    const QDateTime moment(QDate(2026, 5, 12), QTime(14, 5));
    const auto stale = [&] {
        return pgStaleEditMessage(QCoreApplication::translate("PgGuildStore", "Der Char „%1“")
                                      .arg(QStringLiteral("Arwin")),
                                  QStringLiteral("Bo"), moment, false);
    };
    EXPECT_EQ(stale(), QStringLiteral("Der Char „Arwin“ wurde inzwischen von Bo am 12.05.2026 um "
                                      "14:05 Uhr geändert. Ihre Änderung wurde nicht gespeichert; "
                                      "die Ansicht wird neu geladen."));
    // Translators need an application; this program has none of its own.
    static int argc = 1;
    static char name[] = "core_pg_tests";
    static char* argv[] = {name, nullptr};
    std::optional<QCoreApplication> application;
    if (!QCoreApplication::instance())
        application.emplace(argc, argv);
    QTranslator english;
    ASSERT_TRUE(english.load(QStringLiteral(":/i18n/kelvorn_en")));
    ASSERT_TRUE(QCoreApplication::installTranslator(&english));
    const auto german = qScopeGuard([&] { QCoreApplication::removeTranslator(&english); });
    EXPECT_EQ(stale(),
              QStringLiteral("The character \"Arwin\" has been changed by Bo in the "
                             "meantime, on 2026-05-12 at 14:05. Your change was not saved; "
                             "the view is being reloaded."));
    EXPECT_EQ(pgConnectionLineRefusal(QStringLiteral("postgresql://h")),
              QStringLiteral("The connection line \"h/\" names no database."));
}

TEST(PgConnectionOpen, UnreachableServerIsOneGermanMessage) {
    PgConnection db;
    EXPECT_FALSE(db.open(PgTestServer::unreachableUri()));
    EXPECT_FALSE(db.isOpen());
    EXPECT_TRUE(db.errorText().startsWith(QStringLiteral("Der Datenbankserver 127.0.0.1/guilds "
                                                         "ist nicht erreichbar")))
        << db.errorText().toStdString();
    EXPECT_FALSE(db.errorText().contains(QLatin1Char('\n')));
    EXPECT_FALSE(db.execute(QStringLiteral("SELECT 1")));
}

TEST_F(PgConnectionTest, MissingPasswordIsNamedWithoutTheUri) {
    const QByteArray saved = qgetenv("PGPASSFILE");
    QTemporaryDir folder;
    qputenv("PGPASSFILE", QFile::encodeName(folder.filePath(QStringLiteral("none"))));
    PgConnection other;
    EXPECT_FALSE(other.open(server->uri(QStringLiteral("connection_tests"))));
    qputenv("PGPASSFILE", saved);
    EXPECT_TRUE(other.errorText().contains(QStringLiteral("fehlt das Kennwort")))
        << other.errorText().toStdString();
    EXPECT_TRUE(other.errorText().contains(QStringLiteral("kelvorn")));
}

TEST_F(PgConnectionTest, ValuesGoInBoundAndComeBackTyped) {
    const QString hostile = QStringLiteral("Ro'bert\"); DROP TABLE x; -- Ä ß 🐉");
    PgQuery query(db, QStringLiteral("SELECT $1::text, $2::bigint, $3::text IS NULL, 1.5::float8"),
                  {hostile, qint64(1) << 40, QVariant()});
    ASSERT_TRUE(query.next()) << db.errorText().toStdString();
    EXPECT_EQ(query.value(0).toString(), hostile);
    EXPECT_EQ(query.value(1).typeId(), QMetaType::LongLong);
    EXPECT_EQ(query.value(1).toLongLong(), qint64(1) << 40);
    EXPECT_EQ(query.value(2), QVariant(true));
    EXPECT_EQ(query.value(3).toDouble(), 1.5);
    EXPECT_FALSE(query.next());
}

TEST_F(PgConnectionTest, FailedStatementGivesGermanTextAndCode) {
    EXPECT_FALSE(db.execute(QStringLiteral("SELECT * FROM nirgends")));
    EXPECT_EQ(db.sqlState(), QStringLiteral("42P01"));
    EXPECT_TRUE(db.errorText().startsWith(QStringLiteral("Der Datenbankserver")));
    // The connection stays usable.
    EXPECT_TRUE(db.execute(QStringLiteral("SELECT 1")));
    EXPECT_TRUE(db.errorText().isEmpty());
}

TEST_F(PgConnectionTest, GuildsShareOneDatabaseInSchemasOfTheirOwn) {
    ASSERT_TRUE(pgEnsureCatalog(db)) << db.errorText().toStdString();
    ASSERT_TRUE(pgEnsureCatalog(db)); // twice is harmless
    ASSERT_TRUE(db.execute(QStringLiteral("BEGIN")));
    const qint64 recken = pgCreateGuild(db, QStringLiteral("Die Recken"), QStringLiteral("Ada"));
    const qint64 kessel =
        pgCreateGuild(db, QStringLiteral("Der Schwarze Kessel"), QStringLiteral("Ada"));
    ASSERT_TRUE(db.execute(QStringLiteral("COMMIT"))) << db.errorText().toStdString();
    ASSERT_GT(recken, 0);
    ASSERT_GT(kessel, recken);
    // Found with letter case ignored; unknown names are 0.
    EXPECT_EQ(pgFindGuild(db, QStringLiteral("DIE RECKEN")), recken);
    EXPECT_EQ(pgFindGuild(db, QStringLiteral("Die Recke")), 0);

    ASSERT_TRUE(pgUseGuild(db, recken));
    PgQuery ranks(db, QStringLiteral("SELECT COUNT(*), MIN(ID), MAX(ID), COUNT(Name) FROM tblRanks"));
    ASSERT_TRUE(ranks.next());
    EXPECT_EQ(ranks.value(0).toLongLong(), 10);
    EXPECT_EQ(ranks.value(1).toLongLong(), 0);
    EXPECT_EQ(ranks.value(2).toLongLong(), 9);
    EXPECT_EQ(ranks.value(3).toLongLong(), 0);
    ASSERT_TRUE(db.execute(QStringLiteral("INSERT INTO tblMembers (Name) VALUES ($1)"),
                           {QStringLiteral("Arwin")}));
    ASSERT_TRUE(pgUseGuild(db, kessel));
    PgQuery other(db, QStringLiteral("SELECT COUNT(*) FROM tblMembers"));
    ASSERT_TRUE(other.next());
    EXPECT_EQ(other.value(0).toLongLong(), 0);

    // A second registration of the same name (any letter case) is refused.
    ASSERT_TRUE(db.execute(QStringLiteral("BEGIN")));
    EXPECT_EQ(pgCreateGuild(db, QStringLiteral("die recken"), QStringLiteral("Bo")), 0);
    EXPECT_EQ(db.sqlState(), QStringLiteral("23505"));
    db.rollback();
}

TEST_F(PgConnectionTest, TextComparesGermanWithLetterCaseIgnored) {
    ASSERT_TRUE(pgEnsureCatalog(db));
    struct Case {
        const char* a;
        const char* b;
        int sign; // of a compared with b
    } cases[] = {
        {"ärwin", "ÄRWIN", 0},    {"Arwin", "arwin", 0},  {"Ärger", "Arzt", -1},
        {"Öl", "Ost", -1},        {"Zora", "ärwin", 1},   {"straße", "STRASSE", 1},
        {"Bob", "Bobby", -1},     {"a b", "ab", -1},      {" ", "", 1},
    };
    for (const Case& c : cases) {
        PgQuery query(db,
                      QStringLiteral("SELECT CASE WHEN $1::text COLLATE kelvorn_text = $2::text "
                                     "THEN 0 WHEN $1::text COLLATE kelvorn_text < $2::text THEN -1 "
                                     "ELSE 1 END"),
                      {QString::fromUtf8(c.a), QString::fromUtf8(c.b)});
        ASSERT_TRUE(query.next()) << db.errorText().toStdString();
        EXPECT_EQ(query.value(0).toInt(), c.sign) << c.a << " / " << c.b;
    }
}

} // namespace
} // namespace kelvorn::core
