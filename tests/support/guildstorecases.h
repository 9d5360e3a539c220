// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The cases every guild store engine passes. A test program includes this
// header once and instantiates the suite with a factory of its engine:
//
//   struct MyFactory { core::GuildStore& store(); };   // a fresh, empty guild
//   INSTANTIATE_TYPED_TEST_SUITE_P(MyEngine, GuildStoreCases, MyFactory);
//
// The factory is made anew for each test; store() gives a guild with no
// members, the ten rank rows 0 to 9 without titles, and no history.

#include "core/guildstore.h"
#include "core/officerrecords.h"

#include <gtest/gtest.h>

#include <vector>

namespace kelvorn::testing {

// Fixture for every case: gtest builds a new one for each test, so each test gets its own Factory
// and a fresh guild. store is declared after factory because members are built in declaration
// order, so factory exists when store() is called.
template <typename Factory> class GuildStoreCases : public ::testing::Test {
protected:
    Factory factory;
    core::GuildStore& store = factory.store();

    // Adds members by name, in that order.
    void add(std::initializer_list<const char*> names) {
        // ASSERT_TRUE inside a void helper returns only from add and not from the test, so the
        // calling test keeps running after a failed add; the streamed name shows which one failed.
        for (const char* name : names)
            ASSERT_TRUE(store.addMember(QString::fromUtf8(name))) << name;
    }

    // Looks a member up with the store's own name matching. When there is no match it records a
    // non-fatal failure and returns a default Member, so the caller continues with default fields
    // instead of reading an empty optional.
    core::Member member(const char* name) {
        const std::optional<core::Member> found = store.findMember(QString::fromUtf8(name));
        EXPECT_TRUE(found.has_value()) << name;
        return found.value_or(core::Member());
    }

    // Resolves the name through member(), so an unknown name already fails there, and the update
    // then goes to the default Member's key.
    void update(const char* name, const core::MemberUpdate& update) {
        ASSERT_TRUE(store.updateMember(member(name).key, update)) << name;
    }

    // A member with no name shows as "<null>", so it still takes its place in the compared list
    // and a mismatch stays visible.
    static QStringList namesOf(const std::vector<core::Member>& members) {
        QStringList names;
        for (const core::Member& m : members)
            names << m.name.value_or(QStringLiteral("<null>"));
        return names;
    }
};

// Declares the parameterised suite; each TYPED_TEST_P below runs only once it is listed in
// REGISTER_TYPED_TEST_SUITE_P at the end.
TYPED_TEST_SUITE_P(GuildStoreCases);

// Finding by name: German, letter case ignored, umlauts included, whole text.
TYPED_TEST_P(GuildStoreCases, FindsByNameIgnoringLetterCase) {
    this->add({"Ärwin", "bert", "Groß"});
    // Each row pairs a searched text with the stored name expected back. Case-changed forms of
    // Ärwin, bert and Groß must match, while Arwin without the umlaut, a trailing blank, the
    // prefix ber and the empty text must find nothing.
    const struct {
        const char* asked;
        const char* found; // nullptr: none
    } cases[] = {
        {"Ärwin", "Ärwin"},  {"ärwin", "Ärwin"}, {"ÄRWIN", "Ärwin"},
        {"BERT", "bert"},    {"groß", "Groß"},   {"Arwin", nullptr},
        {"ärwin ", nullptr}, {"ber", nullptr},   {"", nullptr},
    };
    for (const auto& c : cases) {
        const std::optional<core::Member> m = this->store.findMember(QString::fromUtf8(c.asked));
        if (!c.found) {
            EXPECT_FALSE(m.has_value()) << c.asked;
            continue;
        }
        // ASSERT ends the test when no match was found, because the next line dereferences m; the
        // name compared there is the stored spelling.
        ASSERT_TRUE(m.has_value()) << c.asked;
        EXPECT_EQ(m->name, QString::fromUtf8(c.found)) << c.asked;
    }
}

// A new member: rank -1, a single blank as main character, nothing else.
TYPED_TEST_P(GuildStoreCases, AddedMemberHoldsOnlyItsName) {
    this->add({"Anton"});
    const core::Member m = this->member("Anton");
    // A new member has no rank yet, shown as -1, and with MainChar a single blank isMain() holds.
    EXPECT_EQ(m.rank, -1);
    EXPECT_EQ(m.mainChar, QStringLiteral(" "));
    EXPECT_TRUE(m.isMain());
    // addMember sets none of the optional details, and any one of them holding a value fails this
    // check.
    EXPECT_FALSE(m.lastName || m.race || m.characterClass || m.level || m.realmPoints || m.lastOn);
    EXPECT_EQ(m.rosterLastOn, QString());
    EXPECT_EQ(m.activity(), 0);
    EXPECT_EQ(this->store.memberCount(), 1);
    EXPECT_TRUE(this->store.containsKey(m.key));
}

// Orders: text by German comparison ignoring case, numbers as numbers,
// missing values first ascending and last descending, ties by name.
TYPED_TEST_P(GuildStoreCases, MembersInTheOrderAsked) {
    this->add({"zora", "Bert", "ärwin", "Anton", "Cäsar"});
    // Gives one member a level. ärwin is never given one, so its level stays missing and exercises
    // the missing-first and missing-last rule.
    const auto level = [this](const char* name, QVariant value) {
        core::MemberUpdate u;
        u.lastName = QStringLiteral(" ");
        u.level = value;
        this->update(name, u);
    };
    level("zora", 9);
    level("Bert", 50);
    level("Anton", 9);
    level("Cäsar", 100);

    // Column 1 sorts by name: ärwin falls between Anton and Bert, not after zora. Column 5 sorts
    // by level: ascending gives ärwin (missing) first, then Anton and zora tied at 9 in name
    // order, then 50 before 100 as numbers, where text order would put 100 first. Descending
    // reverses the values but still has Anton before zora and puts ärwin last.
    const struct {
        core::MemberOrder order;
        QStringList names;
    } cases[] = {
        {{1, false}, {"Anton", "ärwin", "Bert", "Cäsar", "zora"}},
        {{1, true}, {"zora", "Cäsar", "Bert", "ärwin", "Anton"}},
        {{5, false}, {"ärwin", "Anton", "zora", "Bert", "Cäsar"}},
        {{5, true}, {"Cäsar", "Bert", "Anton", "zora", "ärwin"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(this->namesOf(this->store.members(c.order)), c.names)
            << c.order.column << (c.order.descending ? " desc" : " asc");
    // Storage order is the order of adding, unchanged by the level updates.
    EXPECT_EQ(this->namesOf(this->store.membersInStorageOrder()),
              QStringList({"zora", "Bert", "ärwin", "Anton", "Cäsar"}));
}

// An update writes what is given and keeps the rest; MainChar becomes a
// single blank only when it was missing or blank.
TYPED_TEST_P(GuildStoreCases, UpdateWritesOnlyWhatIsGiven) {
    this->add({"Anton", "Bert"});
    // Bert becomes an alt of Anton before the full update, which sets no MainChar, so it can be
    // shown below that a given MainChar is kept.
    ASSERT_TRUE(this->store.setMainChar(QStringLiteral("Bert"), QStringLiteral("Anton")));
    core::MemberUpdate full;
    full.lastName = QStringLiteral("Ast");
    full.race = QStringLiteral("Briton");
    full.characterClass = QStringLiteral("Paladin");
    full.level = 50;
    full.realmPoints = 123456;
    full.rank = 3;
    full.lastOn = QStringLiteral("2 Wochen");
    full.rosterLastOn = QStringLiteral("2_Weeks");
    this->update("Anton", full);
    this->update("Bert", full);

    // A partial update sent through the lowercase name anton, which member() still resolves.
    core::MemberUpdate some;
    some.lastName = QStringLiteral(" ");
    some.level = 51;
    this->update("anton", some);

    const core::Member a = this->member("Anton");
    // The blank last name replaces Ast, while every field the partial update left out keeps its
    // value from the full update.
    EXPECT_EQ(a.lastName, QStringLiteral(" "));
    EXPECT_EQ(a.race, QStringLiteral("Briton"));
    EXPECT_EQ(a.characterClass, QStringLiteral("Paladin"));
    EXPECT_EQ(a.level, 51);
    EXPECT_EQ(a.realmPoints, 123456);
    EXPECT_EQ(a.rank, 3);
    EXPECT_EQ(a.lastOn, QStringLiteral("2 Wochen"));
    EXPECT_EQ(a.rosterLastOn, QStringLiteral("2_Weeks"));
    EXPECT_EQ(a.activity(), 4);
    // Anton keeps the single blank he was added with, and Bert's main survives both updates.
    EXPECT_EQ(a.mainChar, QStringLiteral(" "));
    EXPECT_EQ(this->member("Bert").mainChar, QStringLiteral("Anton"));
}

// Main characters and their alts: by name or in storage order; moving alts.
TYPED_TEST_P(GuildStoreCases, AltsAndMainCharacters) {
    this->add({"Haupt", "Zora", "bert", "Anna", "Solo"});
    // The main is set as HAUPT and looked up below as haupt and Haupt, so main names match
    // ignoring case.
    for (const char* alt : {"Zora", "bert"})
        ASSERT_TRUE(this->store.setMainChar(QString::fromUtf8(alt), QStringLiteral("HAUPT")));
    // false lists alts in storage order, Zora then bert. true lists them by name, where bert comes
    // before Zora because case is ignored.
    EXPECT_EQ(this->namesOf(this->store.altsOf(QStringLiteral("haupt"), false)),
              QStringList({"Zora", "bert"}));
    EXPECT_EQ(this->namesOf(this->store.altsOf(QStringLiteral("Haupt"), true)),
              QStringList({"bert", "Zora"}));
    // Only mains are listed, by name: Zora and bert are alts, and Solo is left out through its
    // lowercase spelling.
    EXPECT_EQ(this->namesOf(this->store.mainCharsExcept(QStringLiteral("solo"))),
              QStringList({"Anna", "Haupt"}));

    ASSERT_TRUE(this->store.moveAlts(QStringLiteral("Haupt"), QStringLiteral("Anna")));
    EXPECT_TRUE(this->store.altsOf(QStringLiteral("Haupt"), false).empty());
    EXPECT_EQ(this->namesOf(this->store.altsOf(QStringLiteral("anna"), true)),
              QStringList({"bert", "Zora"}));
}

// Active main characters: MainChar blank or empty, a last login without "tiv".
TYPED_TEST_P(GuildStoreCases, CountsActiveMainCharacters) {
    // Aktiv counts. Inaktiv holds INAKTIV, which the expected total leaves out, so the tiv check
    // ignores case. Ohne has no last login, Alt is an alt of Aktiv, and Leer counts because an
    // empty MainChar counts as main.
    this->add({"Aktiv", "Inaktiv", "Ohne", "Alt", "Leer"});
    const auto lastOn = [this](const char* name, const char* text) {
        core::MemberUpdate u;
        u.lastName = QStringLiteral(" ");
        u.lastOn = QString::fromUtf8(text);
        this->update(name, u);
    };
    lastOn("Aktiv", "kürzlich");
    lastOn("Inaktiv", "INAKTIV");
    lastOn("Alt", "3 Tage");
    lastOn("Leer", "2 Wochen");
    ASSERT_TRUE(this->store.setMainChar(QStringLiteral("Alt"), QStringLiteral("Aktiv")));
    ASSERT_TRUE(this->store.setMainChar(QStringLiteral("Leer"), QString()));
    EXPECT_EQ(this->store.activeMainCount(), 2); // Aktiv and Leer; Ohne has no last login
}

// A transaction lands whole at commit and not at all after a rollback.
TYPED_TEST_P(GuildStoreCases, TransactionsCommitOrRollBack) {
    {
        // Leaving this block without commit() rolls the transaction back in its destructor, so the
        // member added inside is gone after the brace.
        core::StoreTransaction transaction(this->store);
        ASSERT_TRUE(transaction.isActive());
        this->add({"Weg"});
        EXPECT_EQ(this->store.memberCount(), 1);
    }
    EXPECT_EQ(this->store.memberCount(), 0);
    {
        core::StoreTransaction transaction(this->store);
        this->add({"Bleibt"});
        // The member and its event land together. The history count below asks for BLEIBT, so
        // event names also match ignoring case.
        ASSERT_TRUE(this->store.recordEvent({QStringLiteral("Bleibt"),
                                             QStringLiteral("2026-12-13T03:05:00"),
                                             core::HistoryKind::Joined, QString(), core::kByHand},
                                            0));
        EXPECT_TRUE(transaction.commit());
    }
    EXPECT_EQ(this->store.memberCount(), 1);
    EXPECT_EQ(this->store.characterHistoryCount(QStringLiteral("BLEIBT")), 1);
}

// Rank titles: ten rows 0 to 9; an empty title stores none.
TYPED_TEST_P(GuildStoreCases, RankTitles) {
    // A fresh guild has exactly ten rank rows, whose ids equal their positions, and none of them
    // has a title.
    const std::vector<core::RankTitleRow> fresh = this->store.rankTitles();
    ASSERT_EQ(fresh.size(), 10u);
    for (size_t i = 0; i < fresh.size(); ++i) {
        EXPECT_EQ(fresh[i].id, qint64(i));
        EXPECT_FALSE(fresh[i].title.has_value());
    }
    // A title with angle brackets, a blank and double quotes must come back unchanged.
    ASSERT_TRUE(this->store.setRankTitle(3, QStringLiteral("<Offizier> \"O\"")));
    EXPECT_EQ(this->store.rankTitle(3), QStringLiteral("<Offizier> \"O\""));
    // A rank without a title and a rank outside 0 to 9 both give an empty string rather than a
    // failure.
    EXPECT_EQ(this->store.rankTitle(4), QString());
    EXPECT_EQ(this->store.rankTitle(42), QString());
    // Setting an empty title clears the row to no value instead of storing an empty string.
    ASSERT_TRUE(this->store.setRankTitle(3, QString()));
    EXPECT_FALSE(this->store.rankTitles()[3].title.has_value());
}

// Leaving and coming back: former members, their events, restoring.
TYPED_TEST_P(GuildStoreCases, FormerMembersLeaveAndReturn) {
    this->add({"Anton", "Bert", "Zora"});
    ASSERT_TRUE(this->store.setMainChar(QStringLiteral("Bert"), QStringLiteral("Anton")));
    core::HistoryContext history;
    history.moment = QStringLiteral("2026-12-13T03:05:00");
    // bert is moved by a differently cased name and Zora by its row key and name. Both get the
    // same moment, so leftAt can be compared.
    ASSERT_TRUE(this->store.moveToFormer(QStringLiteral("bert"), core::LeftHow::Hand, history));
    ASSERT_TRUE(this->store.moveRowToFormer(this->member("Zora").key, QStringLiteral("Zora"),
                                            core::LeftHow::Roster, history));
    // Moving a name that is not stored changes nothing and records nothing.
    ASSERT_TRUE(this->store.moveToFormer(QStringLiteral("Niemand"), core::LeftHow::Hand, history));

    EXPECT_EQ(this->store.memberCount(), 1);
    EXPECT_EQ(this->store.formerMemberCount(), 2);
    const QList<core::FormerMember> former = this->store.formerMembers();
    ASSERT_EQ(former.size(), 2);
    // Bert is reported in its stored spelling even though it was moved as bert.
    EXPECT_EQ(former[0].name, QStringLiteral("Bert"));
    EXPECT_EQ(former[0].how, core::LeftHow::Hand);
    EXPECT_EQ(former[0].leftAt, history.moment);
    EXPECT_EQ(former[1].how, core::LeftHow::Roster);
    EXPECT_EQ(this->store.characterHistoryCount(QStringLiteral("Niemand")), 0);
    const QList<core::HistoryEvent> left = this->store.characterHistory(QStringLiteral("ZORA"), -1);
    ASSERT_EQ(left.size(), 1);
    EXPECT_EQ(left[0].kind, core::HistoryKind::Left);

    // The main character a former alt had when it left; none for a main.
    EXPECT_EQ(this->store.formerMainCharacter(QStringLiteral("BERT")), QStringLiteral("Anton"));
    EXPECT_EQ(this->store.formerMainCharacter(QStringLiteral("Zora")), QString());
    EXPECT_EQ(this->store.formerMainCharacter(QStringLiteral("Niemand")), QString());

    // A former member gets a positive id, while a current member such as Anton gives 0.
    const qint64 bert = this->store.newestFormerId(QStringLiteral("BERT"));
    ASSERT_GT(bert, 0);
    EXPECT_EQ(this->store.newestFormerId(QStringLiteral("Anton")), 0);
    const core::Restoration back = this->store.restoreFormer(bert, core::kByHand, history);
    EXPECT_EQ(back.result, core::RestoreResult::Restored);
    EXPECT_EQ(back.name, QStringLiteral("Bert"));
    EXPECT_EQ(this->member("Bert").mainChar, QStringLiteral("Anton")); // its main is still stored
    // Restoring consumes the former row, so the same id a second time gives NotFound and one
    // former member is left.
    EXPECT_EQ(this->store.restoreFormer(bert, core::kByHand, history).result,
              core::RestoreResult::NotFound);
    EXPECT_EQ(this->store.formerMemberCount(), 1);
}

// Runs and what the last one recorded.
TYPED_TEST_P(GuildStoreCases, RunsAndTheirSummary) {
    EXPECT_FALSE(this->store.lastRunSummary().exists);
    EXPECT_FALSE(this->store.hasHistory());
    // Run ids are positive and grow, so the second run is the last one, which the summary reads.
    const qint64 first = this->store.startRun(QStringLiteral("2026-12-01T10:00:00"));
    const qint64 run = this->store.startRun(QStringLiteral("2026-12-13T03:05:00"));
    ASSERT_GT(first, 0);
    ASSERT_GT(run, first);
    const QString at = QStringLiteral("2026-12-13T03:05:00");
    // Events carry name, moment, kind, old value and new value, as the gains in the next test
    // show. Bert rises from 9 to 10 and Cara falls from 10 to 9, so only one level-up counts;
    // Dora's rank change and Emil's leaving count once each.
    const core::HistoryEvent events[] = {
        {QStringLiteral("Anton"), at, core::HistoryKind::Joined, QString(), core::kByImport},
        {QStringLiteral("Bert"), at, core::HistoryKind::Level, QStringLiteral("9"),
         QStringLiteral("10")},
        {QStringLiteral("Cara"), at, core::HistoryKind::Level, QStringLiteral("10"),
         QStringLiteral("9")},
        {QStringLiteral("Dora"), at, core::HistoryKind::Rank, QStringLiteral("3"),
         QStringLiteral("2")},
        {QStringLiteral("Emil"), at, core::HistoryKind::Left, QString(), QString()},
    };
    for (const core::HistoryEvent& e : events)
        ASSERT_TRUE(this->store.recordEvent(e, run));
    // The Alt join belongs to the first run, so the last run's summary leaves it out, but
    // eventsSince from an earlier moment counts it.
    ASSERT_TRUE(
        this->store.recordEvent({QStringLiteral("Alt"), QStringLiteral("2026-12-01T10:00:00"),
                                 core::HistoryKind::Joined, QString(), core::kByHand},
                                first));
    const core::RunSummary summary = this->store.lastRunSummary();
    EXPECT_TRUE(summary.exists);
    EXPECT_EQ(summary.moment, at);
    EXPECT_EQ(summary.joined, 1);
    EXPECT_EQ(summary.levelUps, 1);
    EXPECT_EQ(summary.rankChanges, 1);
    EXPECT_EQ(summary.left, 1);
    EXPECT_TRUE(this->store.hasHistory());
    // From the later cut-off only the five events of the last run are returned; from the earlier
    // one the Alt join is returned as well.
    EXPECT_EQ(this->store.eventsSince(QStringLiteral("2026-12-10T00:00:00")).size(), 5);
    EXPECT_EQ(this->store.eventsSince(QStringLiteral("2026-11-01T00:00:00")).size(), 6);
    // One run's events, in the order they were recorded.
    const QList<core::HistoryEvent> ofRun = this->store.runEvents(run);
    ASSERT_EQ(ofRun.size(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(ofRun[i].name, events[i].name);
        EXPECT_EQ(ofRun[i].kind, events[i].kind);
        EXPECT_EQ(ofRun[i].newValue, events[i].newValue);
    }
    EXPECT_EQ(this->store.runEvents(first).size(), 1);
    EXPECT_TRUE(this->store.runEvents(run + 100).isEmpty());
}

// A run's snapshot counts the members as they stand and the run's events;
// the watch list finds a marked character and the alt of a marked main.
TYPED_TEST_P(GuildStoreCases, RunSnapshotsGainsAndWatchList) {
    core::GuildStore& guild = this->store;
    this->add({"Anna", "bernd", "Cleo"});
    // Cleo is made an alt of anna, in lowercase, and is the only character with a last login.
    ASSERT_TRUE(guild.setMainChar(QStringLiteral("Cleo"), QStringLiteral("anna")));
    core::MemberUpdate active;
    active.lastOn = QStringLiteral("kürzlich");
    this->update("Cleo", active);
    EXPECT_EQ(guild.firstRunMoment(), QString());
    const QString at = QStringLiteral("2026-12-13T03:05:00");
    const qint64 run = guild.startRun(at);
    ASSERT_GT(run, 0);
    const core::HistoryEvent events[] = {
        {QStringLiteral("Cleo"), at, core::HistoryKind::Joined, QString(), core::kByImport},
        {QStringLiteral("bernd"), at, core::HistoryKind::Restored, QString(), QString()},
        {QStringLiteral("Anna"), at, core::HistoryKind::Level, QStringLiteral("9"),
         QStringLiteral("11")},
        {QStringLiteral("anna"), at, core::HistoryKind::Level, QStringLiteral("12"),
         QStringLiteral("10")},
        {QStringLiteral("Anna"), at, core::HistoryKind::RealmPoints, QStringLiteral("500"),
         QStringLiteral("450")},
        {QStringLiteral("Emil"), at, core::HistoryKind::Left, QString(), QString()},
    };
    // The events and the snapshot are written inside one begin/commit pair, and the expected
    // counts include these events before they are committed.
    ASSERT_TRUE(guild.begin());
    for (const core::HistoryEvent& e : events)
        ASSERT_TRUE(guild.recordEvent(e, run));
    ASSERT_TRUE(guild.recordRunSnapshot(run)) << guild.errorText().toStdString();
    ASSERT_TRUE(guild.commit());

    const QList<core::RunSnapshot> runs = guild.runSnapshots();
    ASSERT_EQ(runs.size(), 1);
    EXPECT_EQ(runs[0].run, run);
    EXPECT_EQ(runs[0].moment, at);
    // Anna's player is active through Cleo; bernd is inactive.
    const QList<qint64> counts = {3, 1, 1, 2, 1, 2, -50};
    const QVariant got[] = {runs[0].characters, runs[0].activeChars, runs[0].activePlayers,
                            runs[0].joined,     runs[0].left,        runs[0].levelUps,
                            runs[0].realmPoints};
    for (int i = 0; i < counts.size(); ++i)
        EXPECT_EQ(got[i].toLongLong(), counts[i]) << i;
    EXPECT_EQ(guild.firstRunMoment(), at);
    // Anna and anna merge into the single case-folded key anna.
    const QHash<QString, QString> moments =
        guild.eventMomentsByName({core::HistoryKind::Level}, true);
    EXPECT_EQ(moments.value(QStringLiteral("anna")), at);
    EXPECT_EQ(moments.size(), 1);
    // Both spellings' level events add up: 9 to 11 and 12 to 10 give 0, and 500 to 450 gives -50.
    const core::Gains gains = guild.gainsSince(QStringLiteral("ANNA"), at);
    EXPECT_EQ(gains.levels, 0); // +2 and -2
    EXPECT_EQ(gains.realmPoints, -50);

    // Marking the same player again as ANNA replaces the reason instead of adding a row. Bernd may
    // be marked without a reason, but a blank name is refused.
    ASSERT_TRUE(guild.markPlayer(QStringLiteral("Anna"), QStringLiteral("alt"), at));
    ASSERT_TRUE(guild.markPlayer(QStringLiteral("ANNA"), QStringLiteral("Betrug"), at));
    ASSERT_TRUE(guild.markPlayer(QStringLiteral("Bernd"), QString(), at));
    EXPECT_FALSE(guild.markPlayer(QStringLiteral(" "), QStringLiteral("x"), at));
    EXPECT_EQ(guild.watchMark(QStringLiteral("anna")).reason, QStringLiteral("Betrug"));
    EXPECT_EQ(guild.watchList().size(), 2);
    // Cleo is hit through its marked main anna and carries that mark's reason; bernd is hit as a
    // marked character itself. The player's spelling is compared case-folded.
    const QList<core::WatchHit> hits = guild.watchHitsOfRun(run);
    ASSERT_EQ(hits.size(), 2);
    EXPECT_EQ(hits[0].character, QStringLiteral("Cleo"));
    EXPECT_EQ(hits[0].player.toCaseFolded(), QStringLiteral("anna"));
    EXPECT_EQ(hits[0].reason, QStringLiteral("Betrug"));
    EXPECT_EQ(hits[1].character, QStringLiteral("bernd"));
    // Unmarking by the lowercase name removes the Bernd mark, and an unmarked name then gives a
    // mark with an empty name.
    ASSERT_TRUE(guild.unmarkPlayer(QStringLiteral("bernd")));
    EXPECT_TRUE(guild.watchMark(QStringLiteral("Bernd")).name.isEmpty());
    EXPECT_EQ(guild.watchList().size(), 1);
}

// Each TYPED_TEST_P of the suite must be named here to run in an instantiation.
REGISTER_TYPED_TEST_SUITE_P(GuildStoreCases, FindsByNameIgnoringLetterCase,
                            AddedMemberHoldsOnlyItsName, MembersInTheOrderAsked,
                            UpdateWritesOnlyWhatIsGiven, AltsAndMainCharacters,
                            CountsActiveMainCharacters, TransactionsCommitOrRollBack, RankTitles,
                            FormerMembersLeaveAndReturn, RunsAndTheirSummary,
                            RunSnapshotsGainsAndWatchList);

} // namespace kelvorn::testing
