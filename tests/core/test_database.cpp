#include "core/guilddatabase.h"
#include "core/messages.h"
#include "core/settings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kelvorn::core;

namespace {

class DatabaseTest : public ::testing::Test {
protected:
    QTemporaryDir home;
    GuildState state{home.path()};
    GuildDatabase database{state};

    SqlConnection& open(const QString& guild) {
        state.setGuildName(guild);
        SqlConnection* c = database.GetConnection();
        EXPECT_NE(c, nullptr);
        return *c;
    }
    int count(SqlConnection& c, const QString& sql, const QVariantList& values = {}) {
        SqlQuery q(c, sql, values);
        int rows = 0;
        while (q.next())
            ++rows;
        return rows;
    }
};

TEST_F(DatabaseTest, NoGuildNoConnection) {
    EXPECT_EQ(database.GetConnection(), nullptr);
}

TEST_F(DatabaseTest, NewGuildGetsFolderFileTablesAndRanks) {
    SqlConnection& c = open("Die Recken");
    EXPECT_EQ(c.path(), home.path() + "/Gilden/Die Recken/Die_Recken.sqlite");
    EXPECT_TRUE(QFile::exists(c.path()));

    SqlQuery ranks(c, "SELECT [ID], [Name] FROM tblRanks ORDER BY 1 ASC");
    for (int id = 0; id <= 9; ++id) {
        ASSERT_TRUE(ranks.next());
        EXPECT_EQ(ranks.value(0).toInt(), id);
        EXPECT_FALSE(ranks.value(1).isValid());
    }
    EXPECT_FALSE(ranks.next());

    SqlQuery members(c, "SELECT * FROM tblMembers");
    QStringList columns;
    for (int i = 0; i < members.columnCount(); ++i)
        columns << members.columnName(i);
    EXPECT_EQ(columns, QStringList({"Name", "LastName", "Race", "Class", "Level", "Rank", "RP",
                                    "MainChar", "LastOn"}));
}

// A creation cut short leaves a file of no bytes, or a database with its
// header but no tables; the guild gets its tables all the same instead of a
// database that silently stores nothing.
TEST_F(DatabaseTest, DatabaseWithoutTablesIsCompletedWithTablesAndRanks) {
    for (const bool withHeader : {false, true}) {
        SCOPED_TRACE(withHeader);
        const QString guild = withHeader ? "Die Recken" : "Die Wächter";
        state.setGuildName(guild);
        QDir().mkpath(GetFilePath(state, GuildFolder));
        if (withHeader) {
            SqlConnection bare;
            ASSERT_TRUE(bare.open(guildDatabasePath(state), true));
        } else {
            QFile f(guildDatabasePath(state));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        SqlConnection& c = open(guild);
        EXPECT_EQ(count(c, "SELECT * FROM tblRanks"), 10);
        EXPECT_TRUE(c.execute("INSERT INTO tblMembers ([Name], Rank, MainChar) VALUES (?, -1, ?)",
                              {"Aldric", " "}));
        EXPECT_EQ(count(c, "SELECT * FROM tblMembers"), 1);
    }
}

TEST_F(DatabaseTest, ConnectionFollowsTheGuildIgnoringLetterCase) {
    SqlConnection* first = &open("Die Recken");
    EXPECT_EQ(&open("die recken"), first);
    EXPECT_EQ(&open("DIE RECKEN"), first);
    SqlConnection* other = &open("Andere Gilde");
    EXPECT_EQ(other->path(), home.path() + "/Gilden/Andere Gilde/Andere_Gilde.sqlite");
}

TEST_F(DatabaseTest, IniInsideTheGuildNameIsReplacedToo) {
    state.setGuildName("Mini.Ini Gilde");
    EXPECT_EQ(guildDatabasePath(state),
              home.path() + "/Gilden/Mini.sqlite Gilde/Mini.sqlite_Gilde.sqlite");
}

// The home folder is kept as it is, so the database stays inside it.
TEST(DatabasePath, IniInsideTheHomeFolderStays) {
    for (const char* homeFolder : {"/tmp/k.initial", "/srv/K.INI", "/tmp/a.ini/b.ini"}) {
        GuildState state(QString::fromUtf8(homeFolder));
        state.setGuildName("Die Recken");
        EXPECT_EQ(guildDatabasePath(state).toStdString(),
                  std::string(homeFolder) + "/Gilden/Die Recken/Die_Recken.sqlite");
    }
}

TEST_F(DatabaseTest, LookupValueWithAndWithoutWhere) {
    SqlConnection& c = open("Die Recken");
    c.execute("UPDATE tblRanks SET [Name]=? WHERE [ID]=?", {"Rekrut", 9});
    const QVariant none("-");
    struct Case {
        const char* condition;
        QVariantList values;
        QVariant expected;
    };
    const Case cases[] = {
        {"ID=9", {}, "Rekrut"},        {"WHERE ID=9", {}, "Rekrut"},
        {"where ID=?", {9}, "Rekrut"}, {"ID=3", {}, none}, // null title gives the default
        {"ID=42", {}, none},                               // no row gives the default
    };
    for (const Case& k : cases)
        EXPECT_EQ(LookupValue("Name", "tblRanks", &c, k.condition, k.values, none), k.expected)
            << k.condition;
    c.execute("UPDATE tblRanks SET [Name]=? WHERE [ID]=?", {"", 0});
    EXPECT_EQ(LookupValue("Name", "tblRanks", &c, "ID=0", {}, none), QVariant(""));
    EXPECT_EQ(LookupValue("ID", "tblRanks", &c, "", {}, none).toInt(), 0);
    EXPECT_EQ(LookupValue("Name", "tblRanks", nullptr, "", {}, none), none);
}

TEST_F(DatabaseTest, HostileNamesAreStoredAndFoundAsTheyAre) {
    SqlConnection& c = open("Die Recken");
    const QString names[] = {"Gand\"alf", "Bob; DROP TABLE tblMembers; --", "O'Neil",
                             "x\" OR \"1\"=\"1", "<b>&amp;"};
    for (const QString& n : names)
        EXPECT_TRUE(c.execute("INSERT INTO tblMembers ([Name], Rank, MainChar) VALUES (?, -1, ?)",
                              {n, " "}));
    for (const QString& n : names)
        EXPECT_EQ(LookupValue("Name", "tblMembers", &c, "[Name]=?", {n}, "-").toString(), n);
    EXPECT_EQ(count(c, "SELECT * FROM tblMembers"), 5);
}

TEST_F(DatabaseTest, TextComparisonIgnoresCaseAndUmlauts) {
    SqlConnection& c = open("Die Recken");
    for (const char* n : {"Ärwin", "bert", "Zora", "Anna"})
        c.execute("INSERT INTO tblMembers ([Name], LastOn) VALUES (?, ?)",
                  {QString::fromUtf8(n), "3 Tage"});
    EXPECT_EQ(LookupValue("Name", "tblMembers", &c, "[Name]=?", {"ärwin"}, "-").toString(),
              "Ärwin");
    EXPECT_EQ(LookupValue("Name", "tblMembers", &c, "[Name]=?", {"BERT"}, "-").toString(), "bert");
    EXPECT_EQ(count(c, "SELECT * FROM tblMembers WHERE LastOn LIKE ?", {"%TAGE%"}), 4);
    EXPECT_EQ(count(c, "SELECT * FROM tblMembers WHERE NOT [Name] LIKE ?", {"ä%"}), 3);
    SqlQuery ordered(c, "SELECT Name FROM tblMembers ORDER BY 1 ASC");
    QStringList names;
    while (ordered.next())
        names << ordered.value(0).toString();
    EXPECT_EQ(names, QStringList({"Anna", "Ärwin", "bert", "Zora"}));
}

TEST_F(DatabaseTest, FileThatIsNoDatabaseIsLeftAlone) {
    state.setGuildName("Kaputt");
    QDir().mkpath(GetFilePath(state, GuildFolder));
    const QString path = guildDatabasePath(state);
    const QByteArray garbage("This is not a database file, only some text.\r\n");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(garbage);
    }
    struct Recorder final : UserDialogs {
        QStringList texts;
        MessageAnswer ask(const QString& t, MessageButtons, MessageIcon) override {
            texts << t;
            return MessageAnswer::Ok;
        }
    } recorder;
    setUserDialogs(&recorder);
    EXPECT_EQ(database.GetConnection(), nullptr);
    EXPECT_EQ(database.GetConnection(), nullptr);
    setUserDialogs(nullptr);
    ASSERT_EQ(recorder.texts.size(), 1);
    EXPECT_TRUE(recorder.texts[0].startsWith("Die Datenbank der Gilde Kaputt"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), garbage);
}

} // namespace
