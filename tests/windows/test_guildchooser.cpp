// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/inifile.h"
#include "heraldfixture.h"
#include "htmllabel/htmllabel.h"
#include "progressbar/progressbar.h"
#include "windows/frmgeturl.h"
#include "windows/waitoverlay.h"
#include "windowtestsupport.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>

using namespace kelvorn;
using namespace kelvorn::core;
using namespace kelvorn::windows;
using namespace kelvorn::windows::testing;
using kelvorn::roster::test::SampleHerald;

namespace {

// Tests the guild chooser dialog, frmGetURL, against a sample herald server that one fixture
// starts for the whole suite and that serves the server, realm and guild lists. Each test gets a
// fresh GuildSession in the fixture's home directory, pointed at that server. The helpers read a
// combo box's texts and act as the user picking an entry. The tests check the layout, how each
// pick fills the next list, the wait overlay during a fetch, what a chosen guild stores, and how
// failed or stalled downloads end. MainWindowChooserTest runs the chooser from frmMain, whose
// GUILD command waits in its own event loop until the chooser is closed, so its steps run from a
// polling timer inside that wait. TearDown deletes every dialog before the session it refers to.
QStringList entries(const QComboBox* box) {
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i);
    return texts;
}

// The user picks the `nth` entry of that text.
void pick(QComboBox* box, const QString& text, int nth = 0) {
    for (int i = 0; i < box->count(); ++i) {
        // The post-decrement counts matches down, so nth = 1 skips the first entry with that text
        // and picks the second.
        if (box->itemText(i) == text && nth-- == 0) {
            box->setCurrentIndex(i);
            // setCurrentIndex alone does not emit activated, which Qt sends only for user choices,
            // so the pick emits it by hand to reach the dialog's handlers.
            emit box->activated(i);
            return;
        }
    }
    // A non-fatal failure, so the test goes on and reports whatever fails later.
    ADD_FAILURE() << "no entry " << text.toStdString();
}

class GuildChooserTest : public WindowFixture {
protected:
    // One herald serves every test of the suite; it is held statically so its address stays the
    // same across tests.
    static void SetUpTestSuite() { s_herald = std::make_unique<SampleHerald>(); }
    static void TearDownTestSuite() { s_herald.reset(); }

    void SetUp() override {
        WindowFixture::SetUp();
        // Each test starts with its own session, so guilds and settings do not carry over between
        // tests.
        session = std::make_unique<session::GuildSession>(home.path());
        session->state().setHeraldURL(s_herald->baseURL());
    }
    void TearDown() override {
        // The dialogs of a test go before the session they point to: those
        // closed but not yet deleted, and those left open.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Dialogs still open are top-level widgets and are deleted here by hand.
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (qobject_cast<frmGetURL*>(widget))
                delete widget;
        session.reset();
        WindowFixture::TearDown();
    }

    // The chooser opened and filled, on the server list's first fetch.
    frmGetURL* open() {
        // Made on the heap because closing the dialog deletes it. InitializeForm shows it and
        // fetches the server list before returning.
        auto* dialog = new frmGetURL(*session);
        dialog->InitializeForm();
        return dialog;
    }
    QString info(const QString& key) const {
        // "<missing>" tells an absent key apart from an empty value.
        return readIniKey(GuildPaths(session->state()).settingsFile(), "Info", key)
            .value_or("<missing>");
    }

    static std::unique_ptr<SampleHerald> s_herald;
    std::unique_ptr<session::GuildSession> session;
};

std::unique_ptr<SampleHerald> GuildChooserTest::s_herald;

