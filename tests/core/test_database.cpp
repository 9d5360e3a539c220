// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/guilddatabase.h"
#include "core/history.h"
#include "support/scripteddialogs.h"
#include "core/messages.h"
#include "core/settings.h"

#include <QCollator>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace kelvorn::core;

namespace {

// Members are built in declaration order: the temporary home before the state that takes its path,
// the state before the database that takes the state.
class DatabaseTest : public ::testing::Test {
protected:
    QTemporaryDir home;
    GuildState state{home.path()};
    GuildDatabase database{state};

    // Sets the guild name and asks the database for that guild's connection.
    SqlConnection& open(const QString& guild) {
        state.setGuildName(guild);
        SqlConnection* c = database.GetConnection();
        EXPECT_NE(c, nullptr);
        return *c;
    }
    // Counts the rows by stepping the query through all of them.
    int count(SqlConnection& c, const QString& sql, const QVariantList& values = {}) {
        SqlQuery q(c, sql, values);
        int rows = 0;
        while (q.next())
            ++rows;
        return rows;
    }
};

TEST_F(DatabaseTest, NoGuildNoConnection) {
    // No guild name has been set, so there is no connection.
    EXPECT_EQ(database.GetConnection(), nullptr);
}

TEST_F(DatabaseTest, NewGuildGetsFolderFileTablesAndRanks) {
    SqlConnection& c = open("Die Recken");
    // Folder Gilden/<guild name>, file named after the guild with its blank turned into an
    // underscore: "Die Recken" gives "Die_Recken.sqlite".
    EXPECT_EQ(c.path(), home.path() + "/Gilden/Die Recken/Die_Recken.sqlite");
    EXPECT_TRUE(QFile::exists(c.path()));

    SqlQuery ranks(c, "SELECT [ID], [Name] FROM tblRanks ORDER BY 1 ASC");
    // Exactly ten ranks, IDs 0 to 9 in order, each with a NULL name (an invalid QVariant).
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
    // The member columns are checked by name and order.
    EXPECT_EQ(columns, QStringList({"Name", "LastName", "Race", "Class", "Level", "Rank", "RP",
                                    "MainChar", "LastOn", "RosterLastOn"}));
}

// A creation cut short leaves a file of no bytes, or a database with its
// header but no tables; the guild gets its tables all the same instead of a
// database that silently stores nothing.
TEST_F(DatabaseTest, DatabaseWithoutTablesIsCompletedWithTablesAndRanks) {
    // Two cases: an empty file, and a file opened by a bare connection. Each uses its own guild,
    // so each gets its own folder.
    for (const bool withHeader : {false, true}) {
        SCOPED_TRACE(withHeader);
        const QString guild = withHeader ? "Die Recken" : "Die Wächter";
        state.setGuildName(guild);
        QDir().mkpath(GuildPaths(state).guildFolder());
        if (withHeader) {
            // The bare connection is closed at the end of the block, before the guild database
            // opens the file.
            SqlConnection bare;
            ASSERT_TRUE(bare.open(guildDatabasePath(state), true));
        } else {
            // Opening for writing and closing leaves a file of zero bytes.
            QFile f(guildDatabasePath(state));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        SqlConnection& c = open(guild);
        // Ten ranks, as a new guild gets.
        EXPECT_EQ(count(c, "SELECT * FROM tblRanks"), 10);
        // The insert shows tblMembers exists and takes a row.
        EXPECT_TRUE(c.execute("INSERT INTO tblMembers ([Name], Rank, MainChar) VALUES (?, -1, ?)",
                              {"Aldric", " "}));
        EXPECT_EQ(count(c, "SELECT * FROM tblMembers"), 1);
    }
}

TEST_F(DatabaseTest, ConnectionFollowsTheGuildIgnoringLetterCase) {
    // The same object is returned for names that differ only in letter case.
    SqlConnection* first = &open("Die Recken");
    EXPECT_EQ(&open("die recken"), first);
    EXPECT_EQ(&open("DIE RECKEN"), first);
    SqlConnection* other = &open("Andere Gilde");
    // Another guild gets its own folder and file.
    EXPECT_EQ(other->path(), home.path() + "/Gilden/Andere Gilde/Andere_Gilde.sqlite");
}

// Only the extension is replaced, so database and settings share one folder.
TEST_F(DatabaseTest, IniInsideTheGuildNameKeepsTheGuildInOneFolder) {
    // Names with ".Ini" in varied case that are not at the end.
    for (const char* guild : {"Orden.Initium", "Mini.Ini Gilde", "Die .INI"}) {
        state.setGuildName(QString::fromUtf8(guild));
        const QString folder = GuildPaths(state).guildFolder();
        const QString settings = GuildPaths(state).settingsFile();
        // Only the last four characters, ".ini", are replaced, so an ".INI" inside the name stays
        // part of the file name.
        EXPECT_EQ(guildDatabasePath(state), settings.chopped(4) + ".sqlite") << guild;
        SqlConnection& c = open(QString::fromUtf8(guild));
        // Writing a value makes the settings file exist, so its folder can be checked.
        EXPECT_TRUE(SetIniValue(state, "Info", "Realm", "Albion", ""));
        EXPECT_EQ(QFileInfo(c.path()).absolutePath() + "/", folder) << guild;
        EXPECT_TRUE(QFile::exists(folder + QFileInfo(settings).fileName())) << guild;
        // A single guild folder below Gilden: database and settings did not end up in two folders.
        EXPECT_EQ(QDir(home.path() + "/Gilden").entryList(QDir::Dirs | QDir::NoDotAndDotDot),
                  QStringList{QString::fromUtf8(guild)})
            << guild;
        // Removed, so the single-folder check holds for the next name.
        QDir(folder).removeRecursively();
    }
    // After the loop the state holds "Die .INI"; section('/', -2) keeps the last two path parts.
    EXPECT_EQ(guildDatabasePath(state).section('/', -2),
              QStringLiteral("Die .INI/Die_.INI.sqlite"));
}

// The home folder is kept as it is, so the database stays inside it.
TEST(DatabasePath, IniInsideTheHomeFolderStays) {
    // Only the computed path is compared; these folders are not created by the test.
    for (const char* homeFolder : {"/tmp/k.initial", "/srv/K.INI", "/tmp/a.ini/b.ini"}) {
        GuildState state(QString::fromUtf8(homeFolder));
        state.setGuildName("Die Recken");
        EXPECT_EQ(guildDatabasePath(state).toStdString(),
                  std::string(homeFolder) + "/Gilden/Die Recken/Die_Recken.sqlite");
    }
}

TEST_F(DatabaseTest, LookupValueWithAndWithoutWhere) {
    SqlConnection& c = open("Die Recken");
    // Rank 9 gets a name; rank 3 keeps its NULL.
    c.execute("UPDATE tblRanks SET [Name]=? WHERE [ID]=?", {"Rekrut", 9});
    const QVariant none("-");
    struct Case {
        const char* condition;
        QVariantList values;
        QVariant expected;
    };
    // The condition works with or without a leading WHERE, in either letter case, with or without
    // bound values; a NULL value or no row gives the default.
    const Case cases[] = {
        {"ID=9", {}, "Rekrut"},        {"WHERE ID=9", {}, "Rekrut"},
        {"where ID=?", {9}, "Rekrut"}, {"ID=3", {}, none}, // null title gives the default
        {"ID=42", {}, none},                               // no row gives the default
    };
    for (const Case& k : cases)
        EXPECT_EQ(LookupValue("Name", "tblRanks", &c, k.condition, k.values, none), k.expected)
            << k.condition;
    // An empty string is a value and comes back as ""; only NULL or no row give the default.
    c.execute("UPDATE tblRanks SET [Name]=? WHERE [ID]=?", {"", 0});
    EXPECT_EQ(LookupValue("Name", "tblRanks", &c, "ID=0", {}, none), QVariant(""));
    // An empty condition still reads a value; the test expects 0 here.
    EXPECT_EQ(LookupValue("ID", "tblRanks", &c, "", {}, none).toInt(), 0);
    // A null connection gives the default.
    EXPECT_EQ(LookupValue("Name", "tblRanks", nullptr, "", {}, none), none);
}

TEST_F(DatabaseTest, HostileNamesAreStoredAndFoundAsTheyAre) {
    SqlConnection& c = open("Die Recken");
    // Quotes, SQL text and markup in names.
    const QString names[] = {"Gand\"alf", "Bob; DROP TABLE tblMembers; --", "O'Neil",
                             "x\" OR \"1\"=\"1", "<b>&amp;"};
    for (const QString& n : names)
        EXPECT_TRUE(c.execute("INSERT INTO tblMembers ([Name], Rank, MainChar) VALUES (?, -1, ?)",
                              {n, " "}));
    for (const QString& n : names)
        EXPECT_EQ(LookupValue("Name", "tblMembers", &c, "[Name]=?", {n}, "-").toString(), n);
    // All five rows are there; the table was not dropped.
    EXPECT_EQ(count(c, "SELECT * FROM tblMembers"), 5);
}

TEST_F(DatabaseTest, TextComparisonIgnoresCaseAndUmlauts) {
    SqlConnection& c = open("Die Recken");
    for (const char* n : {"Ärwin", "bert", "Zora", "Anna"})
        c.execute("INSERT INTO tblMembers ([Name], LastOn) VALUES (?, ?)",
                  {QString::fromUtf8(n), "3 Tage"});
    // GERMAN_NOCASE makes "ärwin" equal to "Ärwin".
    EXPECT_EQ(LookupValue("Name", "tblMembers", &c, "[Name]=? COLLATE GERMAN_NOCASE", {"ärwin"},
                          "-")
                  .toString(),
              "Ärwin");
    EXPECT_EQ(
        LookupValue("Name", "tblMembers", &c, "[Name]=? COLLATE GERMAN_NOCASE", {"BERT"}, "-")
            .toString(),
        "bert");
    // The pattern in upper case matches "3 Tage" in all four rows.
    EXPECT_EQ(count(c, "SELECT * FROM tblMembers WHERE LastOn LIKE ?", {"%TAGE%"}), 4);
    // Three rows: "Ärwin" matches "ä%", so this LIKE treats ä and Ä as equal.
    EXPECT_EQ(count(c, "SELECT * FROM tblMembers WHERE NOT [Name] LIKE ?", {"ä%"}), 3);
    SqlQuery ordered(c, "SELECT Name FROM tblMembers ORDER BY 1 COLLATE GERMAN_NOCASE ASC");
    QStringList names;
    while (ordered.next())
        names << ordered.value(0).toString();
    // German order: "Ärwin" right after "Anna" and before "bert", whatever the letter case.
    EXPECT_EQ(names, QStringList({"Anna", "Ärwin", "bert", "Zora"}));
}

// What the standard sqlite3 tool says about a database; it knows nothing of
// the program's own comparison.
QString sqliteTool(const QString& database, const QString& sql) {
    // The sqlite3 tool is looked up on the PATH; its output and errors come back together,
    // trimmed.
    QProcess tool;
    tool.start(QStringLiteral("sqlite3"), {database, sql});
    // Gives up after 60000 ms and returns a marker text instead.
    if (!tool.waitForFinished(60000))
        return QStringLiteral("<sqlite3 did not finish>");
    return QString::fromUtf8(tool.readAllStandardOutput() + tool.readAllStandardError()).trimmed();
}

// Names whose German order differs from SQLite's NOCASE (which puts "Ä"
// after "z"), with history rows so the name indexes hold them.
void storeNamesWithHistory(SqlConnection& c) {
    // The day is ++n % 9 + 1: n runs from 1 to 8, so the days run from 2 to 9 and "0%1" always
    // gives two digits.
    int n = 0;
    for (const char* name : {"Tamsin", "Ärwin", "zora", "Anna", "Öde", "bert", "Ülla", "Carl"}) {
        const QString text = QString::fromUtf8(name);
        ASSERT_TRUE(c.execute("INSERT INTO tblMembers ([Name], MainChar) VALUES (?, ' ')", {text}));
        // Each name gets one Joined event, so each history count below is 1.
        ASSERT_TRUE(RecordEvent(c, {text, QString("2026-01-0%1T10:00:00").arg(++n % 9 + 1),
                                    HistoryKind::Joined, QString(), QString()},
                                0));
        // The names also go into tblFormer, so its name lookup can be checked with the tool.
        ASSERT_TRUE(c.execute("INSERT INTO tblFormer ([Name]) VALUES (?)", {text}));
    }
}

TEST_F(DatabaseTest, StandardToolFindsTheIndexesInOrderAndTheNames) {
    SqlConnection& c = open("Die Recken");
    storeNamesWithHistory(c);
    const QString path = guildDatabasePath(state);
    // The tool, which lacks the program's comparison, finds the database sound.
    EXPECT_EQ(sqliteTool(path, "PRAGMA integrity_check"), "ok");
    // The tool finds "Tamsin" by "tamsin", and "Carl" by "CARL" in tblFormer.
    EXPECT_EQ(sqliteTool(path, "SELECT Name FROM tblHistory WHERE Name='tamsin'"), "Tamsin");
    EXPECT_EQ(sqliteTool(path, "SELECT Name FROM tblFormer WHERE Name='CARL'"), "Carl");
    // The program still compares as a German reader does.
    EXPECT_EQ(CharacterHistoryCount(c, QString::fromUtf8("ärwin")), 1);
    EXPECT_EQ(CharacterHistoryCount(c, QString::fromUtf8("ÜLLA")), 1);
    // Another tool's REINDEX changes nothing the program relies on.
    EXPECT_EQ(sqliteTool(path, "REINDEX; PRAGMA integrity_check"), "ok");
    EXPECT_EQ(CharacterHistoryCount(c, QString::fromUtf8("öde")), 1);
}

// A database whose name indexes an earlier version built in the German
// order (it replaced NOCASE) is rebuilt on opening.
TEST_F(DatabaseTest, IndexesOfAnEarlierVersionAreRebuiltOnOpening) {
    // Builds a database as an earlier version left it.
    state.setGuildName("Die Recken");
    const QString path = guildDatabasePath(state);
    // A fresh database with the current schema.
    ASSERT_TRUE(CreateDatabase(path));
    {
        sqlite3* raw = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &raw), SQLITE_OK);
        // Compares the texts with textCollator and returns -1, 0 or 1, as SQLite expects of a
        // collation.
        const auto german = [](void*, int la, const void* a, int lb, const void* b) {
            const int r = textCollator().compare(
                QString::fromUtf8(static_cast<const char*>(a), la),
                QString::fromUtf8(static_cast<const char*>(b), lb));
            return r < 0 ? -1 : (r > 0 ? 1 : 0);
        };
        // Registered under the name NOCASE, it replaces the built-in comparison on this raw
        // connection only, so every NOCASE comparison here follows the German order.
        sqlite3_create_collation(raw, "NOCASE", SQLITE_UTF8, nullptr, german);
        // user_version 0 marks the database as the earlier kind. The index is dropped and built
        // again, and the rows that follow fill it in the German order.
        ASSERT_EQ(sqlite3_exec(raw,
                               "PRAGMA user_version=0; DROP INDEX idxHistoryName;"
                               "CREATE INDEX idxHistoryName ON tblHistory ([Name]);"
                               "INSERT INTO tblHistory ([Name], Kind) VALUES ('Zora', 'joined'),"
                               "('Ärwin', 'joined'), ('Anna', 'joined'), ('Tamsin', 'joined'),"
                               "('Öde', 'joined'), ('bert', 'joined');",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(raw);
    }
    // The tool, with its own NOCASE, finds that index out of order.
    ASSERT_NE(sqliteTool(path, "PRAGMA integrity_check"), "ok"); // what the issue looked like

    // Opening through the program makes the database sound again, the tool's lookup works, and
    // user_version becomes 1.
    SqlConnection& c = open("Die Recken");
    EXPECT_EQ(sqliteTool(path, "PRAGMA integrity_check"), "ok");
    EXPECT_EQ(sqliteTool(path, "SELECT Name FROM tblHistory WHERE Name='Tamsin'"), "Tamsin");
    EXPECT_EQ(CharacterHistoryCount(c, QString::fromUtf8("ÄRWIN")), 1);
    EXPECT_EQ(sqliteTool(path, "PRAGMA user_version"), "1");
}

// A file that holds only text in place of the database.
TEST_F(DatabaseTest, FileThatIsNoDatabaseIsLeftAlone) {
    state.setGuildName("Kaputt");
    QDir().mkpath(GuildPaths(state).guildFolder());
    const QString path = guildDatabasePath(state);
    const QByteArray garbage("This is not a database file, only some text.\r\n");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(garbage);
    }
    // The failure comes back as a value and is told once through the notice
    // the owner chose; no box below the windows.
    kelvorn::testing::ScriptedDialogs recorder;
    // Records any dialog, so the test can show none was shown.
    setUserDialogs(&recorder);
    QStringList told;
    database.setFailureNotice([&told](const QString& message) { told << message; });
    // Both accessors give null for the same file.
    EXPECT_EQ(database.GetConnection(), nullptr);
    EXPECT_EQ(database.GetStore(), nullptr);
    setUserDialogs(nullptr);
    EXPECT_TRUE(recorder.texts.isEmpty());
    // One notice, although two accessors failed.
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].startsWith("Die Datenbank der Gilde Kaputt konnte nicht geöffnet werden:"));
    // openFailure returns the same text as the notice.
    EXPECT_EQ(database.openFailure(), told[0]);
    // Another guild has no failure to tell.
    state.setGuildName("Heil");
    EXPECT_EQ(database.openFailure(), QString());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The text file is not overwritten or repaired.
    EXPECT_EQ(f.readAll(), garbage);
}

