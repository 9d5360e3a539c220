// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/inifile.h"
#include "core/settings.h"
#include "roster/rostertext.h"
#include "runfixture.h"
#include "session/updaterun.h"
#include "support/dialogreporting.h"

#include <QFile>
#include <QProcess>

using namespace kelvorn;
using namespace kelvorn::session;
using namespace kelvorn::session::test;
using core::MessageAnswer;

namespace {

using UpdateRun = RunFixture;

// The guild name appears in the expected question text, and it selects the guild again after the
// killed child process.
const QString kGuild = QString::fromUtf8("Wächter von Thal");

// Builds the exact text the update run asks for a character missing from the roster. shown is the
// name as displayed, with the last name if there is one, and name is the bare character name,
// joined by CRLF line breaks as the dialog receives them.
QString unlisted(const QString& shown, const QString& name) {
    return shown + QStringLiteral(" wurde nicht in der XML Datei gefunden,\r\ndann ist ") + name +
           QStringLiteral(" wohl auch kein Mitglied mehr der Gilde ") + kGuild +
           QStringLiteral(".\r\n\r\nSoll ich ") + name +
           QStringLiteral(" von der Liste streichen?");
}

// rows() gives each stored row as fields joined by '|', with "~" for a null field. The roster's
// values replace the stored ones except where a trailing comment says otherwise.
TEST_F(UpdateRun, ListedCharactersTakeTheRostersValues) {
    chooseGuild(1002);
    store({
        {"Bobby", "Alt", nullptr, 1, 0, 0, "Magier", "Troll", "inaktiv"},
        {"Rolf", nullptr, "  ", 1, 0, 0, nullptr, nullptr, nullptr},
        {"Anna", "", "Rolf", 1, 0, 0, nullptr, nullptr, nullptr},
        {"Gero", "", " ", 1, 7, 0, nullptr, nullptr, nullptr},          // no guildrank: 7 stays
        {"Hilda", "Alt", "", 1, 0, 0, nullptr, nullptr, nullptr},       // last name vanished
        {"dorin", "", " ", 1, 0, 0, "Hexer", nullptr, nullptr},         // druid
        {"Dana", "", " ", 1, 0, 0, nullptr, nullptr, nullptr},          // Druide stays
        {"Kaj", "", " ", 10, 2, 5, "Magier", "Troll", "kürzlich"},      // 50a, empty values
        {"Lutz", "", " ", 1, 3, 77, nullptr, nullptr, "3 Tage"},        // 1.5, 12,5, no laston
        {nullptr, "Namenlos", " ", 1, 0, 0, nullptr, nullptr, nullptr}, // skipped
        {"Tom&Jerry", "", " ", 1, 0, 0, nullptr, nullptr, nullptr},
        {"<I>kursiv", "", " ", 1, 0, 0, nullptr, nullptr, nullptr},
        {"O'Brien", "", " ", 1, 0, 0, nullptr, nullptr, nullptr},
    });
    // Twelve updates: all thirteen stored rows except the nameless one, which is skipped and left
    // exactly as stored.
    const UpdateReport report = RunUpdate(*session);
    EXPECT_FALSE(report.failed);
    EXPECT_EQ(report.updated, 12);
    EXPECT_EQ(report.removed, 0);
    EXPECT_TRUE(dialogs.texts.isEmpty());
    const QStringList expected = {
        "Bobby| | |40|1|1000|Paladin|Briton|kürzlich",
        "Rolf|Smith| |41|2|2000|Kleriker|Highlander|3 Tage",
        "Anna|Lena|Rolf|42|3|3000|Zauberin|Avalonian|7 Tage",
        "Gero| | |43|7|4000|Söldner|Saracen|2 Wochen",
        "Hilda| | |44|5|5000|Paladina|Inconnu|kürzlich",
        "dorin|Eichel| |45|6|6000|Druide|Celt|kürzlich",
        "Dana| | |46|7|7000|Druide|Elf|kürzlich",
        "Kaj| | |10|9|5|Magier|Troll|inaktiv",
        "Lutz| | |48|3|77|Waffenmeister|Briton|3 Tage",
        "~|Namenlos| |1|0|0|~|~|~",
        "Tom&Jerry| | |30|2|300|Zauberer|Briton|kürzlich",
        "<I>kursiv| | |31|3|310|Kleriker|Briton|3 Tage",
        "O'Brien|Mac&Co| |32|4|320|Söldnerin|Saracen|7 Tage",
    };
    const QStringList actual = rows();
    ASSERT_EQ(actual.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i)
        EXPECT_EQ(actual[i], QString::fromUtf8(expected[i].toUtf8())) << i;
    // The guild's facts follow the characters.
    const QString settings = core::GuildPaths(session->state()).settingsFile();
    // The guild's settings file gets its ActiveChars figure recounted from the rows that the
    // update wrote.
    EXPECT_EQ(core::readIniKey(settings, "Info", "ActiveChars").value_or(""), "9");
}

TEST_F(UpdateRun, UnlistedCharactersNoThenCancelLeavesTheRestAlone) {
    chooseGuild(1002);
    // Bob is matched by his exact name, so the roster's Bobby does not count for him and Bob is
    // asked about as unlisted.
    store({
        {"Bob", "Alt", " ", 1, 0, 0, nullptr, nullptr, nullptr}, // Bobby is not Bob
        {"Bobby", "", " ", 1, 0, 0, nullptr, nullptr, nullptr},
        {"Zora", "", " ", 1, 0, 0, nullptr, nullptr, nullptr},
        {"Dana", "", " ", 1, 0, 0, nullptr, nullptr, nullptr},
        {"Yann", "", " ", 1, 0, 0, nullptr, nullptr, nullptr},
    });
    // Answers are used in the order the questions come. No keeps Bob; Cancel at Zora ends the run,
    // so Dana and Yann are never asked about and stay as stored.
    dialogs.answers = {MessageAnswer::No, MessageAnswer::Cancel};
    const UpdateReport report = RunUpdate(*session);
    EXPECT_TRUE(report.cancelled);
    // Only Bobby, who comes before the Cancel, is updated.
    EXPECT_EQ(report.updated, 1);
    EXPECT_EQ(report.removed, 0);
    ASSERT_EQ(dialogs.texts.size(), 2);
    EXPECT_EQ(dialogs.texts[0], unlisted("Bob Alt", "Bob"));
    EXPECT_EQ(dialogs.texts[1], unlisted("Zora", "Zora"));
    const QStringList after = rows();
    EXPECT_EQ(after[0], "Bob|Alt| |1|0|0|~|~|~");
    EXPECT_TRUE(after[1].startsWith("Bobby| | |40|")) << after[1].toStdString();
    EXPECT_EQ(after[2], "Zora|| |1|0|0|~|~|~");
    EXPECT_EQ(after[3], "Dana|| |1|0|0|~|~|~"); // after Cancel: not looked at
    EXPECT_EQ(after.size(), 5);
}

TEST_F(UpdateRun, RemovedMainCharacterHandsItsAltsOver) {
    chooseGuild(1002);
    store({
        {"Arn", "Eck", " ", 1, 0, 0, nullptr, nullptr, nullptr},
        {"Solo", "", " ", 1, 0, 0, nullptr, nullptr, nullptr},
        {"Bobby", "", "Arn", 1, 0, 0, nullptr, nullptr, nullptr},
        {"Dana", "", "Arn", 1, 0, 0, nullptr, nullptr, nullptr},
        {"Hilda", "", "Arn", 1, 0, 0, nullptr, nullptr, nullptr},
    });
    // Yes to Arn, Yes to the deletion's own question, Yes to Solo.
    const UpdateReport report = RunUpdate(*session);
    // No answers are queued, and as the comment above says, each question is answered Yes. Arn and
    // Solo are removed, and Bobby, Dana and Hilda are updated.
    EXPECT_EQ(report.removed, 2);
    EXPECT_EQ(report.updated, 3);
    ASSERT_EQ(dialogs.texts.size(), 3);
    EXPECT_EQ(dialogs.texts[0], unlisted("Arn Eck", "Arn"));
    // The deletion's own question names the first alt, Bobby, as the new main character for the
    // remaining alts.
    EXPECT_EQ(dialogs.texts[1],
              QString::fromUtf8("Soll Arn Eck wirklich gelöscht werden?\r\n\r\n(Statt Arn Eck "
                                "verwend ich dann einfach mal Bobby als Mainchar für Dana und "
                                "Hilda."));
    const QStringList after = rows();
    ASSERT_EQ(after.size(), 3);
    // Rows after the deletion keep their new main character.
    EXPECT_TRUE(after[0].startsWith("Bobby| | |40|")) << after[0].toStdString();
    // Dana and Hilda now point at Bobby instead of the removed Arn, and they still take their
    // roster levels.
    EXPECT_TRUE(after[1].startsWith("Dana| |Bobby|46|")) << after[1].toStdString();
    EXPECT_TRUE(after[2].startsWith("Hilda| |Bobby|44|")) << after[2].toStdString();
}

TEST_F(UpdateRun, NoToTheDeletionKeepsTheMainCharacter) {
    chooseGuild(1002);
    store({{"Arn", "", " ", 1, 0, 0, nullptr, nullptr, nullptr},
           {"Dana", "", "Arn", 1, 0, 0, nullptr, nullptr, nullptr}});
    // Yes to the unlisted question, then No to the deletion question: Arn and his alt both stay.
    dialogs.answers = {MessageAnswer::Yes, MessageAnswer::No};
    EXPECT_EQ(RunUpdate(*session).removed, 0);
    EXPECT_EQ(rows().size(), 2);
}

TEST_F(UpdateRun, SilentModeRemovesEveryUnlistedCharacterWithoutAQuestion) {
    chooseGuild(1002);
    // Bob, Arn and Zora are unlisted. Dana is Arn's only alt and stays, with the main character
    // field blank as on a stand-alone row, since no other alt can take over.
    store({{"Bob", "", " ", 1, 0, 0, nullptr, nullptr, nullptr},
           {"Arn", "", " ", 1, 0, 0, nullptr, nullptr, nullptr},
           {"Dana", "", "Arn", 1, 0, 0, nullptr, nullptr, nullptr},
           {"Zora", "", " ", 1, 0, 0, nullptr, nullptr, nullptr}});
    session->state().setSilentMode(true);
    const UpdateReport report = RunUpdate(*session);
    EXPECT_EQ(report.removed, 3);
    EXPECT_TRUE(dialogs.texts.isEmpty());
    const QStringList after = rows();
    ASSERT_EQ(after.size(), 1);
    EXPECT_TRUE(after[0].startsWith("Dana| | |46|")) << after[0].toStdString();
}

TEST_F(UpdateRun, EmptyRosterChangesNothingAndAsksNothing) {
    chooseGuild(1002);
    store({{"Zora", "Alt", nullptr, 1, 0, 0, nullptr, nullptr, nullptr}});
    const QStringList before = rows();
    // An index built from empty text stands for an empty roster. It must not be read as everyone
    // having left, so no row changes and no question comes.
    const UpdateReport report = UpdateCharacters(*session, roster::RosterIndex(QString()));
    EXPECT_FALSE(report.failed);
    EXPECT_EQ(rows(), before);
    EXPECT_TRUE(dialogs.texts.isEmpty());
}

TEST_F(UpdateRun, FailedDownloadChangesNothingWithOneMessageNoneWhileSilent) {
    for (const bool silent : {false, true}) {
        // Each pass chooses the guild again with a download that fails, and stores one row. The
        // DELETE at the end empties the table so the next pass stores its row into an empty table
        // again.
        chooseGuild(1002, QStringLiteral("notfound"));
        store({{"Zora", "Alt", " ", 1, 0, 0, nullptr, nullptr, nullptr}});
        const QStringList before = rows();
        dialogs.texts.clear();
        session->state().setSilentMode(silent);
        const UpdateReport report = RunUpdate(*session);
        EXPECT_TRUE(report.failed) << silent;
        EXPECT_EQ(rows(), before) << silent;
        ASSERT_EQ(report.messages.size(), 1) << silent;
        EXPECT_TRUE(report.messages[0].startsWith("Fehler beim Downloaden!")) << silent;
        EXPECT_EQ(dialogs.texts, silent ? QStringList() : report.messages) << silent;
        // A failed download must not stamp the guild's settings with a TimeStamp.
        EXPECT_FALSE(core::readIniKey(core::GuildPaths(session->state()).settingsFile(),
                                      "Info", "TimeStamp")
                         .has_value());
        db().execute("DELETE FROM tblMembers");
    }
}

TEST_F(UpdateRun, GuildWithoutRosterAddressFailsWithAMessage) {
    chooseGuild(1002);
    // With the roster address cleared, the run cannot download. Its single message goes both into
    // the report and to the dialog.
    session->state().setGuildURL(QString());
    const UpdateReport report = RunUpdate(*session);
    EXPECT_TRUE(report.failed);
    ASSERT_EQ(dialogs.texts.size(), 1);
    EXPECT_EQ(report.messages, dialogs.texts);
}

// A child process runs an update run and is killed with SIGKILL while it asks
// about an unlisted character, after it has written rows before it (and, in
// the second case, removed an unlisted character into the former members
// with its history row).
TEST_F(UpdateRun, KilledProcessLeavesTheDatabaseAsItWas) {
    // The child answers Yes this many times before the question at which it is killed. 1 means a
    // removal, with its former-member and history rows, is already written inside the transaction.
    for (const int yesBeforeKill : {0, 1}) {
        SCOPED_TRACE(yesBeforeKill);
        chooseGuild(1002);
        db().execute("DELETE FROM tblMembers");
        store({{"Bobby", "", " ", 1, 0, 0, nullptr, nullptr, nullptr},
               {"Rolf", "", " ", 1, 0, 0, nullptr, nullptr, nullptr},
               {"Zora", "", " ", 1, 0, 0, nullptr, nullptr, nullptr},
               {"Dana", "", " ", 1, 0, 0, nullptr, nullptr, nullptr},
               {"Yann", "", " ", 1, 0, 0, nullptr, nullptr, nullptr}});
        const QStringList before = rows();
        const QString databasePath = core::guildDatabasePath(session->state());
        // Releasing the session closes its connection, so the child process holds the database on
        // its own.
        session.reset(); // the child has the database to itself

        QProcess child;
        // The child gets the home folder, the guild name, the sample roster file for guild 1002
        // and the number of Yes answers.
        child.start(QStringLiteral(KELVORN_UPDATE_CHILD),
                    {home.path(), kGuild,
                     roster::test::samplesFolder() + "/servers/Aldmoor/guilds/1002.xml",
                     QString::number(yesBeforeKill)});
        ASSERT_TRUE(child.waitForStarted(10000));
        QByteArray out;
        // Standard output is gathered until the child prints ASKED, or until twenty seconds pass
        // with no new output.
        while (!out.contains("ASKED") && child.waitForReadyRead(20000))
            out += child.readAllStandardOutput();
        ASSERT_TRUE(out.contains("ASKED")) << out.constData();
        child.kill();
        ASSERT_TRUE(child.waitForFinished(10000));
        // CrashExit shows that the kill ended the child, not a normal return.
        EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);

        core::SqlConnection check;
        ASSERT_TRUE(check.open(databasePath, false));
        // SQLite's integrity check must report ok after the killed writer.
        core::SqlQuery integrity(check, "PRAGMA integrity_check");
        ASSERT_TRUE(integrity.next());
        EXPECT_EQ(integrity.value(0).toString(), "ok");
        // A new session on the same home, with dialog reporting and the guild name set again,
        // reads the rows exactly as they were before the child started.
        session = std::make_unique<GuildSession>(home.path());
        kelvorn::testing::ReportThroughDialogs(*session);
        session->state().setGuildName(kGuild);
        EXPECT_EQ(rows(), before);
        // Neither history rows nor former members without their change.
        for (const char* table : {"tblHistory", "tblFormer", "tblRuns"}) {
            // Empty tblHistory, tblFormer and tblRuns show that the killed transaction left no
            // partial history, former member or run behind.
            core::SqlQuery left(db(), QStringLiteral("SELECT COUNT(*) FROM ") +
                                          QString::fromLatin1(table));
            ASSERT_TRUE(left.next());
            EXPECT_EQ(left.value(0).toInt(), 0) << table;
        }
    }
}

} // namespace