TEST_F(GuildChooserTest, ControlsAsDesigned) {
    frmGetURL dialog(*session);
    // The dialog lives on the stack here, so delete-on-close must be off, or close would delete a
    // stack object.
    dialog.setAttribute(Qt::WA_DeleteOnClose, false);
    EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8("Gilde wählen"));
    EXPECT_EQ(dialog.size(), QSize(312, 218));
    EXPECT_EQ(dialog.font().family(), "Arial");
    EXPECT_EQ(dialog.lblDesc(0)->text(),
              QString::fromUtf8("Um im Internet Spielerdaten nachzugucken, muss ich wissen, um "
                                "welche Gilde es überhaupt geht."));
    EXPECT_EQ(dialog.lblDesc(1)->text(), "Server:");
    EXPECT_EQ(dialog.lblDesc(2)->text(), "Realm:");
    EXPECT_EQ(dialog.lblDesc(3)->text(), "Gilde:");
    EXPECT_EQ(dialog.lblDesc(3)->pos(), QPoint(6, 154));
    EXPECT_EQ(dialog.cboServers()->geometry(), QRect(64, 79, 234, 23));
    EXPECT_EQ(dialog.cboRealm()->geometry(), QRect(64, 114, 234, 23));
    EXPECT_EQ(dialog.cboGuilds()->geometry(), QRect(64, 149, 234, 23));
    EXPECT_EQ(dialog.cmdOK()->geometry(), QRect(232, 184, 66, 23));
    EXPECT_EQ(dialog.cmdOK()->text(), "OK");
    for (const QComboBox* box : {dialog.cboServers(), dialog.cboRealm(), dialog.cboGuilds()})
        EXPECT_FALSE(box->isEditable());
    EXPECT_EQ(dialog.picWait()->size(), QSize(173, 75));
    // An empty tag is the idle state; it reads "WAIT" only while a guild list is being fetched.
    EXPECT_EQ(dialog.tag(), "");
    // The downloads find the dialog as the guild chooser while it exists.
    EXPECT_NE(session->downloadEvents().guildChooser(), nullptr);
}

TEST_F(GuildChooserTest, ListsInOrderWithTheirNumbers) {
    frmGetURL* dialog = open();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(dialog->isEnabled());
    EXPECT_FALSE(dialog->picWait()->isVisibleTo(dialog));
    // The overlay is centred in the 312x218 dialog: ((312 - 173) / 2, (218 - 75) / 2) = (69, 71)
    // with integer division.
    EXPECT_EQ(dialog->picWait()->pos(), QPoint((312 - 173) / 2, (218 - 75) / 2));
    // Label and bar lie in fraWait, 105 twips above the overlay's top.
    ASSERT_NE(dialog->picWait()->frame(), nullptr);
    EXPECT_EQ(dialog->picWait()->frame()->geometry(), QRect(0, -7, 174, 83));
    EXPECT_EQ(dialog->picWait()->bar()->mapTo(dialog->picWait(), QPoint()), QPoint(6, 60));
    EXPECT_EQ(entries(dialog->cboServers()), QStringList({"Aldmoor", "Brynholt", "Carreth",
                                                          "Dunwald", "Eldmark Ost", "Fennwald",
                                                          "Thornwick"}));
    // No server is preselected, so the realm list stays empty until a server is picked.
    EXPECT_EQ(dialog->cboServers()->currentIndex(), -1);
    EXPECT_EQ(dialog->cboRealm()->count(), 0);

    pick(dialog->cboServers(), "Fennwald");
    EXPECT_EQ(entries(dialog->cboRealm()), QStringList({"Albion", "Hibernia", "Midgard"}));
    EXPECT_EQ(dialog->cboRealm()->currentIndex(), -1);
    EXPECT_EQ(dialog->cboGuilds()->count(), 0);

    pick(dialog->cboRealm(), "Albion");
    // ".." leads the list, and the two guilds named "Orden der Eisenfaust" stay as separate
    // entries.
    const QStringList expected = {"..",
                                  QString::fromUtf8("<Die Wölfe> äß"),
                                  QString::fromUtf8("Ährenhüter"),
                                  QString::fromUtf8("Bär's Höhle"),
                                  "Klingen & Schilde",
                                  "O'Briens Erben",
                                  QString::fromUtf8("öde Wacht"),
                                  "Orden der Eisenfaust",
                                  "Orden der Eisenfaust",
                                  "Schwert/Schild",
                                  QString::fromUtf8("Übermut"),
                                  "Zwielicht"};
    EXPECT_EQ(entries(dialog->cboGuilds()), expected);
    // Each entry's item data holds the guild's number. For example "Klingen & Schilde" at index 4
    // has 7105, which later shows up in the roster URL.
    QList<int> numbers;
    for (int i = 0; i < dialog->cboGuilds()->count(); ++i)
        numbers << dialog->cboGuilds()->itemData(i).toInt();
    EXPECT_EQ(numbers,
              QList<int>({7113, 7115, 7103, 7112, 7105, 7102, 7106, 7101, 7110, 7108, 7111, 7107}));
    // Filling the lists alone neither chooses a guild nor shows a message.
    EXPECT_TRUE(session->state().guildName().isEmpty()); // nothing chosen yet
    EXPECT_TRUE(dialogs.texts.isEmpty());
    dialog->close();
}