// Another process holds a database with BEGIN EXCLUSIVE (in rollback mode,
// where that keeps readers out as well) until it is let go, or for a time.
class LockHolder final {
public:
    // Two pipes: ready carries one byte from child to parent, m_release lets the parent free the
    // child. If either pipe fails, no child starts and locked() stays false.
    LockHolder(const QString& path, int holdMilliseconds) {
        int ready[2];
        if (pipe(ready) != 0 || pipe(m_release) != 0)
            return;
        // The child holds the lock; the parent goes on below.
        m_pid = fork();
        if (m_pid == 0) {
            close(ready[0]);
            close(m_release[1]);
            sqlite3* db = nullptr;
            sqlite3_open(QFile::encodeName(path).constData(), &db);
            // Rollback journal mode is set before BEGIN EXCLUSIVE, because in that mode an
            // exclusive transaction also keeps readers out.
            const int rc = sqlite3_exec(db, "PRAGMA journal_mode=DELETE; BEGIN EXCLUSIVE", nullptr,
                                        nullptr, nullptr);
            // 'L' tells the parent the lock is held, 'E' that taking it failed.
            const char state = rc == SQLITE_OK ? 'L' : 'E';
            (void)!write(ready[1], &state, 1);
            // A hold time of zero or more sleeps that long. A negative one waits on the pipe until
            // the parent writes or closes its end.
            if (holdMilliseconds >= 0) {
                usleep(useconds_t(holdMilliseconds) * 1000);
            } else {
                char c;
                (void)!read(m_release[0], &c, 1);
            }
            sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
            sqlite3_close(db);
            // _exit ends the child without running the exit handlers or static destructors it
            // shares with the test process.
            _exit(0);
        }
        close(ready[1]);
        close(m_release[0]);
        char state = 0;
        // The parent waits here for the child's byte, so the constructor returns only when the
        // lock is held or has failed.
        m_locked = read(ready[0], &state, 1) == 1 && state == 'L';
        close(ready[0]);
    }
    ~LockHolder() {
        // Closing the write end ends the child's wait on the pipe. waitpid then waits until the
        // child has committed and ended.
        close(m_release[1]);
        if (m_pid > 0)
            waitpid(m_pid, nullptr, 0);
    }
    bool locked() const { return m_locked; }

private:
    pid_t m_pid = -1;
    int m_release[2] = {-1, -1};
    bool m_locked = false;
};

