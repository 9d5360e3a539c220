// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/formermembers.h"
#include "core/guilddatabase.h"
#include "core/history.h"
#include "core/members.h"
#include "core/settings.h"
#include "guilddatabasefixture.h"
#include "support/storeover.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kelvorn::core;

namespace {

class HistoryTest : public test::GuildDatabaseFixture {
protected:
    void member(const QString& name, const QString& mainChar = " ") {
        ASSERT_TRUE(db->execute("INSERT INTO tblMembers ([Name], LastName, [Class], [Level], "
                                "Rank, RP, MainChar, LastOn) VALUES (?, 'Eck', 'Hexer', 50, 3, "
                                "1200, ?, 'kürzlich')",
                                {name, mainChar}));
    }
    QStringList column(const QString& sql) {
        QStringList values;
        SqlQuery q(*db, sql);
        while (q.next())
            values << q.value(0).toString();
        return values;
    }
    QStringList events() {
        return column("SELECT [Name] || '|' || Kind || '|' || IFNULL(NewValue, '') "
                      "FROM tblHistory ORDER BY ID");
    }
    QString mainOf(const QString& name) {
        SqlQuery q(*db, "SELECT MainChar FROM tblMembers WHERE [Name]=?", {name});
        return q.next() ? q.value(0).toString() : QString("<none>");
    }
};

// A database of an older version: only the member and rank tables.
TEST(OldDatabase, GainsTheHistoryTablesAndKeepsItsOwn) {
    QTemporaryDir home;
    GuildState state{home.path()};
    state.setGuildName("Alte Garde");
    QDir().mkpath(GuildPaths(state).guildFolder());
    const QString path = guildDatabasePath(state);
    const QString membersTable =
        "CREATE TABLE tblMembers ([Name] text(50), LastName text(50), Race text(50), "
        "[Class] text(50), [Level] long, Rank long, RP long, MainChar text(50), LastOn text(50))";
    {
        SqlConnection old;
        ASSERT_TRUE(old.open(path, true));
        ASSERT_TRUE(old.execute(membersTable));
        ASSERT_TRUE(old.execute("CREATE TABLE tblRanks ([ID] long, [Name] text(50))"));
        ASSERT_TRUE(old.execute("INSERT INTO tblMembers ([Name], Rank, MainChar) VALUES "
                                "('Aldric', 2, ' ')"));
    }
    GuildDatabase database{state};
    SqlConnection* db = database.GetConnection();
    ASSERT_NE(db, nullptr);
    QStringList tables;
    {
        SqlQuery q(*db, "SELECT name FROM sqlite_master WHERE type='table' ORDER BY name");
        while (q.next())
            tables << q.value(0).toString();
    }
    EXPECT_EQ(tables,
              QStringList({"tblFormer", "tblHistory", "tblMembers", "tblRanks", "tblRuns",
                           "tblWatch"}));
    SqlQuery schema(*db, "SELECT sql FROM sqlite_master WHERE name='tblMembers'");
    ASSERT_TRUE(schema.next());
    // Its own columns stay as they were; the roster's word is added at the end.
    EXPECT_EQ(schema.value(0).toString(), membersTable.chopped(1) + ", RosterLastOn text(50))");
    EXPECT_EQ(AddCharacterByHand(kelvorn::testing::storeOver(*db), "Bert"), "Bert");
    SqlQuery history(*db, "SELECT [Name], Kind FROM tblHistory");
    ASSERT_TRUE(history.next());
    EXPECT_EQ(history.value(0).toString(), "Bert");
    EXPECT_EQ(history.value(1).toString(), "joined");
}

TEST_F(HistoryTest, HandDeletionMovesToTheFormerMembersAndRestoreBringsItBack) {
    struct Case {
        const char* what;
        QStringList stored; // main characters besides Aragorn's main, stored
        QString mainOfAlt;  // Bert's main character before he is deleted
        QString mainAfter;  // after the restore
    };
    const Case cases[] = {
        {"main kept", {"Aragorn"}, "Aragorn", "Aragorn"},
        {"main gone", {}, "Aragorn", " "},
        {"main became an alt meanwhile", {"Aragorn", "Zed"}, "Aragorn", "Zed"},
        {"own main", {"Aragorn"}, " ", " "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* table : {"tblMembers", "tblFormer", "tblHistory"})
            db->execute(QStringLiteral("DELETE FROM ") + QString::fromLatin1(table));
        for (const QString& name : c.stored)
            member(name);
        member("Bert", c.mainOfAlt);
        ASSERT_TRUE(
            DeleteCharacterByHand(kelvorn::testing::storeOver(*db),
                                  PlanDeletion(kelvorn::testing::storeOver(*db), "DELETE-Bert")));
        EXPECT_EQ(mainOf("Bert"), "<none>");
        if (c.stored.contains("Zed"))
            db->execute("UPDATE tblMembers SET MainChar='Zed' WHERE [Name]='Aragorn'");

        const QList<FormerMember> former = FormerMembers(*db);
        ASSERT_EQ(former.size(), 1);
        EXPECT_EQ(former[0].name, "Bert");
        EXPECT_EQ(former[0].how, LeftHow::Hand);
        EXPECT_EQ(former[0].level, "50");

        const Restoration restored =
            RestoreFormerByHand(kelvorn::testing::storeOver(*db), former[0].id);
        EXPECT_EQ(restored.result, RestoreResult::Restored);
        EXPECT_EQ(mainOf("Bert"), c.mainAfter);
        EXPECT_EQ(FormerMemberCount(*db), 0);
        EXPECT_EQ(events(), QStringList({"Bert|deleted|", "Bert|restored|hand"}));
        SqlQuery kept(*db, "SELECT LastName, [Class], [Level], Rank, RP, LastOn FROM tblMembers "
                           "WHERE [Name]='Bert'");
        ASSERT_TRUE(kept.next());
        EXPECT_EQ(kept.value(1).toString(), "Hexer");
        EXPECT_EQ(kept.value(4).toInt(), 1200);
    }
}

TEST_F(HistoryTest, DeletionHandsAltsOverAsBeforeAndKeepsTheMainAsFormer) {
    member("Aragorn");
    member("Bert", "Aragorn");
    member("Carl", "Aragorn");
    ASSERT_TRUE(
        DeleteCharacterByHand(kelvorn::testing::storeOver(*db),
                              PlanDeletion(kelvorn::testing::storeOver(*db), "DELETE-Aragorn")));
    EXPECT_EQ(mainOf("Bert"), " ");
    EXPECT_EQ(mainOf("Carl"), "Bert");
    EXPECT_EQ(column("SELECT [Name] || '|' || LeftHow FROM tblFormer"),
              QStringList({"Aragorn|hand"}));
}

TEST_F(HistoryTest, RestoringANameThatIsStoredAgainChangesNothing) {
    member("Bert");
    ASSERT_TRUE(MoveToFormer(*db, "Bert", LeftHow::Roster, {}));
    member("Bert");
    const qint64 id = NewestFormerId(*db, "bert");
    ASSERT_GT(id, 0);
    EXPECT_EQ(RestoreFormerByHand(kelvorn::testing::storeOver(*db), id).result,
              RestoreResult::AlreadyStored);
    EXPECT_EQ(FormerMemberCount(*db), 1);
    EXPECT_EQ(RestoreFormerByHand(kelvorn::testing::storeOver(*db), id + 100).result,
              RestoreResult::NotFound);
}

TEST_F(HistoryTest, AddingAFormerMemberByHandRestoresIt) {
    member("Aragorn");
    member("Bert", "Aragorn");
    ASSERT_TRUE(
        DeleteCharacterByHand(kelvorn::testing::storeOver(*db),
                              PlanDeletion(kelvorn::testing::storeOver(*db), "DELETE-Bert")));
    EXPECT_EQ(AddCharacterByHand(kelvorn::testing::storeOver(*db), "bert"), "bert");
    EXPECT_EQ(mainOf("Bert"), "Aragorn");
    EXPECT_EQ(FormerMemberCount(*db), 0);
    EXPECT_EQ(AddCharacterByHand(kelvorn::testing::storeOver(*db), "Neu"), "Neu");
    EXPECT_EQ(events(), QStringList({"Bert|deleted|", "Bert|restored|hand", "Neu|joined|hand"}));
}

TEST_F(HistoryTest, CharacterHistoryNewestFirstWithALimit) {
    for (int level = 1; level <= 25; ++level)
        ASSERT_TRUE(
            RecordEvent(*db,
                        {"Bert", QString("2026-12-%1T10:00:00").arg(level, 2, 10, QChar('0')),
                         HistoryKind::Level, QString::number(level - 1), QString::number(level)},
                        0));
    const QList<HistoryEvent> newest = CharacterHistory(*db, "BERT", 20);
    ASSERT_EQ(newest.size(), 20);
    EXPECT_EQ(newest.first().newValue, "25");
    EXPECT_EQ(newest.last().newValue, "6");
    EXPECT_EQ(CharacterHistoryCount(*db, "bert"), 25);
    EXPECT_EQ(EventsSince(*db, "2026-12-20T00:00:00").size(), 6);
}

} // namespace
