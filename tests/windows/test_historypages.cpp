// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/formermembers.h"
#include "core/history.h"
#include "core/members.h"
#include "support/storeover.h"
#include "test_pages_fixture.h"
#include "windows/characterinfo.h"
#include "windows/historypages.h"
#include "windows/statuspage.h"

using namespace kelvorn::core;
using namespace kelvorn::windows;

namespace {

class HistoryPagesTest : public pagetests::GuildFixture {
protected:
    // Records one history event through RecordEvent; run defaults to 0, and the status test passes
    // the id StartRun returned so its events count for that run. ASSERT_TRUE in this void helper
    // ends only the helper on failure, not the calling test.
    void event(const QString& name, const QString& moment, HistoryKind kind,
               const QString& oldValue = QString(), const QString& newValue = QString(),
               qint64 run = 0) {
        ASSERT_TRUE(RecordEvent(*db, {name, moment, kind, oldValue, newValue}, run));
    }
};

// Each kind with its old and new values must give exactly this sentence. Joined and Restored pick
// their wording from newValue ("import" or "hand"), realm points group thousands with dots (12000
// becomes 12.000), values are HTML-escaped (<Elf> becomes &lt;Elf&gt;), and a last name of a
// single blank reads "(keiner)".
TEST_F(HistoryPagesTest, EventTexts) {
    struct Case {
        HistoryKind kind;
        const char* oldValue;
        const char* newValue;
        const char* text;
    };
    const Case cases[] = {
        {HistoryKind::Joined, "", "import", "aus der XML Liste übernommen"},
        {HistoryKind::Joined, "", "hand", "von Hand hinzugefügt"},
        {HistoryKind::Left, "", "", "hat die Gilde verlassen (nicht mehr in der XML Liste)"},
        {HistoryKind::Deleted, "", "", "von Hand gelöscht"},
        {HistoryKind::Restored, "", "hand", "von Hand wiederhergestellt"},
        {HistoryKind::Restored, "", "import", "wieder in der XML Liste, wiederhergestellt"},
        {HistoryKind::Level, "49", "50", "Level von 49 auf 50"},
        {HistoryKind::Rank, "5", "3", "Gildenrang von 5 auf 3"},
        {HistoryKind::RealmPoints, "12000", "13500", "Reichspunkte von 12.000 auf 13.500"},
        {HistoryKind::Class, "Magier", "Hexer", "Klasse von Magier auf Hexer"},
        {HistoryKind::Race, "Troll", "<Elf>", "Volk von Troll auf &lt;Elf&gt;"},
        {HistoryKind::LastName, " ", "Eck", "Nachname von (keiner) auf Eck"},
    };
    // Name and moment stay fixed, so each case's text depends on the kind and the two values
    // alone.
    for (const Case& c : cases)
        EXPECT_EQ(HistoryEventText({"Bert", "2026-12-13T03:05:00", c.kind,
                                    QString::fromUtf8(c.oldValue), QString::fromUtf8(c.newValue)}),
                  QString::fromUtf8(c.text));
}

TEST_F(HistoryPagesTest, InfoPanelShowsTheNewestTwentyUnderTheFactsWithALinkToAll) {
    // The name holds a quote and angle brackets so that escaping is checked both in the heading
    // text and in the link target; Carl is stored as an alt of this name.
    member("Bert\"<b>");
    member("Carl", "Bert\"<b>");
    const QString name = "Bert\"<b>";
    const QString plain = CharacterInfoPage(kelvorn::testing::storeOver(*db), name, true);
    // The check reads the page before any event is recorded.
    EXPECT_FALSE(plain.contains("Verlauf")); // no events: the panel as it always was

    // Twenty-one level events on days 01 to 21, zero-padded by arg(i, 2, 10, '0'), each raising
    // level i to i+1. The panel keeps the newest twenty, so day 21 (21 to 22) down to day 2 (2 to
    // 3) appear and day 1 (1 to 2) is left out.
    for (int i = 1; i <= 21; ++i)
        event(name, QString("2026-11-%1T10:00:00").arg(i, 2, 10, QChar('0')), HistoryKind::Level,
              QString::number(i), QString::number(i + 1));
    // An event of the alt, used to show that the alt's section further down carries no history of
    // its own.
    event("Carl", "2026-11-30T10:00:00", HistoryKind::Rank, "1", "2");
    const QString page = CharacterInfoPage(kelvorn::testing::storeOver(*db), name, true);
    // The history block must sit between the end of the facts table and the "Nebenchars" heading.
    const int facts = page.indexOf("</TD></TR></TABLE><BR>");
    const int block = page.indexOf("<b>Verlauf</b><BR>");
    const int alts = page.indexOf("Nebenchars");
    EXPECT_TRUE(facts >= 0 && facts < block && block < alts) << page.toStdString();
    // Moments are shown as day.month.year hour:minute, taken from the ISO text.
    EXPECT_TRUE(page.contains("21.11.2026 10:00 Level von 21 auf 22<BR>"));
    EXPECT_TRUE(page.contains("02.11.2026 10:00 Level von 2 auf 3<BR>"));
    EXPECT_FALSE(page.contains("Level von 1 auf 2"));
    // The link counts all 21 entries, not the 20 shown, and its target is %HISTORY% followed by
    // the escaped name.
    EXPECT_TRUE(page.contains(QString::fromUtf8(
        "<a href=\"%HISTORY% Bert&quot;&lt;b&gt;\">Alle 21 Einträge zeigen</a>")));
    // The alt below shows its facts, not its own history.
    EXPECT_FALSE(page.contains("Gildenrang von 1 auf 2"));

    // The full history page lists every entry, including the oldest one the panel cuts off.
    const QString all = CharacterHistoryPage(kelvorn::testing::storeOver(*db), name);
    EXPECT_TRUE(all.contains("Level von 1 auf 2"));
    EXPECT_TRUE(all.contains("Verlauf von Bert&quot;&lt;b&gt;"));
}

TEST_F(HistoryPagesTest, StatusPieceSummarisesTheLastRun) {
    // Before any run and without former members the page is unchanged.
    EXPECT_EQ(HistoryStatusPiece(kelvorn::testing::storeOver(*db)), QString());
    EXPECT_FALSE(StatusPageHTML(state, kelvorn::testing::storeOver(db)).contains("Abgleich"));

    // The first run holds only Alt's join. The summary covers only the newest run, so Alt is not
    // among the 3 new characters.
    const qint64 first = StartRun(*db, "2026-12-01T10:00:00");
    event("Alt", "2026-12-01T10:00:00", HistoryKind::Joined, "", "import", first);
    const qint64 run = StartRun(*db, "2026-12-13T03:05:00");
    for (const char* name : {"Anna", "Bert", "Carl"})
        event(name, "2026-12-13T03:05:00", HistoryKind::Joined, "", "import", run);
    // One Left event gives the singular "1 Char hat die Gilde verlassen".
    event("Dora", "2026-12-13T03:05:00", HistoryKind::Left, "", "", run);
    // Five rising level events (40 to 41 up to 44 to 45) count as 5 Aufstiege; the falling 50 to
    // 49 and the realm-point change below are not counted.
    for (int i = 0; i < 5; ++i)
        event("Emil", "2026-12-13T03:05:00", HistoryKind::Level, QString::number(40 + i),
              QString::number(41 + i), run);
    event("Emil", "2026-12-13T03:05:00", HistoryKind::Level, "50", "49", run); // no rise
    event("Emil", "2026-12-13T03:05:00", HistoryKind::RealmPoints, "1", "2", run);
    // Dora must be a stored member before MoveToFormer can move her; she then makes the
    // former-members count in the link read (1).
    member("Dora");
    ASSERT_TRUE(MoveToFormer(*db, "Dora", LeftHow::Roster, {true, 0, "2026-12-13T03:05:00"}));

    const QString piece = HistoryStatusPiece(kelvorn::testing::storeOver(*db));
    EXPECT_EQ(piece, QString::fromUtf8(
                         "<BR><BR>Letzter Abgleich mit der XML Liste am 13.12.2026 03:05: 3 neue "
                         "Chars, 1 Char hat die Gilde verlassen, 5 Aufstiege. <a "
                         "href=\"%EVENTS%\">Ereignisse der letzten 30 Tage</a> - <a "
                         "href=\"%FORMER%\">Ehemalige Mitglieder (1)</a>"));
    // The officer's pages follow the history piece.
    EXPECT_TRUE(StatusPageHTML(state, kelvorn::testing::storeOver(db))
                    .contains(piece + "<BR><a href=\"%TREND% 30\">Entwicklung</a>"));

    // A newer run without events becomes the one summarised, and its line says "keine Änderungen".
    StartRun(*db, "2026-12-14T03:05:00");
    EXPECT_TRUE(HistoryStatusPiece(kelvorn::testing::storeOver(*db))
                    .contains(QString::fromUtf8("am 14.12.2026 03:05: keine Änderungen. ")));
}

TEST_F(HistoryPagesTest, RecentEventsPageListsThirtyDaysAndCountsRealmPoints) {
    // November 1 lies more than 30 days before the "now" of December 13 10:00 passed below, so
    // this event must not be listed.
    event("Alt", "2026-11-01T10:00:00", HistoryKind::Joined, "", "hand");
    // Ampersand and angle brackets in the name check escaping in both the link target and the
    // shown name.
    event("Tom&<i>", "2026-12-10T09:00:00", HistoryKind::Joined, "", "import");
    event("Tom&<i>", "2026-12-12T09:00:00", HistoryKind::Level, "1", "2");
    event("Tom&<i>", "2026-12-12T09:00:00", HistoryKind::RealmPoints, "1", "2");
    const QString page =
        RecentEventsPage(kelvorn::testing::storeOver(*db),
                         QDateTime::fromString("2026-12-13T10:00:00", Qt::ISODate));
    EXPECT_FALSE(page.contains("Alt"));
    // Newest first: the December 12 level event comes before the December 10 join.
    const int level = page.indexOf("12.12.2026 09:00 ");
    const int joined = page.indexOf("10.12.2026 09:00 ");
    EXPECT_TRUE(level >= 0 && level < joined) << page.toStdString();
    // Realm-point changes are summed into one count line instead of being listed one by one.
    EXPECT_TRUE(page.contains(QString::fromUtf8("Dazu kommt 1 Änderung der Reichspunkte")));
    EXPECT_FALSE(page.contains("Reichspunkte von"));
    // Names link through the show prefix, escaped like every value.
    EXPECT_TRUE(page.contains("<a href=\"Tom&amp;&lt;i&gt;\"><b>Tom&amp;&lt;i&gt;</b></a>"))
        << page.toStdString();
    // The event text follows the linked bold name after a single blank.
    EXPECT_TRUE(page.contains("&lt;i&gt;</b></a> Level von 1 auf 2<BR>")) << page.toStdString();
    EXPECT_FALSE(page.contains("<i>"));
}

TEST_F(HistoryPagesTest, FormerMembersPageEscapesNamesAndLinksByNumber) {
    insert({"<i>Evil\"", "Eck", {}, "Hexer", 50, 3, 1200, " ", "inaktiv"});
    member("Bert");
    // Roster and Hand removals read differently: "nicht mehr in der XML Liste seit" versus "von
    // Hand gelöscht am".
    ASSERT_TRUE(MoveToFormer(*db, "<i>Evil\"", LeftHow::Roster, {true, 0, "2026-12-13T03:05:00"}));
    ASSERT_TRUE(MoveToFormer(*db, "Bert", LeftHow::Hand, {true, 0, "2026-12-12T08:00:00"}));
    ASSERT_EQ(FormerMembers(*db).size(), 2);
    // Restore links carry the former row's number from NewestFormerId, while the watch link
    // carries the escaped name.
    const qint64 evil = NewestFormerId(*db, "<i>Evil\"");
    const qint64 bert = NewestFormerId(*db, "Bert");
    const QString page = FormerMembersPage(kelvorn::testing::storeOver(*db));
    EXPECT_TRUE(page.contains(
        QString::fromUtf8("<b>&lt;i&gt;Evil&quot; Eck</b> (Hexer, Level 50), nicht mehr in der "
                          "XML Liste seit 13.12.2026 03:05 - <a href=\"%RESTORE% ") +
        QString::number(evil) +
        "\">wiederherstellen</a> - <a href=\"%WATCH% &lt;i&gt;Evil&quot;\">nicht wieder "
        "aufnehmen</a><BR>"))
        << page.toStdString();
    EXPECT_TRUE(page.contains(QString::fromUtf8("<b>Bert</b>, von Hand gelöscht am 12.12.2026 "
                                                "08:00 - <a href=\"%RESTORE% ") +
                              QString::number(bert) + "\">"))
        << page.toStdString();
}

} // namespace
