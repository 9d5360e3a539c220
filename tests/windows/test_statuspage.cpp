// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/storeover.h"
#include "test_pages_fixture.h"
#include "windows/statuspage.h"

using namespace kelvorn::core;
using namespace kelvorn::windows;

namespace {

class StatusPageTest : public pagetests::GuildFixture {
protected:
    // ASSERT_TRUE inside a void helper only returns from the helper, so a failed write stops the
    // helper and the calling test still goes on.
    void guildInfo(const QString& key, const QString& value) {
        ASSERT_TRUE(SetIniValue(state, "Info", key, value, {}));
    }
    void programSetting(const QString& key, const QString& value) {
        ASSERT_TRUE(SetIniValue(state, "Settings", key, value, programSettingsPath(state)));
    }
    // Fourteen active main characters, and rows that must not count.
    void fourteenActiveMains() {
        // The four LastOn values cycle with i % 4 across the thirteen rows. None of them is an
        // inactive marker, so every one of these rows stays an active main.
        const char* lastOn[] = {"kürzlich", "3 Tage", "7 Tage", "2 Wochen"};
        // Thirteen rows with a blank MainChar plus "Leer" with an empty one make the 14 counted
        // mains. The remaining four rows exercise the exclusions.
        for (int i = 0; i < 13; ++i)
            member(QString("Main%1").arg(i), " ", lastOn[i % 4]);
        member("Leer", "", "kürzlich");         // empty MainChar counts as main
        member("Alt", "Main1", "kürzlich");     // an alt
        member("Weg", " ", "inaktiv");          // inactive main
        member("Weg2", " ", "INAKTIV");         // letter case ignored
        member("Neu", " ", QVariant());         // never seen: NOT NULL LIKE is NULL
        member("Ohne", QVariant(), "kürzlich"); // null MainChar is no match either
    }
};

// The expected page when Realm, Server, both counts, a time stamp and both the Import and Export
// settings are present. The NOTICES and MOVETOSERVER placeholders stay in the text literally. The
// 14 mains against 12 members give the "2 mehr" sentence.
const QString kFullPage = QString::fromUtf8(
    "Sie bearbeiten zur Zeit die Gilde <b>Die Recken</b> in Albion auf Excalibur."
    "<Font color=\"#888888\"> (Sie können auch die <a href=\"GUILD\">Gilde wechseln</a>)</font>"
    "<br><br>"
    "Sie können die Schritte Importieren, Aktualisieren und Exportieren mit Ihren letzten "
    "Einstellungen <a href=\"MACRO\">wiederholen</a>.<br><br>"
    "<a href=\"IMPORT\">Importieren</a> Sie die Chars der Gilde aus der XML Liste, um neue "
    "Mitglieder zu übernehmen.<br>"
    "Sie sollten täglich die <a href=\"UPDATE\">Charinformationen aktualisieren</a>, um die "
    "Spielerdaten auf dem aktuellen Stand zu halten.<br>"
    "Erstellen Sie eine <a href=\"EXPORT\">HTML Liste</a>, wenn Sie eine Mitgliederliste "
    "ausdrucken oder auf Ihre Homepage stellen möchten.<br>"
    "Wenn Sie die <a href=\"RANKS\">Rangbezeichnungen eingeben</a>, werden diese statt der "
    "Rangnummern angezeigt.<br>"
    "Mit den <a href=\"%NOTICES%\">Benachrichtigungen</a> erfährt der Chat Ihrer Gilde nach "
    "jedem Import und Aktualisieren, was sich geändert hat.<br>"
    "Pflegen mehrere Offiziere die Gilde, können Sie sie <a href=\"%MOVETOSERVER%\">auf einen "
    "Datenbankserver verschieben</a>.<br>"
    "<br><b>Status</b><br>"
    "Die Recken hat zur Zeit 20 aktive Chars, und 12 aktive Mitglieder.<br>"
    "Sie haben 14 aktive Hauptchars definiert, also 2 mehr als es aktive Mitglieder gibt."
    "<BR><BR>Die Daten der Chars basieren auf dem Stand vom Sonntag, 29. September 2002, "
    "14:05 Uhr.<br>");

// A fresh GuildState with no guild name and a null store yields only the sentence asking the user
// to pick a guild.
TEST_F(StatusPageTest, WithoutAGuildOnlyTheGuildLink) {
    GuildState noGuild(home.path());
    EXPECT_EQ(StatusPageHTML(noGuild, nullptr),
              QString::fromUtf8("Bevor Sie irgendetwas tun können, müssen Sie erst mal eine "
                                "<a href=\"GUILD\">Gilde auswählen</a>!<br>"));
}

TEST_F(StatusPageTest, FullPageOfAGuild) {
    guildInfo("Realm", "Albion");
    guildInfo("Server", "Excalibur");
    guildInfo("ActiveChars", "20");
    guildInfo("ActiveMembers", "12");
    guildInfo("TimeStamp", "2002-09-29 14:05:00");
    programSetting("Import", "IMPORT_ACTIVE");
    programSetting("Export", "CREATE_ALL");
    fourteenActiveMains();
    // The whole page is compared, so any change in wording, order or markup of a paragraph breaks
    // this test.
    EXPECT_EQ(StatusPageHTML(state, kelvorn::testing::storeOver(db)), kFullPage);
}

TEST_F(StatusPageTest, ActiveMainCharsAreBlankOrEmptyMainCharAndNotInactive) {
    fourteenActiveMains();
    // Of the twenty rows, the alt, the two inactive rows, the never-seen row and the null-MainChar
    // row drop out, leaving 14.
    EXPECT_EQ(ActiveMainCharCount(kelvorn::testing::storeOver(*db)), 14);
}

TEST_F(StatusPageTest, ActiveMainCharSentence) {
    fourteenActiveMains();
    struct Case {
        const char* members;
        const char* sentence;
    };
    // The member count is cut to its whole-number part before subtracting. "13.9" gives 13, so 14
    // - 13 = 1 more. "-2.5" gives -2, so 14 - (-2) = 16 more. "1e30" is held at 10^18, so 10^18 -
    // 14 = 999999999999999986 fewer.
    const Case cases[] = {
        {"12", "Sie haben 14 aktive Hauptchars definiert, also 2 mehr als es aktive Mitglieder "
               "gibt."},
        {"14", nullptr},
        {"16", "Sie haben 14 aktive Hauptchars definiert, also 2 weniger als es aktive "
               "Mitglieder gibt."},
        {"13.9", "Sie haben 14 aktive Hauptchars definiert, also 1 mehr als es aktive "
                 "Mitglieder gibt."}, // whole-number part
        {"viele", "Sie haben 14 aktive Hauptchars definiert, also 14 mehr als es aktive "
                  "Mitglieder gibt."}, // no number counts 0
        {"-2.5", "Sie haben 14 aktive Hauptchars definiert, also 16 mehr als es aktive "
                 "Mitglieder gibt."}, // the fraction is dropped, not floored to -3
        {"1e30", "Sie haben 14 aktive Hauptchars definiert, also 999999999999999986 weniger "
                 "als es aktive Mitglieder gibt."}, // held to 10^18, no overflow
    };
    // Each pass overwrites ActiveMembers and renders anew. With "14" the counts are equal, so the
    // main-char sentence is left out entirely.
    for (const Case& c : cases) {
        guildInfo("ActiveMembers", c.members);
        const QString page = StatusPageHTML(state, kelvorn::testing::storeOver(db));
        SCOPED_TRACE(c.members);
        // No time stamp is stored here, so the main-char sentence must be the last one, right
        // after the members sentence.
        if (c.sentence)
            EXPECT_TRUE(page.endsWith(QString(" aktive Mitglieder.<br>") + c.sentence + "<br>"))
                << page.toStdString();
        else
            EXPECT_FALSE(page.contains("Hauptchars definiert"));
    }
}

// With no Info values stored, both counts read as 0. Realm and server are skipped, so the bold
// guild name is followed directly by a full stop. The data-date paragraph is omitted.
TEST_F(StatusPageTest, MissingCountsReadAsZero) {
    member("A", " ", "kürzlich");
    const QString page = StatusPageHTML(state, kelvorn::testing::storeOver(db));
    EXPECT_TRUE(page.contains("<br><b>Status</b><br>Die Recken hat zur Zeit 0 aktive Chars, und "
                              "0 aktive Mitglieder.<br>Sie haben 1 aktive Hauptchars definiert, "
                              "also 1 mehr als es aktive Mitglieder gibt.<br>"))
        << page.toStdString();
    EXPECT_TRUE(page.startsWith("Sie bearbeiten zur Zeit die Gilde <b>Die Recken</b>.<Font"));
    EXPECT_FALSE(page.contains("Die Daten der Chars")); // no time stamp stored
}

// A guild on a server: where its data lives (host and database, never a
// user), a link that connects anew, and no offer to move it.
TEST_F(StatusPageTest, GuildOnAServerSaysWhereAndOffersReload) {
    // Only host and database name are expected on the page. The port and query part of the
    // connection string must not appear.
    ASSERT_TRUE(SetIniValue(state, "Database", "Connection",
                            "postgresql://db.example.org:5432/gilden?sslmode=require", {}));
    // A null store is enough here because the expected text checks only the server line and the
    // absence of the move link.
    const QString page = StatusPageHTML(state, nullptr);
    EXPECT_TRUE(page.contains("</font><br><br>Daten auf dem Server db.example.org/gilden "
                              "(<a href=\"%RELOAD%\">Neu laden</a>)<br><br><a href=\"IMPORT\">"))
        << page.toStdString();
    EXPECT_FALSE(page.contains("%MOVETOSERVER%"));
}

TEST_F(StatusPageTest, RepeatParagraphNeedsImportAndExport) {
    struct Case {
        const char* import;
        const char* exportValue;
        bool shown;
    };
    const Case cases[] = {
        {nullptr, nullptr, false}, {"IMPORT_ALL", nullptr, false}, {nullptr, "1", false},
        {"IMPORT_ALL", "1", true}, {"IMPORT_ALL", "", true}, // an empty value still exists
    };
    for (const Case& c : cases) {
        // The cases rely on this write leaving no Import or Export from the previous case.
        // Otherwise the Export-only case would see the earlier Import and show the paragraph.
        SetIniValue(state, "Settings", "*LÖSCHEN*", "", programSettingsPath(state));
        if (c.import)
            programSetting("Import", c.import);
        if (c.exportValue)
            programSetting("Export", c.exportValue);
        // The expected flag is the trace label because the cases have no other readable name.
        SCOPED_TRACE(::testing::PrintToString(c.shown));
        EXPECT_EQ(StatusPageHTML(state, kelvorn::testing::storeOver(db))
                      .contains("<a href=\"MACRO\">wiederholen</a>.<br><br>"),
                  c.shown);
    }
}

TEST_F(StatusPageTest, ValuesFromTheSettingsAreEscaped) {
    state.setGuildName("Die \"<Recken>\" & Co");
    // After the rename, db is taken again from database and checked for null before the store is
    // built over it.
    db = database.GetConnection();
    ASSERT_NE(db, nullptr);
    // Only HTML-special characters are escaped. The doubled apostrophe must pass through
    // unchanged, as the expected start of the page shows.
    guildInfo("Realm", "Mid''gard <i>");
    const QString page = StatusPageHTML(state, kelvorn::testing::storeOver(db));
    EXPECT_TRUE(page.startsWith("Sie bearbeiten zur Zeit die Gilde <b>Die &quot;&lt;Recken&gt;"
                                "&quot; &amp; Co</b> in Mid''gard &lt;i&gt;.<Font"))
        << page.toStdString();
    // The guild name is escaped both in the heading and in the status paragraph.
    EXPECT_TRUE(page.contains("<br>Die &quot;&lt;Recken&gt;&quot; &amp; Co hat zur Zeit"));
}

} // namespace