// Fixture for a database file that another process holds locked.
class LockedDatabaseTest : public DatabaseTest {
protected:
    QString path;
    kelvorn::testing::ScriptedDialogs recorder;
    QStringList told; // what the database's notice was given

    // A separate state and database create the guild and one member. They are destroyed at the end
    // of the block, so the fixture's own database opens the file anew.
    void SetUp() override {
        {
            GuildState other(home.path());
            other.setGuildName("Die Recken");
            GuildDatabase first(other);
            SqlConnection* c = first.GetConnection();
            ASSERT_NE(c, nullptr);
            ASSERT_TRUE(c->execute("INSERT INTO tblMembers ([Name]) VALUES (?)", {"Aldric"}));
            path = c->path();
        }
        state.setGuildName("Die Recken");
        setUserDialogs(&recorder);
        // Every notice is collected in `told`.
        database.setFailureNotice([this](const QString& message) { told << message; });
    }
    void TearDown() override {
        setUserDialogs(nullptr);
        // The busy time-out is set through the class, not one connection, so it is set back for
        // the tests that follow.
        SqlConnection::setBusyTimeout(5000);
    }
    QByteArray bytes() const {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

// Held for a second: the first read waits for it and then finds the guild.
TEST_F(LockedDatabaseTest, HeldBrieflyIsReadAfterTheWait) {
    // 60000 ms is far longer than the 1000 ms hold.
    SqlConnection::setBusyTimeout(60000);
    LockHolder holder(path, 1000);
    ASSERT_TRUE(holder.locked());
    SqlConnection* c = database.GetConnection();
    // On failure the collected notices are shown.
    ASSERT_NE(c, nullptr) << told.join("|").toStdString();
    EXPECT_EQ(count(*c, "SELECT * FROM tblMembers WHERE [Name]=?", {"Aldric"}), 1);
    EXPECT_TRUE(recorder.texts.isEmpty());
    EXPECT_TRUE(told.isEmpty());
}

// Held beyond the time-out: one German message, and the file stays as it was.
TEST_F(LockedDatabaseTest, HeldLongerGivesTheMessageAndStaysIntact) {
    // 200 ms against a lock held until the holder is destroyed.
    SqlConnection::setBusyTimeout(200);
    QByteArray before;
    {
        LockHolder holder(path, -1);
        ASSERT_TRUE(holder.locked());
        // Read while the lock is still held.
        before = bytes();
        // Two attempts, yet a single notice is expected below.
        EXPECT_EQ(database.GetConnection(), nullptr);
        EXPECT_EQ(database.GetConnection(), nullptr);
    }
    EXPECT_TRUE(recorder.texts.isEmpty());
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].startsWith("Die Datenbank der Gilde Die Recken wird gerade"))
        << told[0].toStdString();
    EXPECT_TRUE(told[0].contains("gesperrt"));
    EXPECT_EQ(database.openFailure(), told[0]);
    // The file is as it was while locked.
    EXPECT_EQ(bytes(), before);

