// SPDX-License-Identifier: GPL-3.0-or-later
#include "exportfixture.h"
#include "support/storeover.h"

#include "core/pagetext.h"
#include "core/vocabulary.h"
#include "export/memberdata.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimeZone>

namespace kelvorn::exporter::test {
namespace {

// A reader of RFC 4180 text made for the tests: records of fields, quoted
// fields with doubled quotes and line breaks inside, CR LF between records.
// Records that do not end in CR LF, or a stray quote, give an empty result.
std::vector<QStringList> readCsv(const QString& text) {
    // Walks the text once with one index, building the current field and record and pushing a
    // record only when its CR LF is reached. For example `a,"b""c"` followed by CR LF gives one
    // record, "a" and `b"c`. An empty text gives no records, just as a failed read does.
    std::vector<QStringList> records;
    QStringList record;
    QString field;
    int i = 0;
    while (i < text.size()) {
        // A field that opens with a quote is read up to its closing quote. Commas, CR and LF
        // inside it are kept as part of the field.
        if (text[i] == QLatin1Char('"')) {
            for (++i;; ++i) {
                // The text ran out before the closing quote, so the read fails.
                if (i >= text.size())
                    return {};
                if (text[i] == QLatin1Char('"')) {
                    // Two quotes in a row stand for one quote in the field. Both are stepped over
                    // and the quoted part goes on.
                    if (i + 1 < text.size() && text[i + 1] == QLatin1Char('"')) {
                        field += QLatin1Char('"');
                        ++i;
                        continue;
                    }
                    // A single quote closes the quoted part. The index moves past it so the loop
                    // below sees the comma or CR that follows.
                    ++i;
                    break;
                }
                field += text[i];
            }
        }
        // Unquoted characters, and any that follow a closing quote, are taken up to the next comma
        // or CR.
        while (i < text.size() && text[i] != QLatin1Char(',') && text[i] != QLatin1Char('\r')) {
            // A quote or a bare LF outside quotes is not valid here, so the whole read is
            // rejected.
            if (text[i] == QLatin1Char('"') || text[i] == QLatin1Char('\n'))
                return {};
            field += text[i++];
        }
        if (i >= text.size())
            return {}; // the last record lacks its CR LF
        record << field;
        field.clear();
        // A comma ends only the field. The next field of the same record starts right after it.
        if (text[i] == QLatin1Char(',')) {
            ++i;
            continue;
        }
        // A CR must be followed by LF to end a record. A CR alone fails the read.
        if (i + 1 >= text.size() || text[i + 1] != QLatin1Char('\n'))
            return {};
        // Steps over both CR and LF, then stores the finished record.
        i += 2;
        records.push_back(record);
        record.clear();
    }
    return records;
}

// Hostile values in every text column; two mains, one alt, one inactive.
const Member kHostile[] = {
    {"Ælfric,der \"Erste\"",
     "O'Brien",
     "<script>alert(1)</script>",
     "Kämpfer",
     50,
     3,
     1234567,
     {},
     "kürzlich"},
    {"Björn", "Zeile\r\nzwei", "Nord\nmann", "Skalde, \"laut\"", 42, 9, 0, "Ælfric,der \"Erste\"",
     "2 Wochen"},
    {"Zora", {}, {}, {}, {}, {}, {}, " ", "inaktiv"},
};

// Fills the fixture's database with the three hostile characters. Its helpers build the options
// and read rows back, so the tests can compare exports with what was stored.
class MemberDataTest : public ExportFixture {
protected:
    // The base fixture has to set up its connection before add() can insert members.
    void SetUp() override {
        ExportFixture::SetUp();
        for (const Member& m : kHostile)
            add(m);
        // Rank 3 is the rank of the first hostile character. Renaming it puts an ampersand and
        // quotes into the rank-title column as well.
        ASSERT_TRUE(connection->execute("UPDATE tblRanks SET [Name]=? WHERE [ID]=3",
                                        {QStringLiteral("Ritter & \"Recke\"")}));
    }
    // Every column, option 10 as given.
    static ExportOptions allColumns(bool inactiveToo) {
        // Every option is ticked except those named. Leaving out 10 drops the inactive character,
        // which is why the CSV test sees two characters and the JSON test, with 10 ticked, sees
        // three.
        ExportOptions options = optionsWithout(inactiveToo ? std::initializer_list<int>{}
                                                           : std::initializer_list<int>{10});
        return options;
    }
    // The stored row of a name as text per column (empty for null).
    QStringList storedRow(const QString& name) {
        // Reads the columns by position, so the first nine columns of tblMembers must come in the
        // order the tests index them: name, last name, race, class, level, rank, realm points,
        // main character, last login.
        core::SqlQuery query(*connection, "SELECT * FROM tblMembers WHERE [Name]=?", {name});
        // On a missing name the test goes on and query.value returns invalid values, so the row
        // comes out as empty strings and the comparisons that follow fail.
        EXPECT_TRUE(query.next());
        QStringList row;
        for (int c = 0; c < 9; ++c)
            row << query.value(c).toString();
        return row;
    }
};

TEST_F(MemberDataTest, CsvRoundTripGivesTheStoredValues) {
    const QByteArray bytes =
        MemberListCsv(kelvorn::testing::storeOver(*connection), allColumns(false));
    // The CSV starts with the UTF-8 byte order mark.
    ASSERT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    // The three mark bytes are dropped before decoding, so the first header field reads as "Name"
    // and not with a mark in front.
    const std::vector<QStringList> records = readCsv(QString::fromUtf8(bytes.mid(3)));
    ASSERT_EQ(records.size(), 3u); // header, the two active characters
    // Option 6 gives two columns, rank number and rank title. Option 9 gives three: the Herald
    // word, the stored text and the activity level.
    EXPECT_EQ(records[0],
              QStringList({"Name", "Nachname", "Volk", "Klasse", "Level", "Rangnummer",
                           "Gildenrang", "Reichspunkte", "Hauptchar", "Zuletzt eingeloggt (Herald)",
                           "Zuletzt eingeloggt", "Aktivität"}));
    for (size_t r = 1; r < records.size(); ++r) {
        const QStringList& got = records[r];
        const QStringList stored = storedRow(got[0]);
        SCOPED_TRACE(got[0].toStdString());
        // The CSV has the rank title at index 6, so from there on its indices run one ahead of the
        // stored row.
        EXPECT_EQ(got.mid(0, 6), stored.mid(0, 6));
        EXPECT_EQ(got[7], stored[6]); // realm points as a plain number
        // A main character that is blank after trimming comes out as an empty field.
        EXPECT_EQ(got[8], core::TrimBlanks(stored[7]).isEmpty() ? QString() : stored[7]);
        // The Herald column holds the roster word, and TranslateLastOn maps it back to the stored
        // text.
        EXPECT_EQ(core::TranslateLastOn(got[9]), stored[8]);
        EXPECT_EQ(got[10], stored[8]);
        EXPECT_EQ(got[11].toInt(), core::LastOnLevel(stored[8]));
    }
    // Rows come sorted by name, so the first data row is the character whose rank 3 was renamed in
    // SetUp.
    EXPECT_EQ(records[1][6], "Ritter & \"Recke\"");
    // The stored "kürzlich" goes out as the Herald word "Recently". The second row's "2 Wochen"
    // goes out as "2_Weeks".
    EXPECT_EQ(records[1][9], "Recently");
    EXPECT_EQ(records[2][9], "2_Weeks");
    EXPECT_EQ(records[2][6], ""); // rank 9 has no title
}

TEST_F(MemberDataTest, JsonRoundTripGivesTheStoredValuesAndTheGuildsFacts) {
    setInfo("WebsiteURL", "https://recken.example/?a=1&b=\"2\"");
    setInfo("ActiveMembers", "12");
    setInfo("Alliance", "Bund der <Alten>");
    // A fixed +3600 second offset shows that exportedAt keeps the zone, written as "+01:00".
    const QDateTime at(QDate(2026, 3, 1), QTime(14, 5, 9), QTimeZone(3600));
    const QByteArray bytes =
        MemberListJson(state, kelvorn::testing::storeOver(*connection), allColumns(true), at);
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    const QJsonObject root = document.object();

    EXPECT_EQ(root["exportedAt"].toString(), "2026-03-01T14:05:09+01:00");
    const QJsonObject guild = root["guild"].toObject();
    EXPECT_EQ(guild["name"].toString(), "Die Alten Recken");
    EXPECT_EQ(guild["websiteUrl"].toString(), "https://recken.example/?a=1&b=\"2\"");
    EXPECT_EQ(guild["alliance"].toString(), "Bund der <Alten>");
    // ActiveMembers is stored as the text "12" but is written as a JSON number.
    EXPECT_TRUE(guild["activeMembers"].isDouble());
    EXPECT_EQ(guild["activeMembers"].toInt(), 12);
    // No realm was stored, so the key holds null and not an empty string.
    EXPECT_TRUE(guild["realm"].isNull());

    const QJsonArray characters = root["characters"].toArray();
    ASSERT_EQ(characters.size(), 3); // option 10: the inactive one too
    for (const QJsonValue& value : characters) {
        const QJsonObject c = value.toObject();
        const QStringList stored = storedRow(c["name"].toString());
        SCOPED_TRACE(c["name"].toString().toStdString());
        const char* const textKeys[] = {"name", "lastName", "race", "class"};
        for (int k = 0; k < 4; ++k) {
            const QJsonValue v = c[QLatin1String(textKeys[k])];
            // A null text value stands for an empty stored column.
            EXPECT_EQ(v.isNull() ? QString() : v.toString(), stored[k]);
        }
        for (const auto& [key, column] : {std::pair{"level", 4}, {"rank", 5}, {"realmPoints", 6}}) {
            const QJsonValue v = c[QLatin1String(key)];
            // Level, rank and realm points are JSON numbers, or null where the stored column is
            // empty. Zora, for one, has all three empty.
            EXPECT_TRUE(stored[column].isEmpty() ? v.isNull() : v.isDouble()) << key;
            EXPECT_EQ(v.isNull() ? QString() : QString::number(v.toInteger()), stored[column]);
        }
        EXPECT_EQ(c["lastLogin"].toString(), stored[8]);
        EXPECT_EQ(c["activityLevel"].toInt(), core::LastOnLevel(stored[8]));
    }
    // Characters come sorted by name: Ælfric, Björn, Zora. Björn is the alt.
    EXPECT_EQ(characters[1].toObject()["mainCharacter"].toString(), "Ælfric,der \"Erste\"");
    EXPECT_TRUE(characters[0].toObject()["mainCharacter"].isNull());
    // Zora's stored main is a single space, and it counts as no main at all.
    EXPECT_TRUE(characters[2].toObject()["mainCharacter"].isNull()); // a blank means main
    EXPECT_EQ(characters[0].toObject()["rankTitle"].toString(), "Ritter & \"Recke\"");
}

TEST_F(MemberDataTest, OnlyTheTickedColumnsInTheirOrder) {
    // The options are passed in any order, but the columns follow their fixed order: name, class,
    // realm points, then the three last-login columns of option 9.
    const ExportOptions options = optionsWith({9, 1, 7, 4});
    const std::vector<QStringList> records = readCsv(
        QString::fromUtf8(MemberListCsv(kelvorn::testing::storeOver(*connection), options).mid(3)));
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records[0],
              QStringList({"Name", "Klasse", "Reichspunkte", "Zuletzt eingeloggt (Herald)",
                           "Zuletzt eingeloggt", "Aktivität"}));
    // Realm points have no thousands separator in the CSV. "kürzlich" gives activity level 1.
    EXPECT_EQ(records[1], QStringList({"Ælfric,der \"Erste\"", "Kämpfer", "1234567", "Recently",
                                       "kürzlich", "1"}));