TEST_F(GuildChooserTest, TagAndOverlayWhileTheGuildListIsFetched) {
    frmGetURL* dialog = open();
    pick(dialog->cboServers(), "Fennwald");
    struct Seen {
        QString tag;
        bool overlay, enabled;
        int bar;
    };
    std::vector<Seen> seen;
    // Connected after the download events' own handlers, so this sees their effect.
    QObject::connect(&session->downloader(), &roster::Downloader::TransferComplete, [&] {
        seen.push_back({dialog->tag(), dialog->picWait()->isVisibleTo(dialog), dialog->isEnabled(),
                        dialog->picWait()->bar()->value()});
    });
    pick(dialog->cboRealm(), "Midgard");
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].tag, "WAIT");
    EXPECT_TRUE(seen[0].overlay);
    EXPECT_FALSE(seen[0].enabled);
    EXPECT_EQ(seen[0].bar, 30);
    // Once the transfer has been handled, the list is filled and the tag, overlay and enabled
    // state are back to idle.
    EXPECT_EQ(entries(dialog->cboGuilds()), QStringList({"Nordlicht", "Sturmfels"}));
    EXPECT_EQ(dialog->tag(), "");
    EXPECT_FALSE(dialog->picWait()->isVisibleTo(dialog));
    EXPECT_TRUE(dialog->isEnabled());
    dialog->close();
}

TEST_F(GuildChooserTest, PickingAGuildMakesItCurrent) {
    frmGetURL* dialog = open();
    // Counts every guildChosen signal the dialog emits in this test.
    QSignalSpy chosen(dialog, &frmGetURL::guildChosen);
    pick(dialog->cboServers(), "Fennwald");
    pick(dialog->cboRealm(), "Albion");
    pick(dialog->cboGuilds(), "Klingen & Schilde");
    EXPECT_EQ(session->state().guildName(), "Klingen & Schilde");
    EXPECT_EQ(session->state().guildURL(),
              s_herald->baseURL() + "/herald/servers/Fennwald/guilds/7105.xml");
    // The folder keeps the guild's name as it is, while the ini file's name has its spaces
    // replaced by underscores.
    EXPECT_TRUE(QFile::exists(home.path() + "/Gilden/Klingen & Schilde/Klingen_&_Schilde.ini"));
    EXPECT_EQ(info("Server"), "Fennwald");
    EXPECT_EQ(info("Realm"), "Albion");
    EXPECT_EQ(chosen.size(), 1);

    // Each of two guilds of one name opens its own roster.
    pick(dialog->cboGuilds(), "Orden der Eisenfaust", 1);
    EXPECT_EQ(session->state().guildURL(),
              s_herald->baseURL() + "/herald/servers/Fennwald/guilds/7110.xml");
    pick(dialog->cboGuilds(), "Orden der Eisenfaust", 0);
    EXPECT_EQ(session->state().guildURL(),
              s_herald->baseURL() + "/herald/servers/Fennwald/guilds/7101.xml");

    // The same guild again: stored again, and the change handling asked again.
    QFile::remove(GuildPaths(session->state()).settingsFile());
    pick(dialog->cboGuilds(), "Orden der Eisenfaust", 0);
    EXPECT_EQ(info("Server"), "Fennwald");
    EXPECT_EQ(chosen.size(), 4);
    dialog->close();
}

// A guild number of one server never travels to another server.
TEST_F(GuildChooserTest, ChangingTheServerEmptiesTheGuilds) {
    frmGetURL* dialog = open();
    pick(dialog->cboServers(), "Fennwald");
    pick(dialog->cboRealm(), "Midgard");
    ASSERT_EQ(dialog->cboGuilds()->count(), 2);
    pick(dialog->cboServers(), "Aldmoor");
    // A new server clears both the realm choice and the guild list, so a guild number from the old
    // server cannot stay selected.
    EXPECT_EQ(dialog->cboGuilds()->count(), 0);
    EXPECT_EQ(dialog->cboGuilds()->currentText(), "");
    EXPECT_EQ(dialog->cboRealm()->currentIndex(), -1);
    // Calling the click handler with no guild selected leaves the session's guild unset.
    dialog->cboGuilds_Click();
    EXPECT_TRUE(session->state().guildName().isEmpty());
    dialog->close();
}

