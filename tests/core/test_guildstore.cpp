// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/guilddatabase.h"
#include "core/sqliteguildstore.h"
#include "support/guildstorecases.h"

#include <QTemporaryDir>

#include <memory>

namespace kelvorn::testing {
namespace {

// A fresh guild database file in a temporary folder.
class SqliteStoreFactory {
public:
    core::GuildStore& store() {
        const QString path = m_folder.filePath(QStringLiteral("Gilde.sqlite"));
        EXPECT_TRUE(core::CreateDatabase(path));
        EXPECT_TRUE(m_connection.open(path, false));
        m_store = std::make_unique<core::SqliteGuildStore>(m_connection);
        EXPECT_TRUE(m_store->prepareSchema());
        return *m_store;
    }

private:
    QTemporaryDir m_folder;
    core::SqlConnection m_connection;
    std::unique_ptr<core::SqliteGuildStore> m_store;
};

} // namespace

INSTANTIATE_TYPED_TEST_SUITE_P(Sqlite, GuildStoreCases, SqliteStoreFactory);

namespace {

// A database of an older version: the member table without the column of
// the roster's word gains it, empty, and keeps every column it had.
TEST(SqliteGuildStore, OlderDatabaseGainsTheRosterWord) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Alt.sqlite"));
    {
        core::SqlConnection old;
        ASSERT_TRUE(old.open(path, true));
        ASSERT_TRUE(old.execute(
            QStringLiteral("CREATE TABLE tblMembers ([Name] text(50) COLLATE NOCASE, "
                           "LastName text(50) COLLATE NOCASE, Race text(50) COLLATE NOCASE, "
                           "[Class] text(50) COLLATE NOCASE, [Level] long, Rank long, RP long, "
                           "MainChar text(50) COLLATE NOCASE, LastOn text(50) COLLATE NOCASE)")));
        ASSERT_TRUE(old.execute(
            QStringLiteral("CREATE TABLE tblRanks ([ID] long, [Name] text(50) COLLATE NOCASE)")));
        ASSERT_TRUE(old.execute(QStringLiteral("INSERT INTO tblMembers VALUES "
                                               "('Anton', 'Ast', 'Briton', 'Paladin', 50, 2, "
                                               "1000, ' ', '2 Wochen')")));
    }
    core::SqlConnection connection;
    ASSERT_TRUE(connection.open(path, false));
    core::SqliteGuildStore store(connection);
    ASSERT_TRUE(store.prepareSchema());
    ASSERT_TRUE(store.prepareSchema()); // a second time changes nothing

    const std::optional<core::Member> anton = store.findMember(QStringLiteral("anton"));
    ASSERT_TRUE(anton.has_value());
    EXPECT_EQ(anton->lastOn, QStringLiteral("2 Wochen"));
    EXPECT_EQ(anton->rosterLastOn, QString());
    EXPECT_EQ(anton->realmPoints, 1000);

    core::SqlQuery columns(connection, QStringLiteral("SELECT * FROM tblMembers"));
    QStringList names;
    for (int i = 0; i < columns.columnCount(); ++i)
        names << columns.columnName(i);
    EXPECT_EQ(names, QStringList({"Name", "LastName", "Race", "Class", "Level", "Rank", "RP",
                                  "MainChar", "LastOn", "RosterLastOn"}));
}

} // namespace
} // namespace kelvorn::testing