    // Index 1 is Björn, the alt. QJsonObject::keys returns the keys sorted, so the list below is
    // alphabetical and says nothing about the order in the file.
    const QJsonObject alt =
        QJsonDocument::fromJson(MemberListJson(state, kelvorn::testing::storeOver(*connection),
                                               options, QDateTime::currentDateTime()))
            .object()["characters"]
            .toArray()[1]
            .toObject();
    // The main character's name is carried even without its column.
    EXPECT_EQ(alt.keys(), QStringList({"activityLevel", "class", "lastLogin", "lastLoginRoster",
                                       "mainCharacter", "name", "realmPoints"}));
}

// A text a spreadsheet would run as a formula gets an apostrophe in the CSV;
// numbers (a rank of -1 too) stay numbers, and the JSON keeps every value.
TEST_F(MemberDataTest, CsvTextsThatReadAsFormulasGetAnApostrophe) {
    // A rank of -1 starts with a minus but is a number, so it gets no apostrophe. Abel's rank has
    // no title, so the title cell is empty.
    add(Member{"Abel", "=HYPERLINK(\"http://x\")", "+Troll", "-Kämpfer", 5, -1, 0, {}, "kürzlich"});
    add(Member{"Adam", "@SUMME(A1)", "\tTab", "\rWagen", 7, 3, 0, {}, "kürzlich"});
    // Only a first character of =, +, -, @, tab or CR triggers the apostrophe. A sign later in the
    // text, or after a leading space, leaves the field as it is.
    add(Member{"Abel-Bob", "a=b", " =c", "x-y", 7, 3, 0, {}, "kürzlich"});
    // The rank title is text too, so "-Hauptmann" gets the apostrophe in both rows that have rank
    // 3.
    ASSERT_TRUE(connection->execute("UPDATE tblRanks SET [Name]=? WHERE [ID]=3",
                                    {QStringLiteral("-Hauptmann")}));
    const ExportOptions options = optionsWith({1, 2, 3, 4, 6});
    const std::vector<QStringList> records =
        readCsv(QString::fromUtf8(MemberListCsv(kelvorn::testing::storeOver(*connection), options).mid(3)));
    // The sort by name puts Abel, Abel-Bob and Adam ahead of the hostile characters from SetUp.
    ASSERT_GE(records.size(), 4u);
    EXPECT_EQ(records[1], QStringList({"Abel", "'=HYPERLINK(\"http://x\")", "'+Troll",
                                       "'-Kämpfer", "-1", ""}));
    EXPECT_EQ(records[2], QStringList({"Abel-Bob", "a=b", " =c", "x-y", "3", "'-Hauptmann"}));
    EXPECT_EQ(records[3],
              QStringList({"Adam", "'@SUMME(A1)", "'\tTab", "'\rWagen", "3", "'-Hauptmann"}));

    const QJsonArray characters =
        QJsonDocument::fromJson(
            MemberListJson(state, kelvorn::testing::storeOver(*connection), options, QDateTime::currentDateTime()))
            .object()["characters"]
            .toArray();
    const QJsonObject abel = characters[0].toObject();
    EXPECT_EQ(abel["lastName"].toString(), "=HYPERLINK(\"http://x\")");
    EXPECT_EQ(abel["class"].toString(), "-Kämpfer");
    EXPECT_EQ(abel["rank"].toInt(), -1);
    // Index 2 is Adam. The JSON keeps his tab and his rank title without an apostrophe.
    EXPECT_EQ(characters[2].toObject()["race"].toString(), "\tTab");
    EXPECT_EQ(characters[2].toObject()["rankTitle"].toString(), "-Hauptmann");
}

// The keys stand in the order the README lists them, not sorted.
TEST_F(MemberDataTest, JsonKeysInTheDocumentedOrder) {
    const QByteArray json = MemberListJson(state, kelvorn::testing::storeOver(*connection), allColumns(false),
                                           QDateTime(QDate(2026, 3, 1), QTime(14, 5, 9)));
    // Looks for each key, as written with quote, colon and space, after the place where the key
    // before it was found. It returns the first key not found after its forerunner, or an empty
    // string when all are in order. A key that is missing gives -1 and is reported the same way.
    const auto keysInOrder = [&](const QStringList& keys) {
        qsizetype at = -1;
        for (const QString& key : keys) {
            const qsizetype next = json.indexOf("\"" + key.toUtf8() + "\": ", at + 1);
            if (next <= at)
                return key;
            at = next;
        }
        return QString();
    };
    EXPECT_EQ(keysInOrder({"guild", "name", "server", "realm", "timeStamp", "guildRealmPoints",
                           "activeMembers", "activeCharacters", "contactUrl", "websiteUrl",
                           "shieldUrl", "emblemUrl", "alliance", "exportedAt", "characters"}),
              "");
    // Searching starts after "characters", so the first "name" found belongs to the first
    // character. The closing "name" shows that a second character follows its activityLevel.
    EXPECT_EQ(keysInOrder({"characters", "name", "lastName", "race", "class", "level", "rank",
                           "rankTitle", "realmPoints", "mainCharacter", "lastLoginRoster",
                           "lastLogin", "activityLevel", "name"}),
              "");
    // Written as QJsonDocument indents, and read back whole.
    EXPECT_TRUE(json.startsWith("{\n    \"guild\": {\n        \"name\": \"Die Alten Recken\",\n"))
        << json.left(80).toStdString();
    // The file ends with the characters array closed, the root closed and a final line feed.
    EXPECT_TRUE(json.endsWith("\n    ]\n}\n"));
    QJsonParseError error;
    QJsonDocument::fromJson(json, &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError);
}

TEST_F(MemberDataTest, InactiveAndMissingLastLoginsOnlyWithOption10) {
    // Yann has no stored values at all, not even a last login. He appears only when option 10 is
    // ticked.
    add(Member{"Yann", {}, {}, {}, {}, {}, {}, {}, {}});
    struct Case {
        bool option10;
        QStringList names;
    };
    const Case cases[] = {
        {false, {"Ælfric,der \"Erste\"", "Björn"}},
        {true, {"Ælfric,der \"Erste\"", "Björn", "Yann", "Zora"}},
    };
    // The same export is run with option 10 off and on. Names come in sort order, so Yann stands
    // before Zora.
    for (const Case& c : cases) {
        const std::vector<QStringList> records = readCsv(QString::fromUtf8(
            MemberListCsv(kelvorn::testing::storeOver(*connection), allColumns(c.option10))
                .mid(3)));
        QStringList names;
        for (size_t r = 1; r < records.size(); ++r)
            names << records[r][0];
        EXPECT_EQ(names, c.names) << c.option10;
    }
}

TEST_F(MemberDataTest, FilesAreWrittenWholeOrNotAtAll) {
    const QString path = MemberDataPath(state, DataFormat::Json);
    // The file name is the guild name in lower case, with underscores for spaces, inside the
    // Export folder.
    EXPECT_TRUE(path.endsWith("/Export/die_alten_recken.json"));
    // The folder is made first. Writing into a folder that does not exist fails, as the second
    // case shows.
    ASSERT_TRUE(QDir().mkpath(exportFolder()));
    const PageWriteResult written =
        WriteMemberData(state, kelvorn::testing::storeOver(connection), allColumns(false),
                        DataFormat::Csv, MemberDataPath(state, DataFormat::Csv));
    EXPECT_TRUE(written.ok);
    EXPECT_EQ(written.written, QStringList{MemberDataPath(state, DataFormat::Csv)});

    const PageWriteResult failed =
        WriteMemberData(state, kelvorn::testing::storeOver(connection), allColumns(false),
                        DataFormat::Json, home.filePath("fehlt/x.json"));
    EXPECT_FALSE(failed.ok);
    EXPECT_FALSE(QFile::exists(home.filePath("fehlt/x.json")));
    // The error text names the file, and no dialog is shown. The message is left to the caller.
    EXPECT_TRUE(failed.error.contains("x.json"));
    EXPECT_TRUE(dialogs.texts.isEmpty());
}

TEST(RosterLastOnText, GivesTheRostersWordsBack) {
    // RosterLastOnText undoes TranslateLastOn for each of the five roster words.
    for (const char* roster : {"Recently", "3_Days", "7_Days", "2_Weeks", "Inactive"})
        EXPECT_EQ(RosterLastOnText(core::TranslateLastOn(QString::fromLatin1(roster))), roster);
}

} // namespace
} // namespace kelvorn::exporter::test
