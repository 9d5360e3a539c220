// SPDX-License-Identifier: GPL-3.0-or-later
// The officer's pages of the main window: reached from the status page,
// shown in the info panel, names escaped and linked, the trend chart drawn
// for the panel, players marked and unmarked.
#include "core/history.h"
#include "htmllabel/htmllabel.h"
#include "windowtestsupport.h"

#include <QApplication>

using namespace kelvorn::core;
using namespace kelvorn::windows;
using namespace kelvorn::windows::testing;

namespace {

// Builds a guild with three members and four runs, so the trend, cleanup, promotions and watch
// pages all have data.
class OfficerPagesTest : public WindowFixture {
protected:
    std::unique_ptr<kelvorn::session::GuildSession> session;

    // Arn is a main, Bo is Arn's alt, and "<i>Kursiv" is an inactive main whose name carries
    // markup for the escaping checks.
    std::unique_ptr<frmMain> start() {
        storeGuild("Die Recken");
        storeMembers("Die Recken", {{"Arn", "", " ", "kürzlich", 1},
                                    {"Bo", "", "Arn", "kürzlich", 2},
                                    {"<i>Kursiv", "", " ", "inaktiv", 3}});
        session = std::make_unique<kelvorn::session::GuildSession>(home.path());
        // A fixed run moment makes the stored watch-mark moment and the "(2 Tage)" wait in the
        // tests predictable.
        session->setRunMoment(QDateTime(QDate(2026, 11, 3), QTime(12, 0)));
        session->loadStoredGuild();
        // Without a connection there is nothing to insert into, so the helper records a failure
        // and hands back no window.
        if (!session->connection()) {
            ADD_FAILURE() << "no database";
            return nullptr;
        }
        // The first run has only a Moment, so its day becomes a gap in the chart. The history row
        // dates Arn's join at 1 November 06:00.
        SqlConnection& c = *session->connection();
        // Three days of runs; the first from before the snapshots.
        for (const char* sql :
             {"INSERT INTO tblRuns (Moment) VALUES ('2026-11-01T06:00:00')",
              "INSERT INTO tblRuns (Moment, Characters, ActiveChars, ActivePlayers, Joined, "
              "LeftGuild, LevelUps, RPGained) VALUES "
              "('2026-11-02T06:00:00', 3, 2, 1, 3, 0, 0, 0), "
              "('2026-11-02T18:00:00', 3, 3, 2, 0, 1, 0, 0), "
              "('2026-11-03T06:00:00', 3, 2, 1, 1, 0, 2, 10)",
              "INSERT INTO tblHistory ([Name], Moment, Kind, NewValue, Run) VALUES "
              "('Arn', '2026-11-01T06:00:00', 'joined', 'import', 1)"})
            EXPECT_TRUE(c.execute(sql)) << sql;
        auto window = std::make_unique<frmMain>(*session);
        window->setGuildChooserAvailable(false);
        window->startUp(false);
        return window;
    }
};

// The status page carries links for the trend (30 days), cleanup, promotions and watch-list pages.
TEST_F(OfficerPagesTest, StatusPageLinksTheFourPages) {
    auto window = start();
    const QString status = window->htmMain()->documentHTML();
    for (const char* target : {"%TREND% 30", "%CLEANUP%", "%PROMOTIONS%", "%WATCHLIST%"})
        EXPECT_TRUE(status.contains(QString("<a href=\"%1\">").arg(target))) << target;
}

// "%TREND% ALL" shows every day. Each point is written as players|characters|joined|left, with "~"
// for a missing value.
TEST_F(OfficerPagesTest, TrendPageShowsTheChartDrawnForThePanel) {
    auto window = start();
    window->htmMain_HyperlinkClick("%TREND% ALL");
    QStringList points;
    for (const TrendDay& d : window->trendDays())
        points << d.day.toString(Qt::ISODate) + " " +
                      (d.activePlayers.isValid() ? d.activePlayers.toString() : "~") + "|" +
                      (d.activeChars.isValid() ? d.activeChars.toString() : "~") + "|" +
                      (d.joined.isValid() ? d.joined.toString() : "~") + "|" +
                      (d.left.isValid() ? d.left.toString() : "~");
    // 1 November is a gap: that run knew no counts.
    EXPECT_EQ(points,
              (QStringList{"2026-11-01 ~|~|~|~", "2026-11-02 2|3|3|1", "2026-11-03 1|2|1|0"}));
    const QString page = window->htmInfo()->documentHTML();
    EXPECT_TRUE(page.contains("<img src=\"%TREND%\">")) << page.toStdString();
    EXPECT_TRUE(page.contains("<a href=\"%TREND% 30\">30 Tage</a>"));
    // The chart image is 30 pixels narrower than the info panel.
    EXPECT_EQ(window->trendPicture().width(), window->htmInfo()->width() - 30);
    // Both lines are drawn in their colours.
    bool players = false, characters = false;
    const QImage& picture = window->trendPicture();
    // Scans every pixel for the exact colours of the two lines. A single matching pixel is enough
    // for each.
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb pixel = picture.pixel(x, y);
            players = players || pixel == QColor("#1f5fa8").rgb();
            characters = characters || pixel == QColor("#d9822b").rgb();
        }
    EXPECT_TRUE(players && characters);
    // The range links work from the panel itself.
    window->htmInfo_HyperlinkClick("%TREND% 30");
    EXPECT_TRUE(window->htmInfo()->documentHTML().contains("<b>30 Tage</b>"));
}