TEST_F(GuildChooserTest, FailedDownloadsGiveOneMessageAndAnEmptyList) {
    // The "notfound" address makes the server list fetch fail with a 404.
    session->state().setHeraldURL(s_herald->faultyBaseURL("notfound"));
    frmGetURL* dialog = open();
    ASSERT_EQ(dialogs.texts.size(), 1);
    EXPECT_TRUE(dialogs.texts[0].startsWith("Fehler beim Downloaden!\r\n\r\n404: "));
    // After the failed fetch the dialog stays open and usable, with an empty server list.
    EXPECT_EQ(dialog->cboServers()->count(), 0);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(dialog->isEnabled());
    dialog->close();

    session->state().setHeraldURL(s_herald->baseURL());
    dialog = open();
    pick(dialog->cboServers(), "Fennwald");
    pick(dialog->cboRealm(), "Midgard");
    ASSERT_EQ(dialog->cboGuilds()->count(), 2);
    // The address is changed while the dialog is open, so only the next fetch, the Albion guild
    // list, fails.
    session->state().setHeraldURL(s_herald->faultyBaseURL("servererror"));
    pick(dialog->cboRealm(), "Albion");
    ASSERT_EQ(dialogs.texts.size(), 2);
    EXPECT_TRUE(dialogs.texts[1].startsWith("Fehler beim Downloaden!"));
    EXPECT_EQ(dialog->cboGuilds()->count(), 0);
    EXPECT_EQ(dialog->tag(), "");
    EXPECT_TRUE(dialog->isEnabled());
    EXPECT_FALSE(dialog->picWait()->isVisibleTo(dialog));
    dialog->close();
}

TEST_F(GuildChooserTest, OkClosesAndTheDownloadsForgetTheDialog) {
    // The QPointer becomes null once the dialog is deleted, so later checks need no dangling
    // pointer.
    QPointer<frmGetURL> dialog = open();
    dialog->cmdOK()->click();
    // The dialog && check guards against the dialog already being deleted.
    EXPECT_FALSE(dialog && dialog->isVisible());
    // Closing only schedules the deletion; this runs it, and the deleted dialog must then
    // unregister from the download events and the roster requests.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dialog.isNull());
    EXPECT_EQ(session->downloadEvents().guildChooser(), nullptr);
    EXPECT_EQ(session->rosterRequests().serverRealmChoice(), nullptr);
}

// The main window's "GUILD": the chooser is shown, the window waits until it
// is closed, and shows the new guild at once.
class MainWindowChooserTest : public GuildChooserTest {
protected:
    // Runs `steps` against the chooser once it is on screen with its server
    // list (enabled again), from inside the wait.
    void whenChooserShows(frmMain& window, std::function<void(frmGetURL&)> steps) {
        // Parented to the window, so the timer goes with the window even if it never fires.
        auto* poll = new QTimer(&window);
        // steps is captured by value because the lambda outlives this call.
        QObject::connect(poll, &QTimer::timeout, [poll, &window, steps] {
            if (frmGetURL* chooser = window.guildChooser();
                chooser && chooser->isVisible() && chooser->isEnabled()) {
                poll->stop();
                // deleteLater rather than delete, because the timer is still inside its own
                // timeout handler.
                poll->deleteLater();
                steps(*chooser);
            }
        });
        // Polls every 10 ms. The ticks arrive inside the nested event loop of the GUILD wait.
        poll->start(10);
    }
};

