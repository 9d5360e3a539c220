// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/formermembers.h"
#include "core/history.h"
#include "core/inifile.h"
#include "core/settings.h"
#include "runfixture.h"
#include "session/importrun.h"
#include "session/updaterun.h"

using namespace kelvorn;
using namespace kelvorn::session;
using namespace kelvorn::session::test;
using core::MessageAnswer;

namespace {

using HistoryRun = RunFixture;

// Name | Kind | OldValue | NewValue of every history row in the order written.
QStringList history(core::SqlConnection& db) {
    // Empty database values come back as empty text, which gives rows such as "Arn|left||".
    // Ordering by ID returns the rows in the order they were written.
    QStringList all;
    core::SqlQuery query(db, "SELECT [Name], Kind, OldValue, NewValue FROM tblHistory ORDER BY ID");
    while (query.next())
        all << QStringList{query.value(0).toString(), query.value(1).toString(),
                           query.value(2).toString(), query.value(3).toString()}
                   .join('|');
    return all;
}

// Name | MainChar | LeftHow of every former member in the order moved.
QStringList former(core::SqlConnection& db) {
    // One line per former member in the same "a|b|c" form, ordered by ID.
    QStringList all;
    core::SqlQuery query(db, "SELECT [Name], MainChar, LeftHow FROM tblFormer ORDER BY ID");
    while (query.next())
        all << QStringList{query.value(0).toString(), query.value(1).toString(),
                           query.value(2).toString()}
                   .join('|');
    return all;
}

// Stored rows list Name, LastName, MainChar, Level, Rank, RP, Class, Race, LastOn. The roster
// holds Hilda at level 44, rank 5 and 5000 RP, as the restore test shows, so her only differences
// are the rank -1 and the empty last name, and neither is recorded.
TEST_F(HistoryRun, UpdateRecordsEachKindOfChangeButNotTheFirstFill) {
    chooseGuild(1002);
    store({
        // Roster: Bobby 40, rank 1, 1000 RP, Paladin, Briton, no last name.
        {"Bobby", "Alt", " ", 39, 2, 900, "Magier", "Troll", "kürzlich"},
        // Roster: Rolf Smith 41, rank 2, 2000, Kleriker, Highlander: all as stored.
        {"Rolf", "Smith", " ", 41, 2, 2000, "Kleriker", "Highlander", "3 Tage"},
        // A new row of the import: nothing is recorded as a change.
        {"Gero", nullptr, " ", QVariant(), -1, QVariant(), nullptr, nullptr, nullptr},
        // Rank -1 of a new row is no change either; "" and " " are no last name.
        {"Hilda", "", " ", 44, -1, 5000, "Paladina", "Inconnu", "kürzlich"},
    });
    const UpdateReport report = RunUpdate(*session);
    ASSERT_FALSE(report.failed);
    // The six entries appear in the order the update writes each kind: last name, race, class,
    // level, rank, RP.
    EXPECT_EQ(history(db()), (QStringList{
                                 "Bobby|lastname|Alt| ",
                                 "Bobby|race|Troll|Briton",
                                 "Bobby|class|Magier|Paladin",
                                 "Bobby|level|39|40",
                                 "Bobby|rank|2|1",
                                 "Bobby|rp|900|1000",
                             }));
    // Only Bobby counts: 39 to 40 is the one level-up, and his 2 to 1 is the one rank change,
    // since Hilda's -1 is not counted.
    const core::RunSummary run = core::LastRunSummary(db());
    EXPECT_TRUE(run.exists);
    EXPECT_EQ(run.levelUps, 1);
    EXPECT_EQ(run.rankChanges, 1);
    // A second run over the same roster finds nothing new.
    RunUpdate(*session);
    EXPECT_EQ(history(db()).size(), 6);
    EXPECT_EQ(core::LastRunSummary(db()).levelUps, 0);
}

// Arn and Solo are missing from the roster; 2 of 4 listed is exactly half, which the guard table
// below lets through. Silent mode keeps any question from being asked.
TEST_F(HistoryRun, RemovedCharactersBecomeFormerMembersAndAltsAreHandedOver) {
    chooseGuild(1002);
    store({{"Arn", "Eck", " ", 50, 3, 7, "Hexer", "Troll", "inaktiv"},
           {"Solo", "", " ", 1, 0, 0, nullptr, nullptr, nullptr},
           {"Bobby", "", "Arn", 40, 1, 1000, "Paladin", "Briton", "kürzlich"},
           {"Dana", "", "Arn", 46, 7, 7000, "Druide", "Elf", "kürzlich"}});
    session->state().setSilentMode(true);
    const UpdateReport report = RunUpdate(*session);
    EXPECT_EQ(report.removed, 2);
    // Former members keep " " as their main character and "roster" as how they left.
    EXPECT_EQ(former(db()), (QStringList{"Arn| |roster", "Solo| |roster"}));
    EXPECT_EQ(history(db()), (QStringList{"Arn|left||", "Solo|left||"}));
    // In the columns read here, index 5 is LastOn and index 6 is LeftAt. LeftAt only has to be
    // filled in.
    core::SqlQuery arn(db(), "SELECT LastName, [Class], [Level], Rank, RP, LastOn, LeftAt "
                             "FROM tblFormer WHERE [Name]='Arn'");
    ASSERT_TRUE(arn.next());
    EXPECT_EQ(arn.value(0).toString(), "Eck");
    EXPECT_EQ(arn.value(1).toString(), "Hexer");
    EXPECT_EQ(arn.value(2).toInt(), 50);
    EXPECT_EQ(arn.value(5).toString(), "inaktiv");
    EXPECT_FALSE(arn.value(6).toString().isEmpty());
    const QStringList after = rows();
    ASSERT_EQ(after.size(), 2);
    // Arn's alts are handed over: Bobby becomes a main character, and Dana now belongs to Bobby.
    EXPECT_TRUE(after[0].startsWith("Bobby| | |")) << after[0].toStdString();
    EXPECT_TRUE(after[1].startsWith("Dana| |Bobby|")) << after[1].toStdString();
    EXPECT_EQ(core::LastRunSummary(db()).left, 2);
}

// Bobby left via the roster and Hilda by hand; both come back. The import argument true also takes
// the inactive characters.
TEST_F(HistoryRun, ReturningFormerMemberIsRestoredByTheImport) {
    chooseGuild(1002);
    // Bobby left as an alt of Rolf; Rolf is still stored. Hilda left as an
    // alt of Zora, who is gone: she comes back as her own main character.
    store({{"Rolf", "Smith", " ", 41, 2, 2000, "Kleriker", "Highlander", "3 Tage"},
           {"Bobby", "", "Rolf", 30, 1, 500, "Paladin", "Briton", "kürzlich"},
           {"Hilda", "", "Zora", 44, 5, 5000, "Paladina", "Inconnu", "kürzlich"}});
    ASSERT_TRUE(core::MoveToFormer(db(), "Bobby", core::LeftHow::Roster, {}));
    ASSERT_TRUE(core::MoveToFormer(db(), "Hilda", core::LeftHow::Hand, {}));
    const ImportReport report = RunImport(*session, true);
    ASSERT_FALSE(report.failed);
    EXPECT_TRUE(report.imported.contains("Bobby"));
    EXPECT_TRUE(former(db()).isEmpty());
    const QStringList after = rows();
    EXPECT_TRUE(after.contains("Bobby| |Rolf|40|1|1000|Paladin|Briton|kürzlich"))
        << after.join('\n').toStdString();
    EXPECT_TRUE(after.contains("Hilda| | |44|5|5000|Paladina|Inconnu|kürzlich"))
        << after.join('\n').toStdString();
    const QStringList events = history(db());
    // A restored row keeps its old values, so the update that follows the import records Bobby's
    // rise from 30 to 40. The new row Gero gets only "joined".
    EXPECT_TRUE(events.contains("Bobby|restored||import"));
    EXPECT_TRUE(events.contains("Bobby|level|30|40")); // the update run after the import
    EXPECT_TRUE(events.contains("Gero|joined||import"));
    EXPECT_FALSE(events.contains("Gero|level||43")); // first fill of a new row
    // The import and its update run are one run.
    const core::RunSummary run = core::LastRunSummary(db());
    // Restored characters are also listed in report.imported, so the joined count is the import
    // total minus the 2 restored.
    EXPECT_EQ(run.restored, 2);
    EXPECT_EQ(run.joined, report.imported.size() - 2);
    EXPECT_EQ(run.levelUps, 1);
}

// A roster text listing the named characters.
QString rosterOf(const QStringList& names) {
    // Names go into the XML as they are, without escaping, so the text only works for plain names
    // such as the Char0, Char1 names used below.
    QString text = "<guild name=\"Test\" id=\"1\">\n";
    for (const QString& name : names)
        text += "<character name=\"" + name +
                "\" laston=\"Recently\"><level>50</level>"
                "</character>\n";
    return text + "</guild>\n";
}

// Reading the table: with the default limit, 4 of 10 listed is guarded, while 5 of 10 and 1 of 9
// still remove. Set to 20 percent, 3 leavers of 10 (30 percent) are guarded; set to 60 percent, 4
// of 10 (40 percent) are removed. The non-number "viel" acts like the default.
TEST_F(HistoryRun, GuardAgainstABrokenRosterAtItsBoundaries) {
    struct Case {
        const char* what;
        int stored, listed;
        bool silent;
        std::deque<MessageAnswer> answers; // the guard's answer first, when asked
        const char* percent;               // Update/MaxLeaverPercent, nullptr: default
        bool guardAsks, removes, fails;
    };
    const Case cases[] = {
        {"none listed, window, No", 4, 0, false, {MessageAnswer::No}, nullptr, true, false, false},
        {"none listed, window, Yes", 4, 0, false, {MessageAnswer::Yes}, nullptr, true, true, false},
        {"none listed, silent", 4, 0, true, {}, nullptr, false, false, true},
        {"one stored, none listed", 1, 0, true, {}, nullptr, false, false, true},
        {"4 of 10 listed, window, No",
         10,
         4,
         false,
         {MessageAnswer::No},
         nullptr,
         true,
         false,
         false},
        {"4 of 10 listed, silent", 10, 4, true, {}, nullptr, false, false, true},
        {"exactly half of 10 listed", 10, 5, true, {}, nullptr, false, true, false},
        {"1 of 9 listed", 9, 1, true, {}, nullptr, false, true, false},
        {"1 of 9 listed, window", 9, 1, false, {}, nullptr, false, true, false},
        {"7 of 10 listed, 20 percent allowed", 10, 7, true, {}, "20", false, false, true},
        {"6 of 10 listed, 60 percent allowed", 10, 6, true, {}, "60", false, true, false},
        {"no number: the default", 10, 4, true, {}, "viel", false, false, true},
    };
    // The guild is chosen once, and each case empties all three tables so it starts from exactly
    // c.stored rows.
    chooseGuild(1002);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        db().execute("DELETE FROM tblMembers");
        db().execute("DELETE FROM tblFormer");
        db().execute("DELETE FROM tblHistory");
        QStringList names;
        for (int i = 0; i < c.stored; ++i) {
            names << QString("Char%1").arg(i);
            // Each row is a main character (MainChar ' '), so removing one hands over no alts.
            ASSERT_TRUE(db().execute("INSERT INTO tblMembers ([Name], LastName, MainChar, "
                                     "[Level], Rank, RP) VALUES (?, '', ' ', 1, 0, 0)",
                                     {names.last()}));
        }
        // Cases without a percent write the marker also used after the loop; per the Case comment,
        // that means the default limit.
        core::SetIniValue(session->state(), "Update", "MaxLeaverPercent",
                          c.percent ? QString(c.percent) : QString("*LÖSCHEN*"), {});
        session->state().setSilentMode(c.silent);
        dialogs.texts.clear();
        dialogs.answers = c.answers;

        // Only the first c.listed stored names appear in the roster, so the rest count as leavers.
        const UpdateReport report =
            UpdateCharacters(*session, roster::RosterIndex(rosterOf(names.mid(0, c.listed))));
        const int leavers = c.stored - c.listed;
        EXPECT_EQ(report.count.stored, c.stored);
        EXPECT_EQ(report.count.listed, c.listed);
        // The listed characters are brought up to date even when the guard holds back the
        // removals.
        EXPECT_EQ(report.updated, c.listed);
        EXPECT_EQ(report.removed, c.removes ? leavers : 0);
        EXPECT_EQ(rows().size(), c.removes ? c.listed : c.stored);
        EXPECT_EQ(former(db()).size(), c.removes ? leavers : 0);
        EXPECT_EQ(report.failed, c.fails);
        // Every case has leavers, so nothing removed means the guard stepped in.
        EXPECT_EQ(report.guarded, !c.removes);
        const bool asked =
            !dialogs.texts.isEmpty() && dialogs.texts.first().startsWith("Die XML Liste der Gilde");
        EXPECT_EQ(asked, c.guardAsks);
        if (c.fails) {
            ASSERT_EQ(report.messages.size(), 1);
            // With a single stored character the wording differs ("den einzigen gespeicherten
            // Char"), so the count is not looked for then.
            EXPECT_TRUE(
                report.messages[0].contains(QString::number(c.stored) + " gespeicherten Chars") ||
                c.stored == 1)
                << report.messages[0].toStdString();
            EXPECT_FALSE(report.messages[0].contains('\n'));
        }
        // Silent: no question at all; with a window, No asks nothing further.
        if (c.silent || (c.guardAsks && !c.removes)) {
            EXPECT_EQ(dialogs.texts.size(), c.guardAsks ? 1 : 0);
        }
    }
    core::SetIniValue(session->state(), "Update", "MaxLeaverPercent", "*LÖSCHEN*", {});
}