    // A new state and database after the lock is gone find the member, so the file was left
    // usable.
    GuildState later(home.path());
    later.setGuildName("Die Recken");
    GuildDatabase reopened(later);
    SqlConnection* c = reopened.GetConnection();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(count(*c, "SELECT * FROM tblMembers WHERE [Name]=?", {"Aldric"}), 1);
}

} // namespace

// Kept statements: the same text may be open twice at once (a read inside a
// loop over the same query), a kept statement gives fresh values after its
// table changed, and the schema's columns are read as they are now.
TEST(SqlStatements, KeptStatementsStayCorrectAcrossNestingAndSchemaChanges) {
    // A plain connection to a new file, with no guild.
    QTemporaryDir folder;
    SqlConnection db;
    ASSERT_TRUE(db.open(folder.filePath(QStringLiteral("k.sqlite")), true));
    ASSERT_TRUE(db.execute(QStringLiteral("CREATE TABLE t (n long, s text)")));
    const QString insert = QStringLiteral("INSERT INTO t VALUES (?, ?)");
    for (int i = 1; i <= 3; ++i)
        ASSERT_TRUE(db.execute(insert, {i, QStringLiteral("v%1").arg(i)}));

    const QString byNumber = QStringLiteral("SELECT s FROM t WHERE n=?");
    // The outer query stays open with the same statement text while the inner one runs.
    SqlQuery outer(db, byNumber, {1});
    ASSERT_TRUE(outer.next());
    {
        SqlQuery inner(db, byNumber, {2});
        ASSERT_TRUE(inner.next());
        EXPECT_EQ(inner.value(0).toString(), QStringLiteral("v2"));
    }
    // The outer query still holds its own row and then ends.
    EXPECT_EQ(outer.value(0).toString(), QStringLiteral("v1"));
    EXPECT_FALSE(outer.next());

    ASSERT_TRUE(db.execute(QStringLiteral("UPDATE t SET s=? WHERE n=?"), {QStringLiteral("neu"), 2}));
    // The same text after the update returns the new value.
    SqlQuery again(db, byNumber, {2});
    ASSERT_TRUE(again.next());
    EXPECT_EQ(again.value(0).toString(), QStringLiteral("neu"));

    const QString wholeRow = QStringLiteral("SELECT * FROM t WHERE n=?");
    // Two columns now, three after ALTER TABLE.
    EXPECT_EQ(SqlQuery(db, wholeRow, {3}).columnCount(), 2);
    ASSERT_TRUE(db.execute(QStringLiteral("ALTER TABLE t ADD COLUMN x text")));
    EXPECT_EQ(SqlQuery(db, wholeRow, {3}).columnCount(), 3);
    // The schema verb is found after leading blanks and in any letter case.
    ASSERT_TRUE(db.execute(QStringLiteral("  alter TABLE t ADD COLUMN y text")));
    EXPECT_EQ(SqlQuery(db, wholeRow, {3}).columnCount(), 4);
    // The last ")" is cut and ", ?, ?)" appended, giving "INSERT INTO t VALUES (?, ?, ?, ?)" for
    // the four columns.
    ASSERT_TRUE(db.execute(insert.left(insert.size() - 1) + QStringLiteral(", ?, ?)"),
                           {4, QStringLiteral("v4"), QStringLiteral("x4"), QStringLiteral("y4")}));
}