TEST_F(MainWindowChooserTest, GuildCommandChoosesAndShowsTheNewGuild) {
    storeGuild("Die Recken");
    storeMembers("Die Recken", {{"Arn", "", " ", "Recently", 1}});
    frmMain window(*session);
    window.startUp(false);
    window.htmMembers_HyperlinkClick("Arn");
    ASSERT_TRUE(window.htmInfo()->documentHTML().contains("Arn"));
    bool enabledWhileWaiting = false;
    whenChooserShows(window, [&](frmGetURL& chooser) {
        enabledWhileWaiting = window.isEnabled();
        pick(chooser.cboServers(), "Fennwald");
        pick(chooser.cboRealm(), "Albion");
        pick(chooser.cboGuilds(), "Klingen & Schilde");
        chooser.cmdOK()->click();
    });
    // Returns only after the chooser is closed; the steps above run while this call is waiting.
    window.htmMain_HyperlinkClick("GUILD");
    EXPECT_TRUE(enabledWhileWaiting);
    EXPECT_EQ(window.guildChooser(), nullptr);
    EXPECT_EQ(window.windowTitle(), "DAoC Kelvorn - Klingen & Schilde");
    EXPECT_TRUE(window.htmMain()->documentHTML().contains("Schilde</b> in Albion auf Fennwald"));
    // A new guild empties the info pane that showed the old guild's member.
    EXPECT_FALSE(window.htmInfo()->documentHTML().contains("Arn")); // emptied
    EXPECT_TRUE(window.fraMembers()->isEnabled());
    window.shutDown();
    const QString programFile = home.path() + "/kelvorn.ini";
    // shutDown writes the chosen guild and its roster URL to the program's ini file.
    EXPECT_EQ(readIniKey(programFile, "Settings", "Guild").value_or(""), "Klingen & Schilde");
    EXPECT_EQ(readIniKey(programFile, "Settings", "URL").value_or(""),
              s_herald->baseURL() + "/herald/servers/Fennwald/guilds/7105.xml");
}

// Closed by its frame while its download stalls, the chooser takes the
// download with it: no message for a download nobody waits for, and nothing
// runs on in the deleted dialog.
TEST_F(MainWindowChooserTest, ClosingTheChooserCancelsItsStalledDownload) {
    session->state().setHeraldURL(s_herald->faultyBaseURL("stall"));
    // If closing the dialog failed to cancel the stalled download, it would still end after 2000
    // ms.
    session->downloader().setTimeOutMilliseconds(2000);
    // A modal box runs an event loop of its own, which deletes a closed dialog.
    dialogs.whileAsking = [] { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); };
    frmMain window(*session);
    auto* poll = new QTimer(&window);
    QObject::connect(poll, &QTimer::timeout, [poll, &window, this] {
        frmGetURL* chooser = window.guildChooser();
        // Closes only once the download is running, so the close really meets a stalled transfer.
        if (chooser && chooser->isVisible() && session->downloader().Downloading()) {
            poll->stop();
            chooser->close();
        }
    });
    poll->start(10);
    window.htmMain_HyperlinkClick("GUILD");
    // Deletes the closed chooser before the checks.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(window.guildChooser(), nullptr);
    EXPECT_TRUE(dialogs.texts.isEmpty()) << dialogs.texts.join("|").toStdString();
    // Closing the chooser cancels the download instead of letting it time out.
    EXPECT_EQ(session->downloader().result().status, roster::DownloadStatus::Cancelled);
    EXPECT_FALSE(session->downloader().Downloading());
    EXPECT_EQ(session->downloadEvents().guildChooser(), nullptr);
    EXPECT_TRUE(window.isEnabled());
}

// Start-up without a guild opens the chooser before the pages; closed
// without a choice, only the no-guild sentence is left.
TEST_F(MainWindowChooserTest, StartUpWithoutAGuildOpensTheChooserFirst) {
    frmMain window(*session);
    QString pageWhileChoosing = "<not opened>";
    whenChooserShows(window, [&](frmGetURL& chooser) {
        pageWhileChoosing = window.htmMain()->documentHTML();
        EXPECT_EQ(chooser.cboServers()->count(), 7);
        chooser.close();
    });
    // startUp returns false when the chooser closes without a guild chosen.
    EXPECT_FALSE(window.startUp(true));
    // The main page is still empty while the chooser is open, so the chooser comes before any page
    // is built.
    EXPECT_EQ(pageWhileChoosing, "");
    EXPECT_TRUE(window.htmMain()->documentHTML().contains("Gilde auswählen"));
    EXPECT_FALSE(window.fraMembers()->isEnabled());

    // A stored guild without a roster address opens it too.
    storeGuild("Die Recken", "");
    frmMain second(*session);
    bool opened = false;
    whenChooserShows(second, [&](frmGetURL& chooser) {
        opened = true;
        chooser.close();
    });
    second.startUp(false);
    EXPECT_TRUE(opened);
}

} // namespace