TEST_F(HistoryRun, GuardQuestionNamesTheNumbers) {
    // 40 stored and 3 listed give 37 leavers. The question uses "\r\n" line breaks, while the
    // one-line form covers zero listed with "keinen der 12".
    EXPECT_EQ(BrokenRosterQuestion("Die Recken", {40, 3}),
              QString::fromUtf8("Die XML Liste der Gilde Die Recken führt nur 3 der 40 "
                                "gespeicherten Chars auf; 37 Chars wären demnach nicht mehr in "
                                "der Gilde.\r\nVielleicht ist die Liste unvollständig oder "
                                "kaputt.\r\n\r\nSollen die 37 Chars trotzdem von der Liste "
                                "gestrichen werden?"));
    EXPECT_TRUE(BrokenRosterLine("Die Recken", {12, 0})
                    .startsWith(QString::fromUtf8("Die XML Liste der Gilde Die Recken führt "
                                                  "keinen der 12 gespeicherten Chars auf;")));
}

// Zora is the one stored character missing from the roster. With history off she is deleted
// outright: there is no former-member row and no run summary.
TEST_F(HistoryRun, WithHistoryOffNothingIsRecordedAndRemovedRowsAreDeleted) {
    chooseGuild(1002);
    session->setRecordsHistory(false);
    store({{"Bobby", "", " ", 39, 1, 900, "Paladin", "Briton", "kürzlich"},
           {"Rolf", "", " ", 1, 0, 0, nullptr, nullptr, nullptr},
           {"Zora", "", " ", 1, 0, 0, nullptr, nullptr, nullptr}});
    session->state().setSilentMode(true);
    EXPECT_EQ(RunUpdate(*session).removed, 1);
    EXPECT_TRUE(history(db()).isEmpty());
    EXPECT_TRUE(former(db()).isEmpty());
    EXPECT_FALSE(core::LastRunSummary(db()).exists);
}

} // namespace
