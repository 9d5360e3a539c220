// SPDX-License-Identifier: GPL-3.0-or-later
// One table of cases run against both guild store engines: the SQLite file
// and a guild on the private PostgreSQL server. Each case renders what the
// store gives as text; both engines must give exactly the expected text.
#include "core/guilddatabase.h"
#include "core/pgguildstore.h"
#include "core/sqliteguildstore.h"

#include "support/pgtestserver.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>

namespace kelvorn::core {
namespace {

using kelvorn::test::PgTestServer;

// Runs one table of cases, plus a member-list check, against the SQLite store and the PostgreSQL
// store, and requires both to give the same results. Each case gets a newly seeded guild from
// freshStore and runs against the GuildStore interface. It turns what the store returns into text
// with the opt, namesOf, rowOf and eventsOf helpers, and compares that text with the expected
// string. The PostgreSQL server and its database are set up once per suite in SetUpTestSuite. Each
// case then opens its own guild there by name, so no case sees another case's writes.
const QString kDatabase = QStringLiteral("engine_tests");

// A missing value prints as "∅", so an absent value stays distinct from an empty or blank string
// in the expected text.
QString opt(const std::optional<QString>& text) {
    return text ? *text : QStringLiteral("∅");
}

QString opt(const std::optional<qint64>& number) {
    return number ? QString::number(*number) : QStringLiteral("∅");
}

// Joins the names with commas in the order the store returned them, which is what the ordering
// cases compare.
QString namesOf(const std::vector<Member>& members) {
    QStringList names;
    for (const Member& m : members)
        names << opt(m.name);
    return names.join(QLatin1Char(','));
}

// Ten fields joined by '|'. rosterLastOn is appended without opt, so it shows as an empty field in
// every expected row here, which gives each row a trailing '|'.
QString rowOf(const Member& m) {
    return QStringList{opt(m.name),      opt(m.lastName), opt(m.race),    opt(m.characterClass),
                       opt(m.level),     opt(m.rank),     opt(m.realmPoints), opt(m.mainChar),
                       opt(m.lastOn),    m.rosterLastOn}
        .join(QLatin1Char('|'));
}

// Each event becomes "name kind old>new", with the kind as its enum's integer. For example,
// Ärwin's level event from 49 to 50 renders as "Ärwin 4 49>50".
QString eventsOf(const QList<HistoryEvent>& events) {
    QStringList lines;
    for (const HistoryEvent& e : events)
        lines << e.name + QLatin1Char(' ') + QString::number(int(e.kind)) + QLatin1Char(' ') +
                     e.oldValue + QLatin1Char('>') + e.newValue;
    return lines.join(QLatin1Char(','));
}

// A null pointer for race, class or last login gives an invalid QVariant, which the update cases
// rely on to mean "keep the stored value". lastName is always set, so every update made through
// this helper has a non-null last name.
MemberUpdate updateOf(const char* lastName, const char* race, const char* cls, QVariant level,
                      QVariant rank, QVariant rp, const char* lastOn) {
    MemberUpdate u;
    u.lastName = QString::fromUtf8(lastName);
    u.race = race ? QVariant(QString::fromUtf8(race)) : QVariant();
    u.characterClass = cls ? QVariant(QString::fromUtf8(cls)) : QVariant();
    u.level = level;
    u.rank = rank;
    u.realmPoints = rp;
    u.lastOn = lastOn ? QVariant(QString::fromUtf8(lastOn)) : QVariant();
    return u;
}

// The same guild on either engine: members with umlauts, letter case,
// missing values and alts, added in this order.
void seed(GuildStore& store) {
    // A row with a null main pointer never calls setMainChar. The default MemberUpdate has a null
    // lastName, and seed takes that as "add only", which is how Bob stays a row of missing values.
    struct Row {
        const char* name;
        MemberUpdate update;
        const char* main;
    };
    const Row rows[] = {
        {"Zora", updateOf("Öl", "Elf", "Magier", 50, 1, qint64(99999999999), "heute"), nullptr},
        {"Ärwin", updateOf("Eisenfaust", "Zwerg", "Krieger", 50, 2, 1200, "2 Wochen"), nullptr},
        {"arnold", updateOf(" ", "Kelte", "Barde", 12, 5, 30, "inaktiv"), "Ärwin"},
        {"Bob", MemberUpdate{}, nullptr},
        {"Bobby", updateOf("B", nullptr, nullptr, 7, QVariant(), QVariant(), "Inaktiv"), "zora"},
        {"Arzt", updateOf("ärger", "Elf", "barde", 30, 3, 500, "1 Woche"), nullptr},
        {"Ötzi", updateOf("Öde", "Zwerg", "Krieger", 30, 2, 500, nullptr), nullptr},
    };
    // The rows are added in array order, which the storage-order cases expect back. Bobby's main
    // is written "zora" so that a case-insensitive main lookup gets tested.
    for (const Row& row : rows) {
        const QString name = QString::fromUtf8(row.name);
        // ASSERT_TRUE in a void helper returns only from seed, not from the test. Later failures
        // then show up in the case comparisons.
        ASSERT_TRUE(store.addMember(name)) << row.name << store.errorText().toStdString();
        if (!row.update.lastName.isNull()) {
            ASSERT_TRUE(store.updateMember(store.findMember(name)->key, row.update));
        }
        if (row.main) {
            ASSERT_TRUE(store.setMainChar(name, QString::fromUtf8(row.main)));
        }
    }
}

// One case: a label that appears in failure output, a function run on a freshly seeded store, and
// the exact text its result must match.
struct StoreCase {
    const char* name;
    std::function<QString(GuildStore&)> run;
    const char* expected;
};

// The column index and direction are passed straight to members(). Which field each index sorts by
// can be seen from the case labels in kCases.
QString orderBy(GuildStore& store, int column, bool descending) {
    return namesOf(store.members({column, descending}));
}

// In the ascending orders, members with a missing value come first. For example, Bob, who has no
// update, leads "order by last name", and Bob and Bobby, who have no race, lead "order by race".
const StoreCase kCases[] = {
    // --- ordering: German, letter case ignored, missing values first ascending
    {"order by name", [](GuildStore& s) { return orderBy(s, 1, false); },
     "arnold,Ärwin,Arzt,Bob,Bobby,Ötzi,Zora"},
    {"order by name descending", [](GuildStore& s) { return orderBy(s, 1, true); },
     "Zora,Ötzi,Bobby,Bob,Arzt,Ärwin,arnold"},
    {"order by last name", [](GuildStore& s) { return orderBy(s, 2, false); },
     "Bob,arnold,Arzt,Bobby,Ärwin,Ötzi,Zora"},
    {"order by race", [](GuildStore& s) { return orderBy(s, 3, false); }, "Bob,Bobby,Arzt,Zora,arnold,Ärwin,Ötzi"},
    {"order by class descending", [](GuildStore& s) { return orderBy(s, 4, true); }, "Zora,Ärwin,Ötzi,arnold,Arzt,Bob,Bobby"},
    {"order by level", [](GuildStore& s) { return orderBy(s, 5, false); }, "Bob,Bobby,arnold,Arzt,Ötzi,Ärwin,Zora"},
    {"order by level descending", [](GuildStore& s) { return orderBy(s, 5, true); }, "Ärwin,Zora,Arzt,Ötzi,arnold,Bobby,Bob"},
    {"order by rank", [](GuildStore& s) { return orderBy(s, 6, false); }, "Bob,Bobby,Zora,Ärwin,Ötzi,Arzt,arnold"},
    {"order by realm points descending", [](GuildStore& s) { return orderBy(s, 7, true); }, "Zora,Ärwin,Arzt,Ötzi,arnold,Bob,Bobby"},
    {"order by main character", [](GuildStore& s) { return orderBy(s, 8, false); }, "Ärwin,Arzt,Bob,Ötzi,Zora,arnold,Bobby"},
    {"order by last login", [](GuildStore& s) { return orderBy(s, 9, false); }, "Bob,Ötzi,Arzt,Ärwin,Zora,arnold,Bobby"},
    {"storage order", [](GuildStore& s) { return namesOf(s.membersInStorageOrder()); },
     "Zora,Ärwin,arnold,Bob,Bobby,Arzt,Ötzi"},
    {"members one at a time, in storage order with every value",
     [](GuildStore& s) {
         // Collects every member through the callback, then keeps the third to fifth rows (arnold,
         // Bob, Bobby) and appends the total, so "of 7" shows that no row was skipped.
         QStringList rows;
         s.forEachMemberInStorageOrder([&rows](Member&& m) { rows << rowOf(m); });
         return rows.mid(2, 3).join(QLatin1Char(',')) + QStringLiteral(" of %1").arg(rows.size());
     },
     "arnold| |Kelte|Barde|12|5|30|Ärwin|inaktiv|,Bob|∅|∅|∅|∅|-1|∅| |∅|,"
     "Bobby|B|∅|∅|7|-1|∅|zora|Inaktiv| of 7"},
    {"stored names", [](GuildStore& s) { return s.memberNames().join(QLatin1Char(',')); },
     "Zora,Ärwin,arnold,Bob,Bobby,Arzt,Ötzi"},
    // --- finding by name: whole name, letter case ignored, umlauts kept apart
    {"find with other letter case",
     [](GuildStore& s) { return rowOf(*s.findMember(QStringLiteral("ÄRWIN"))); }, "Ärwin|Eisenfaust|Zwerg|Krieger|50|2|1200| |2 Wochen|"},
    {"find a row of missing values",
     [](GuildStore& s) { return rowOf(*s.findMember(QStringLiteral("bob"))); }, "Bob|∅|∅|∅|∅|-1|∅| |∅|"},
    {"no prefix match, no umlaut folding",
     [](GuildStore& s) {
         // A false has_value() prints as 0. A prefix ("Bo"), an umlaut written without its dots
         // ("Arwin") and a trailing space ("Bob ") must all fail to find a member.
         return QStringLiteral("%1 %2 %3")
             .arg(s.findMember(QStringLiteral("Bo")).has_value())
             .arg(s.findMember(QStringLiteral("Arwin")).has_value())
             .arg(s.findMember(QStringLiteral("Bob ")).has_value());
     },
     "0 0 0"},
    {"alts by name", [](GuildStore& s) { return namesOf(s.altsOf(QStringLiteral("ärwin"), true)); },
     "arnold"},
    {"alts of a main written in other case",
     [](GuildStore& s) { return namesOf(s.altsOf(QStringLiteral("Zora"), false)); }, "Bobby"},
    {"main characters except one",
     [](GuildStore& s) { return namesOf(s.mainCharsExcept(QStringLiteral("ZORA"))); }, "Ärwin,Arzt,Bob,Ötzi"},
    {"counts",
     [](GuildStore& s) {
         // Seven members, three active mains: Zora, Ärwin and Arzt. arnold and Bobby have a main
         // character, and Bob and Ötzi have no last login, so those four are not counted.
         return QStringLiteral("%1 %2").arg(s.memberCount()).arg(s.activeMainCount());
     },
     "7 3"},
    {"active main characters: an empty or blank main character, a last login without \"tiv\"",
     [](GuildStore& s) {
         // Arzt's new last login "Aktiv" contains "tiv", and Bob gains a last login. The next two
         // calls set an empty main for Zora and a blank one for Ärwin, and the case expects 2 as
         // the resulting count.
         s.updateMember(s.findMember(QStringLiteral("Arzt"))->key,
                        updateOf("ärger", nullptr, nullptr, QVariant(), QVariant(), QVariant(),
                                 "Aktiv"));
         s.updateMember(s.findMember(QStringLiteral("Bob"))->key,
                        updateOf(" ", nullptr, nullptr, QVariant(), QVariant(), QVariant(),
                                 "kürzlich"));
         s.setMainChar(QStringLiteral("Zora"), QStringLiteral(""));
         s.setMainChar(QStringLiteral("Ärwin"), QStringLiteral("  "));
         return QString::number(s.activeMainCount());
     },
     "2"},
    // --- writes
    {"update keeps what is not given and makes a blank main",
     [](GuildStore& s) {
         // Race, level and realm points are passed as "not given" and stay ∅. Last name, class,
         // rank and last login are given and replace the stored values.
         const Member bob = *s.findMember(QStringLiteral("Bob"));
         s.updateMember(bob.key, updateOf("Baum", nullptr, "Heiler", QVariant(), 4, QVariant(),
                                          "2 Wochen"));
         return rowOf(*s.findMember(QStringLiteral("Bob")));
     },
     "Bob|Baum|∅|Heiler|∅|4|∅| |2 Wochen|"},
    {"alts move to a new main",
     [](GuildStore& s) {
         // The old main is given in capitals, so the alts are matched case-insensitively. arnold,
         // Ärwin's only alt, must end up under Arzt.
         s.moveAlts(QStringLiteral("ÄRWIN"), QStringLiteral("Arzt"));
         return namesOf(s.altsOf(QStringLiteral("Arzt"), true));
     },
     "arnold"},
    {"rank titles",
     [](GuildStore& s) {
         // Title 4 is set and then cleared with a null QString, so it lists as ∅ again.
         // rankTitles() returns ids 0 to 9 even without a title, and rankTitle() returns empty
         // text for 4 and for the unlisted 42.
         s.setRankTitle(3, QStringLiteral("Hauptmann"));
         s.setRankTitle(4, QStringLiteral("X"));
         s.setRankTitle(4, QString());
         QStringList rows;
         for (const RankTitleRow& r : s.rankTitles())
             rows << opt(r.id) + QLatin1Char(':') + opt(r.title);
         return rows.join(QLatin1Char(',')) + QLatin1Char(' ') + s.rankTitle(3) + QLatin1Char('/') +
                s.rankTitle(4) + QLatin1Char('/') + s.rankTitle(42);
     },
     "0:∅,1:∅,2:∅,3:Hauptmann,4:∅,5:∅,6:∅,7:∅,8:∅,9:∅ Hauptmann//"},
    // --- history, runs, former members
    {"history and the last run",
     [](GuildStore& s) {
         // Two events are recorded against the new run. Zora's event uses run 0 and an earlier
         // moment, so it counts for neither the run summary nor eventsSince.
         const qint64 run = s.startRun(QStringLiteral("2026-12-13T06:00:00"));
         s.recordEvent({QStringLiteral("Ärwin"), QStringLiteral("2026-12-13T06:00:00"),
                        HistoryKind::Level, QStringLiteral("49"), QStringLiteral("50")},
                       run);
         s.recordEvent({QStringLiteral("arnold"), QStringLiteral("2026-12-13T06:00:01"),
                        HistoryKind::Rank, QStringLiteral("6"), QStringLiteral("5")},
                       run);
         s.recordEvent({QStringLiteral("Zora"), QStringLiteral("2026-12-01T06:00:00"),
                        HistoryKind::Joined, QString(), kByHand},
                       0);
         const RunSummary last = s.lastRunSummary();
         // eventsSince lists arnold (06:00:01) before Ärwin (06:00:00), newest first. The history
         // lookup uses a lower-case name and the history count uses an upper-case one.
         return eventsOf(s.characterHistory(QStringLiteral("ärwin"), -1)) + QLatin1Char(' ') +
                eventsOf(s.eventsSince(QStringLiteral("2026-12-13T00:00:00"))) +
                QStringLiteral(" %1 %2 %3 %4 %5")
                    .arg(s.characterHistoryCount(QStringLiteral("ZORA")))
                    .arg(s.hasHistory())
                    .arg(last.levelUps)
                    .arg(last.rankChanges)
                    .arg(last.moment);
     },
     "Ärwin 4 49>50 arnold 5 6>5,Ärwin 4 49>50 1 1 1 1 2026-12-13T06:00:00"},
    {"the last run counts its own rows, also with other rows between them",
     [](GuildStore& s) {
         // The first run holds only a Joined row. The latest run's rows are interleaved with a
         // run-0 row, and the summary must still count only rows of the latest run.
         const QString moment = QStringLiteral("2026-12-13T06:00:00");
         const auto record = [&](HistoryKind kind, const char* from, const char* to, qint64 run) {
             s.recordEvent({QStringLiteral("Zora"), moment, kind, QString::fromUtf8(from),
                            QString::fromUtf8(to)},
                           run);
         };
         // Joined here belongs to the earlier run, so last.joined is 0. The Level change from 7 to
         // 6 is not a level-up, so levelUps stays 1.
         record(HistoryKind::Joined, "", "import", s.startRun(moment));
         const qint64 run = s.startRun(moment);
         record(HistoryKind::Level, "5", "6", run);
         record(HistoryKind::Joined, "", "hand", 0);
         record(HistoryKind::Level, "7", "6", run);
         record(HistoryKind::Left, "", "", run);
         record(HistoryKind::Restored, "", "import", run);
         record(HistoryKind::Rank, "3", "2", run);
         const RunSummary last = s.lastRunSummary();
         return QStringLiteral("%1 %2 %3 %4 %5")
             .arg(last.joined)
             .arg(last.restored)
             .arg(last.left)
             .arg(last.levelUps)
             .arg(last.rankChanges);
     },
     "0 1 1 1 1"},
    {"former members leave and come back",
     [](GuildStore& s) {
         // The person leaves by hand with a set moment, which shows up as leftAt in the
         // former-member text.
         HistoryContext byHand;
         byHand.moment = QStringLiteral("2026-12-13T07:00:00");
         s.moveToFormer(QStringLiteral("ärwin"), LeftHow::Hand, byHand);
         // The newest former id is taken right after leaving and looked up in capitals, and it is
         // the id used for both restores below.
         const qint64 id = s.newestFormerId(QStringLiteral("ÄRWIN"));
         QStringList former;
         for (const FormerMember& f : s.formerMembers())
             former << f.name + QLatin1Char('/') + f.level + QLatin1Char('/') + f.leftAt;
         // arnold is still listed as Ärwin's alt after Ärwin has left, which the expected "arnold"
         // confirms.
         const QString afterLeaving = former.join(QLatin1Char(',')) + QLatin1Char(' ') +
                                      namesOf(s.altsOf(QStringLiteral("Ärwin"), true));
         // A present member whose name only starts with the former name must not block the
         // restore.
         s.addMember(QStringLiteral("Ärwin2"));
         // The same id is restored twice. The first restore gives result 0 with the name Ärwin and
         // the second gives result 1, and the restored row must equal Ärwin's seeded values.
         const Restoration back = s.restoreFormer(id, kByHand, byHand);
         const Restoration again = s.restoreFormer(id, kByHand, byHand);
         return afterLeaving + QStringLiteral(" %1 %2 %3 %4")
                                   .arg(int(back.result))
                                   .arg(back.name)
                                   .arg(int(again.result))
                                   .arg(rowOf(*s.findMember(QStringLiteral("Ärwin"))));
     },
     "Ärwin/50/2026-12-13T07:00:00 arnold 0 Ärwin 1 Ärwin|Eisenfaust|Zwerg|Krieger|50|2|1200| |2 Wochen|"},
};

enum class Engine { Sqlite, Postgres };

class StoreEnginesTest : public ::testing::TestWithParam<Engine> {
protected:
    // Runs once for the suite. A missing server leaves server null, and the Postgres test then
    // fails with PgTestServer::failure().
    static void SetUpTestSuite() {
        server = PgTestServer::instance();
        if (server)
            databaseMade = server->createDatabase(kDatabase);
    }

