// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/inifile.h"
#include "core/settings.h"
#include "heraldfixture.h"
#include "roster/characterupdate.h"
#include "roster/guildinfo.h"
#include "roster/rostercharacter.h"
#include "roster/rostertext.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kelvorn;
using namespace kelvorn::roster;

namespace {

// Reads the sample roster of the Aldmoor guild with the given number and decodes its bytes into
// the text the roster functions take.
QString sampleRoster(const char* number) {
    return decodeRosterBytes(
        test::sampleBytes(QStringLiteral("servers/Aldmoor/guilds/%1.xml").arg(number)));
}

// name | last name | level | class | race | realm points | last login | rank
QString fields(const RosterCharacter& c) {
    // Joins the eight fields with bars so one string shows all of them; an empty field leaves two
    // bars side by side, and a character not found gives seven bars alone.
    return QStringList{c.name, c.lastName,    c.level,  c.characterClass,
                       c.race, c.realmPoints, c.lastOn, c.guildRank}
        .join(QLatin1Char('|'));
}

// One index built from roster 1002 serves every case. Lookup ignores letter case ("rolf" finds
// Rolf) but matches whole names, so Bob finds nothing beside Bobby. Fields stay as the roster's
// text: Lutz keeps "12,5" and "1.5" unchanged.
TEST(ReadCharacter, FieldsOfTheSampleCases) {
    const RosterIndex roster(sampleRoster("1002"));
    struct Case {
        const char* stored;
        const char* expected;
    } const cases[] = {
        // Only Bobby is listed: Bob is another character, not a prefix of him.
        {"Bob", "|||||||"},
        {"Bobby", "Bobby||40|Paladin|Briton|1000|Recently|1"},
        {"rolf", "Rolf|Smith|41|Kleriker|Highlander|2000|3_Days|2"},
        // Three words: only the second is the last name.
        {"Anna", "Anna|Lena|42|Zauberin|Avalonian|3000|7_Days|3"},
        {"Gero", "Gero||43|Söldner|Saracen|4000|2_Weeks|"},
        {"Dorin", "Dorin|Eichel|45|Druide|Celt|6000|Recently|6"},
        {"Dana", "Dana||46|Druide|Elf|7000|Recently|7"},
        {"Barne", "Barne||47|Barde|Lurikeen|8000|Recently|8"},
        {"Lutz", "Lutz||48|Waffenmeister|Briton|12,5||1.5"},
        // Values arrive as the text they stand for.
        {"Tom&Jerry", "Tom&Jerry||30|Zauberer|Briton|300|Recently|2"},
        {"<i>Kursiv", "<i>Kursiv||31|Kleriker|Briton|310|3_Days|3"},
        {"O'Brien", "O'Brien|Mac&Co|32|Söldnerin|Saracen|320|7_Days|4"},
    };
    for (const Case& k : cases)
        EXPECT_EQ(fields(ReadCharacter(QString::fromUtf8(k.stored), roster)),
                  QString::fromUtf8(k.expected))
            << k.stored;
}

// Only a whole class text is renamed, in any letter case: "DRUID" becomes Druide, while a trailing
// blank or a plural such as "Bards" passes unchanged and the empty text stays empty.
TEST(ReadCharacter, ClassRenamingsConcernTheWholeText) {
    for (const auto& [given, stored] :
         std::initializer_list<std::pair<const char*, const char*>>{{"druid", "Druide"},
                                                                    {"DRUID", "Druide"},
                                                                    {"Druide", "Druide"},
                                                                    {"bard", "Barde"},
                                                                    {"Barde", "Barde"},
                                                                    {"Druid ", "Druid "},
                                                                    {"Bards", "Bards"},
                                                                    {"", ""}})
        EXPECT_EQ(RenamedClass(QString::fromUtf8(given)), QString::fromUtf8(stored)) << given;
}

// Names come in document order; true gives the full name and false its first word only, and
// repeated first words such as the two Finns are both kept.
TEST(GetRosterCharacterNames, DocumentOrderFullOrFirstWord) {
    const QString roster = sampleRoster("1003");
    const QStringList full = GetRosterCharacterNames(roster, true);
    // Stopping here on a wrong count keeps the index checks below from reading past the list.
    ASSERT_EQ(full.size(), 11);
    EXPECT_EQ(full.first(), "Arvid");
    EXPECT_EQ(full[1], "Birte Sommer");
    EXPECT_EQ(full.mid(8), (QStringList{"Tom&Jerry", "<i>Kursiv", "O'Brien Mac&Co"}));
    const QStringList first = GetRosterCharacterNames(roster, false);
    EXPECT_EQ(first.mid(4, 2), (QStringList{"Finn", "Finn"}));
    EXPECT_EQ(first.last(), "O'Brien");
    EXPECT_TRUE(GetRosterCharacterNames(QString(), true).isEmpty());
    // An unfinished value ends the list.
    EXPECT_EQ(
        GetRosterCharacterNames(QStringLiteral("<character name=\"A\"/><character name=\"B"), true),
        QStringList{"A"});
}

// MemberUpdateFor sets only values that fit: the missing last name becomes a single blank, missing
// race and class stay invalid, "50a" and "1.5" are refused, " 1200 " is read as 1200 despite its
// blanks, and "2_Weeks" becomes "2 Wochen".
TEST(MemberUpdate, GivenValuesOnlyAndWholeNumbersOnly) {
    RosterCharacter c;
    c.name = "Kaj";
    c.level = "50a";
    c.realmPoints = " 1200 ";
    c.guildRank = "1.5";
    c.lastOn = "2_Weeks";
    const MemberUpdate u = MemberUpdateFor(c);
    EXPECT_EQ(u.lastName, " ");
    EXPECT_FALSE(u.race.isValid());
    EXPECT_FALSE(u.characterClass.isValid());
    EXPECT_FALSE(u.level.isValid());
    EXPECT_EQ(u.realmPoints.toLongLong(), 1200);
    EXPECT_FALSE(u.rank.isValid());
    EXPECT_EQ(u.lastOn.toString(), "2 Wochen");
    // WholeNumber accepts a minus sign but refuses the empty text, a decimal comma and a
    // twenty-digit value too large for it.
    EXPECT_EQ(WholeNumber("-1"), -1);
    EXPECT_FALSE(WholeNumber("").has_value());
    EXPECT_FALSE(WholeNumber("12,5").has_value());
    EXPECT_FALSE(WholeNumber("99999999999999999999").has_value());
}

// Each test gets a fresh home with a guild whose name holds an umlaut, its folder, and a settings
// file whose Info section already has Realm=Alb.
class GuildInfoTest : public ::testing::Test {
protected:
    QTemporaryDir home;
    core::GuildState state{home.path()};
    QString file;
    void SetUp() override {
        state.setGuildName(QString::fromUtf8("Wächter von Thal"));
        // The guild folder is made before the first value is written, since the settings file lies
        // inside it.
        core::MakeFolder(core::GuildPaths(state).guildFolder());
        file = core::GuildPaths(state).settingsFile();
        core::SetIniValue(state, "Info", "Realm", "Alb", file);
    }
    QString info(const char* key) { return core::readIniKey(file, "Info", key).value_or("<none>"); }
};

TEST_F(GuildInfoTest, TenKeysInOrderDecoded) {
    // Roster 1002 overwrites Realm with the roster's full realm name and stores Alliance as
    // decoded text.
    ASSERT_EQ(UpdateGuildInfo(state, sampleRoster("1002")), GuildInfoResult::Written);
    EXPECT_EQ(info("TimeStamp"), "2026-12-02 20:15:00");
    EXPECT_EQ(info("Realm"), "Albion"); // replaces what the chooser wrote
    EXPECT_EQ(info("GuildRP"), "123456");
    EXPECT_EQ(info("ActiveMembers"), "6");
    EXPECT_EQ(info("ActiveChars"), "9");
    EXPECT_EQ(info("SShieldURL"), "http://herald.example/shields/11002.png");
    EXPECT_EQ(info("SEmblemURL"), "http://herald.example/emblems/11002.png");
    EXPECT_EQ(info("Alliance"), "Bund & Bande");
    // Into a fresh file the keys go in the table's order.
    QFile::remove(file);
    // With the file removed, the keys go into a fresh file where their order can be checked.
    ASSERT_EQ(UpdateGuildInfo(state, sampleRoster("1002")), GuildInfoResult::Written);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    // Each key must stand after the one before it; a missing key gives -1 and fails the comparison
    // too.
    qsizetype last = -1;
    for (const char* key :
         {"TimeStamp=", "Realm=", "GuildRP=", "ActiveMembers=", "ActiveChars=", "ContactURL=",
          "WebsiteURL=", "SShieldURL=", "SEmblemURL=", "Alliance="}) {
        const qsizetype at = text.indexOf(QString::fromUtf8(key));
        EXPECT_GT(at, last) << key;
        last = at;
    }
}

// Roster 1004 lacks some attributes; running twice shows that an update over written values gives
// the same result and that missing values are written empty rather than left out.
TEST_F(GuildInfoTest, AnyLetterCaseMissingAttributeAndTwice) {
    for (int run = 0; run < 2; ++run) {
        ASSERT_EQ(UpdateGuildInfo(state, sampleRoster("1004")), GuildInfoResult::Written);
        EXPECT_EQ(info("TimeStamp"), "2026-12-03 07:05:00");
        EXPECT_EQ(info("Realm"), "Albion");
        EXPECT_EQ(info("GuildRP"), "4242");
        EXPECT_EQ(info("ContactURL"), "");
        EXPECT_EQ(info("Alliance"), ""); // missing: written empty
    }
}

TEST_F(GuildInfoTest, NoGuildElementWritesNothing) {
    // An empty text, a guild element without its end and a roster holding only characters all
    // report NoGuildElement.
    for (const char* roster : {"", "<guild name=\"Ohne Ende\" realm=\"Hibernia\">",
                               "<character name=\"A\"></character>"})
        EXPECT_EQ(UpdateGuildInfo(state, QString::fromUtf8(roster)),
                  GuildInfoResult::NoGuildElement)
            << roster;
    // Nothing was written: Realm still holds Alb and TimeStamp was never added.
    EXPECT_EQ(info("Realm"), "Alb");
    EXPECT_EQ(info("TimeStamp"), "<none>");
}

} // namespace