// The label keeps its document in its own form: "<" and ">" of values as
// numeric references.
TEST_F(OfficerPagesTest, CleanupPageEscapesNamesAndDeletesAsTheInfoPanelDoes) {
    // The inactive "<i>Kursiv" is listed, while the recently active Arn is not.
    auto window = start();
    window->htmMain_HyperlinkClick("%CLEANUP%");
    const QString page = window->htmInfo()->documentHTML();
    EXPECT_TRUE(page.contains("<a href=\"&#060;i&#062;Kursiv\"><b>&#060;i&#062;Kursiv</b></a>"))
        << page.toStdString();
    EXPECT_TRUE(page.contains("<a href=\"DELETE-&#060;i&#062;Kursiv\">"));
    EXPECT_FALSE(page.contains(">Arn<"));
    // One Yes answer is queued for the confirmation dialog. The link is clicked with the raw name,
    // and afterwards the row is gone.
    dialogs.answers = {MessageAnswer::Yes};
    window->htmInfo_HyperlinkClick("DELETE-<i>Kursiv");
    ASSERT_EQ(dialogs.texts.size(), 1);
    EXPECT_TRUE(dialogs.texts[0].contains("wirklich gelöscht werden?"));
    EXPECT_EQ(column(*session->connection(), "<i>Kursiv", "Name"), "<none>");
}

// Before any value is set in the [Befoerderung] section, the page names that section. After
// SetIniValue it lists waiting members.
TEST_F(OfficerPagesTest, PromotionsPageSaysHowToSetTheDaysThenLists) {
    auto window = start();
    window->htmMain_HyperlinkClick("%PROMOTIONS%");
    EXPECT_TRUE(window->htmInfo()->documentHTML().contains("[Befoerderung]"));
    ASSERT_TRUE(SetIniValue(session->state(), "Befoerderung", "1", "2", {}));
    window->htmMain_HyperlinkClick("%PROMOTIONS%");
    // Arn's wait is counted from the history join row (01.11. 06:00) to the run moment (03.11.
    // 12:00), which gives two days.
    const QString page = window->htmInfo()->documentHTML();
    // Arn waits since he joined on 1 November.
    EXPECT_TRUE(page.contains("<a href=\"Arn\"><b>Arn</b></a>, Rang 1 seit 01.11.2026 06:00 "
                              "(2 Tage)"))
        << page.toStdString();
}

// Bo is Arn's alt, so Bo's panel offers to mark Arn, the player.
TEST_F(OfficerPagesTest, PlayersAreMarkedFromTheInfoPanelAndUnmarkedFromTheList) {
    auto window = start();
    // An alt's panel offers to mark its player.
    window->htmMembers_HyperlinkClick("Bo");
    EXPECT_TRUE(window->htmInfo()->documentHTML().contains("<a href=\"%WATCH% Arn\">"));
    // Cancelled: nothing is marked.
    window->htmInfo_HyperlinkClick("%WATCH% Arn");
    EXPECT_TRUE(session->store()->watchList().isEmpty());

    dialogs.textAnswers = {"<b>Betrug</b>"};
    window->htmInfo_HyperlinkClick("%WATCH% Arn");
    ASSERT_EQ(session->store()->watchList().size(), 1);
    // The mark's moment is the session's run moment, not the wall clock.
    EXPECT_EQ(session->store()->watchMark("Arn").moment, "2026-11-03T12:00:00");
    QString page = window->htmInfo()->documentHTML();
    // The reason is escaped with numeric references on the page.
    EXPECT_TRUE(page.contains("&#060;b&#062;Betrug&#060;/b&#062;")) << page.toStdString();
    EXPECT_TRUE(page.contains("<a href=\"%UNWATCH% Arn\">"));
    // The status page counts the marked players.
    EXPECT_TRUE(window->htmMain()->documentHTML().contains("Nicht wieder aufnehmen (1)"));
    window->htmMembers_HyperlinkClick("Bo");
    EXPECT_TRUE(window->htmInfo()->documentHTML().contains(
        "<b>Nicht wieder aufnehmen:</b> Arn (&#060;b&#062;Betrug&#060;/b&#062;)"));

    // Unmarking empties the watch list, and the page says that nobody is marked.
    window->htmInfo_HyperlinkClick("%UNWATCH% Arn");
    EXPECT_TRUE(session->store()->watchList().isEmpty());
    EXPECT_TRUE(window->htmInfo()->documentHTML().contains("Es ist niemand markiert."));
}

// Deletes "<i>Kursiv" first, so the former-members page can offer to mark a character that is no
// longer in the guild.
TEST_F(OfficerPagesTest, FormerMembersCanBeMarked) {
    auto window = start();
    dialogs.answers = {MessageAnswer::Yes};
    window->htmInfo_HyperlinkClick("DELETE-<i>Kursiv");
    window->htmMain_HyperlinkClick("%FORMER%");
    // The page's href is escaped, but the click handler is given the raw name.
    const QString target = "%WATCH% <i>Kursiv";
    EXPECT_TRUE(window->htmInfo()->documentHTML().contains(
        "<a href=\"%WATCH% &#060;i&#062;Kursiv\">nicht wieder aufnehmen</a>"));
    dialogs.textAnswers = {"Spam"};
    window->htmInfo_HyperlinkClick(target);
    EXPECT_EQ(session->store()->watchMark("<i>Kursiv").reason, "Spam");
    window->htmMain_HyperlinkClick("%FORMER%");
    // After marking, the former-members list shows the entry as "(gesperrt)".
    EXPECT_TRUE(window->htmInfo()->documentHTML().contains("(gesperrt)"));
}

} // namespace