    // A fresh guild of that name on the engine under test, seeded.
    GuildStore& freshStore(const QString& guild) {
        // Each call replaces the previous connection and store, so a case only ever sees the guild
        // it was given. The SQLite file is named after the guild inside this fixture's temporary
        // directory.
        if (GetParam() == Engine::Sqlite) {
            sqlite = std::make_unique<SqlConnection>();
            EXPECT_TRUE(sqlite->open(home.filePath(guild + QStringLiteral(".sqlite")), true));
            sqliteStore = std::make_unique<SqliteGuildStore>(*sqlite);
            EXPECT_TRUE(sqliteStore->prepareSchema());
            seed(*sqliteStore);
            return *sqliteStore;
        }
        // The database is reopened for each guild, and each guild name gets its own seeded store
        // on the same database.
        EXPECT_TRUE(pg.open(server->uri(kDatabase))) << pg.errorText().toStdString();
        QString error;
        pgStore = PgGuildStore::open(pg, guild, QStringLiteral("Ada"), true, &error);
        EXPECT_TRUE(pgStore) << error.toStdString();
        seed(*pgStore);
        return *pgStore;
    }

    // Shared across the suite because the server and database are made once in SetUpTestSuite.
    static inline PgTestServer* server = nullptr;
    static inline bool databaseMade = false;
    QTemporaryDir home;
    std::unique_ptr<SqlConnection> sqlite;
    std::unique_ptr<SqliteGuildStore> sqliteStore;
    PgConnection pg;
    std::unique_ptr<PgGuildStore> pgStore;
};

// One test over the whole table, so every case fails on its own with its label, and later cases
// still run after a failure.
TEST_P(StoreEnginesTest, EveryCaseGivesTheExpectedResult) {
    if (GetParam() == Engine::Postgres) {
        ASSERT_NE(server, nullptr) << PgTestServer::failure().toStdString();
        ASSERT_TRUE(databaseMade);
    }
    int n = 0;
    for (const StoreCase& c : kCases) {
        // The guild is numbered per case ("Gilde 1", "Gilde 2", …), so no two cases share a store.
        GuildStore& store = freshStore(QStringLiteral("Gilde %1").arg(++n));
        EXPECT_EQ(c.run(store).toStdString(), c.expected) << c.name;
    }
}

// One line per entry with five '|'-joined fields, so a failed comparison shows which entry
// differs.
QString listOf(const std::vector<MemberListEntry>& entries) {
    QStringList rows;
    for (const MemberListEntry& e : entries)
        rows << QStringList{e.name, e.lastName, e.mainChar, e.lastOn, e.characterClass}.join(
                    QLatin1Char('|'));
    return rows.join(QLatin1Char('\n'));
}

// The member list's own read gives what members({}) gives, its characters
// without a name left out: by name through the store's comparison, equal
// names (in any letter case) in the order they were stored.
TEST_P(StoreEnginesTest, MemberListHasTheOrderOfTheMembersByName) {
    if (GetParam() == Engine::Postgres) {
        ASSERT_NE(server, nullptr) << PgTestServer::failure().toStdString();
        ASSERT_TRUE(databaseMade);
    }
    GuildStore& store = freshStore(QStringLiteral("Liste"));
    // cache_size limits SQLite's page cache, which here makes the sort spill to temporary files.
    if (sqlite) { // a sorter small enough to spill to temporary files, as a large guild's does
        ASSERT_TRUE(sqlite->execute(QStringLiteral("PRAGMA cache_size=10")));
    }
    // Rows as the roster import stores them, with names another row may
    // already have (adding by hand would refuse those).
    const auto insertRow = [&](const QVariant& name) {
        if (sqlite)
            return sqlite->execute(
                QStringLiteral("INSERT INTO tblMembers ([Name], Rank, MainChar) VALUES (?, -1, ' ')"),
                {name});
        return pg.execute(
            QStringLiteral("INSERT INTO tblMembers (Name, Rank, MainChar) VALUES ($1, -1, ' ')"),
            {name});
    };
    // A row with no name at all, before the bulk rows. It has to be absent from the member list.
    ASSERT_TRUE(insertRow(QVariant()));
    // Names equal but for letter case, umlauts beside their base letters,
    // "ß" apart from "ss", an empty name, and values missing or empty.
    const char* const names[] = {"anna", "Ärger", "ANNA", "Arger", "Strauß", "Strauss", "",
                                 "ärger", "Anna", "strauß", "Zoë", "zoe", "Ölaf", "olaf",
                                 "Anna-Lena", "anna lena", "Ämil", "emil", "Émile", "ANNA"};
    const char* const lastOns[] = {"kürzlich", "inaktiv", "", nullptr, "2 Wochen"};
    const char* const classes[] = {"Barde", nullptr, "Hüterin", "", "Krieger", "barde"};
    constexpr int kCount = 1200;
    ASSERT_TRUE(store.begin());
    for (int i = 0; i < kCount; ++i) {
        // Since 7 and 20 share no factor, i*7 % 20 cycles through all 20 names every 20 rows. 1200
        // rows give each name 60 times, with same-name rows spread apart in storage order.
        ASSERT_TRUE(insertRow(QString::fromUtf8(names[(i * 7) % std::size(names)])));
        // Extra nameless rows at i = 0, 400 and 800. With the one above that makes four, which is
        // why the list must have memberCount() − 4 entries.
        if (i % 400 == 0) {
            ASSERT_TRUE(insertRow(QVariant()));
        }
    }
    // Without the nameless rows, index 7 + i is the i-th named imported row, because the seven
    // seeded members were stored first.
    std::vector<Member> stored = store.membersInStorageOrder();
    stored.erase(std::remove_if(stored.begin(), stored.end(),
                                [](const Member& m) { return !m.name; }),
                 stored.end());
    ASSERT_EQ(stored.size(), size_t(kCount + 7)); // the seeded guild's seven first
    for (int i = 0; i < kCount; ++i) {
        if (i % 11 == 0) // some rows keep the values of a row added by hand
            continue;
        // The last name tells equal names apart.
        const QByteArray lastName = i % 4 == 0 ? QByteArray(" ") : "Nachname " + QByteArray::number(i);
        // Class changes every three rows and last login every row, and level, rank and realm
        // points come from i. So rows with the same name mostly differ in more than their last
        // name.
        ASSERT_TRUE(store.updateMember(
            stored[size_t(7 + i)].key,
            updateOf(lastName.constData(), nullptr, classes[(i / 3) % std::size(classes)], i % 50,
                     i % 10, i, lastOns[i % std::size(lastOns)])));
    }
    // "Anna" also matches "anna" and "ANNA" rows if lookup is case-insensitive. Either way, the
    // commit must still succeed.
    ASSERT_TRUE(store.setMainChar(QStringLiteral("Anna"), QStringLiteral("Zora")));
    ASSERT_TRUE(store.setMainChar(QStringLiteral("olaf"), QStringLiteral("")));
    // All inserts and updates since begin() become visible together here, before any read.
    ASSERT_TRUE(store.commit()) << store.errorText().toStdString();

    const std::vector<MemberListEntry> list = store.memberListEntries();
    // The qualified call skips any override and runs GuildStore's own implementation. So the
    // engine's dedicated read is compared line by line with the generic one.
    const std::vector<MemberListEntry> byMembers = store.GuildStore::memberListEntries();
    EXPECT_EQ(list.size(), size_t(store.memberCount() - 4));
    EXPECT_EQ(listOf(list).toStdString(), listOf(byMembers).toStdString());
    // Each stored row is found once, in the order of its name: equal names
    // keep the order they were stored in.
    std::vector<Member> rows = store.members({});
    rows.erase(std::remove_if(rows.begin(), rows.end(), [](const Member& m) { return !m.name; }),
               rows.end());
    ASSERT_EQ(rows.size(), list.size());
    // Only neighbours whose names are equal ignoring letter case are checked. For those, the
    // earlier-stored row, with the smaller key, must come first.
    for (size_t i = 1; i < rows.size(); ++i)
        if (rows[i].name->compare(*rows[i - 1].name, Qt::CaseInsensitive) == 0) {
            EXPECT_LT(rows[i - 1].key, rows[i].key) << rows[i].name->toStdString();
        }
}

// The name generator makes the engine visible in test names, such as
// BothEngines/StoreEnginesTest.EveryCaseGivesTheExpectedResult/Postgres.
INSTANTIATE_TEST_SUITE_P(BothEngines, StoreEnginesTest,
                         ::testing::Values(Engine::Sqlite, Engine::Postgres),
                         [](const ::testing::TestParamInfo<Engine>& engine) {
                             return engine.param == Engine::Sqlite ? "Sqlite" : "Postgres";
                         });

} // namespace
} // namespace kelvorn::core
