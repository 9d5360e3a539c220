#include "core/inifile.h"
#include "core/settings.h"
#include "runfixture.h"
#include "session/importrun.h"

using namespace kelvorn;
using namespace kelvorn::session;
using namespace kelvorn::session::test;

namespace {

using ImportRun = RunFixture;

TEST_F(ImportRun, ActiveCharactersOnceThenTheInactiveOnes) {
    chooseGuild(1003);
    const ImportReport first = RunImport(*session, false);
    EXPECT_FALSE(first.failed);
    // Birte, Carla and Detlef are inactive in any letter case; Greta has no
    // last login; of the two Finns only the first is taken.
    EXPECT_EQ(first.imported, (QStringList{"Arvid", "Finn Eichel", "Greta", "Ilse Winter",
                                           "Tom&Jerry", "<i>Kursiv", "O'Brien Mac&Co"}));
    EXPECT_EQ(first.update.updated, 7);
    const QStringList afterFirst = rows();
    ASSERT_EQ(afterFirst.size(), 7);
    EXPECT_EQ(afterFirst[0], QString::fromUtf8("Arvid| | |50|0|100|Paladin|Briton|kürzlich"));
    EXPECT_EQ(afterFirst[1], "Finn|Eichel| |46|4|500|Paladin|Briton|3 Tage");
    EXPECT_EQ(afterFirst[2], "Greta| | |44|6|700|Zauberer|Inconnu|~");
    EXPECT_EQ(afterFirst[3], "Ilse|Winter| |43|7|800|Druide|Celt|2 Wochen");
    EXPECT_EQ(afterFirst[4], QString::fromUtf8("Tom&Jerry| | |30|2|300|Zauberer|Briton|kürzlich"));
    EXPECT_EQ(afterFirst[6],
              QString::fromUtf8("O'Brien|Mac&Co| |32|4|320|Söldnerin|Saracen|7 Tage"));
    const QString settings = core::GetFilePath(session->state(), core::GuildSettingsFile);
    EXPECT_EQ(core::readIniKey(settings, "Info", "Alliance").value_or(""), "Bund & Bande");

    const ImportReport again = RunImport(*session, false);
    EXPECT_TRUE(again.imported.isEmpty());
    EXPECT_EQ(again.update.updated, 0); // no update run without new characters
    EXPECT_EQ(rows(), afterFirst);

    const ImportReport all = RunImport(*session, true);
    EXPECT_EQ(all.imported, (QStringList{"Birte Sommer", "Carla", "Detlef"}));
    EXPECT_EQ(rows().size(), 10);
    EXPECT_TRUE(dialogs.texts.isEmpty());
}

TEST_F(ImportRun, StoredNameInAnyLetterCaseIsSkipped) {
    chooseGuild(1003);
    ASSERT_TRUE(db().execute("INSERT INTO tblMembers ([Name], Rank, MainChar) VALUES (?, 5, ' ')",
                             {"ARVID"}));
    const ImportReport report = RunImport(*session, false);
    EXPECT_FALSE(report.imported.contains("Arvid"));
    EXPECT_EQ(rows().first(), QString::fromUtf8("ARVID| | |50|0|100|Paladin|Briton|kürzlich"));
}

TEST_F(ImportRun, FailedDownloadImportsNothingWithOneMessageNoneWhileSilent) {
    for (const bool silent : {false, true}) {
        chooseGuild(1003, QStringLiteral("servererror"));
        dialogs.texts.clear();
        session->state().setSilentMode(silent);
        const ImportReport report = RunImport(*session, true);
        EXPECT_TRUE(report.failed);
        EXPECT_TRUE(report.imported.isEmpty());
        EXPECT_TRUE(rows().isEmpty());
        ASSERT_EQ(report.messages.size(), 1);
        EXPECT_EQ(dialogs.texts, silent ? QStringList() : report.messages);
        EXPECT_FALSE(core::readIniKey(core::GetFilePath(session->state(), core::GuildSettingsFile),
                                      "Info", "Realm")
                         .has_value());
    }
}

TEST_F(ImportRun, RemembersTheImportCommand) {
    EXPECT_EQ(StoredImportCommand(session->state()), "IMPORT_ACTIVE");
    ASSERT_TRUE(RememberImportCommand(session->state(), "IMPORT_ALL"));
    EXPECT_EQ(StoredImportCommand(session->state()), "IMPORT_ALL");
}

} // namespace
