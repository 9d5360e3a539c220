// SPDX-License-Identifier: GPL-3.0-or-later
#include "../roster/heraldfixture.h"
#include "htmllabel/htmllabel.h"
#include "progressbar/progressbar.h"
#include "session/importrun.h"
#include "windows/frmimport.h"
#include "windows/waitoverlay.h"
#include "windowtestsupport.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace kelvorn;
using namespace kelvorn::core;
using namespace kelvorn::windows;
using namespace kelvorn::windows::testing;

namespace {

// Every word the label shows, decoded, joined by blanks.
QString shownText(const html::HTMLLabel* label) {
    // Collects the words of every element. The label's elements hold them decoded, so tests
    // compare the visible text and not the stored markup.
    QStringList words;
    for (const html::HTMLElement& e : label->document().elements())
        words << e.words();
    return words.join(' ');
}

// Scans only the link elements and returns the centre of the first one whose Href matches, in
// label coordinates. For example, a link from Left 10 to Right 30 and Top 4 to Bottom 20 gives
// (20, 12). A null point means no link has that href, and callers assert against it.
QPoint linkCentre(const html::HTMLLabel* label, const QString& href) {
    for (int i : label->document().links()) {
        const html::HTMLElement& e = label->document().elements().at(i);
        if (e.Href == href)
            return QPoint(int((e.Left + e.Right) / 2), int((e.Top + e.Bottom) / 2));
    }
    return QPoint();
}

// One SampleHerald serves every test in the suite. It is created before the first test and deleted
// after the last.
class ImportWindowTest : public WindowFixture {
protected:
    static void SetUpTestSuite() { s_herald = new roster::test::SampleHerald; }
    static void TearDownTestSuite() {
        delete s_herald;
        s_herald = nullptr;
    }

    std::unique_ptr<session::GuildSession> session;

    // Stores the guild with its roster address on the sample herald. A non-empty fault selects the
    // faulty base address instead. The session is created after the guild is stored, so it reads
    // the guild. The window holds a reference to the session, so the session must outlive it.
    std::unique_ptr<frmMain> start(int rosterNumber, const QString& guild,
                                   const QString& fault = QString()) {
        const QString base = fault.isEmpty() ? s_herald->baseURL() : s_herald->faultyBaseURL(fault);
        storeGuild(guild,
                   base +
                       QStringLiteral("/herald/servers/Aldmoor/guilds/%1.xml").arg(rosterNumber));
        session = std::make_unique<session::GuildSession>(home.path());
        auto window = std::make_unique<frmMain>(*session);
        window->startUp(false);
        window->show();
        return window;
    }

    QString programSetting(const char* key) {
        GuildState state(home.path());
        return GetIniValue(state, "Settings", key, "<none>",
                           programSettingsPath(state));
    }

    static roster::test::SampleHerald* s_herald;
};

roster::test::SampleHerald* ImportWindowTest::s_herald = nullptr;

// The guild used by most tests; its roster has number 1003 on the sample herald.
const QString kEule = QString::fromUtf8("Silberne Eule");

TEST_F(ImportWindowTest, DialogAsDesigned) {
    auto window = start(1003, kEule);
    window->htmMain_HyperlinkClick("IMPORT");
    frmImport* dialog = window->importDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->windowTitle(), "Importieren...");
    // 6075/15 and 5250/15 give 405 by 350 pixels.
    EXPECT_EQ(dialog->size(), QSize(6075 / 15, 5250 / 15));
    EXPECT_FALSE(dialog->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(dialog->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(dialog->fraImport()->geometry(), QRect(12, 9, 5730 / 15, 4920 / 15));
    EXPECT_EQ(dialog->htmImport()->geometry(), QRect(1, 8, 5685 / 15, 4770 / 15));
    EXPECT_TRUE(dialog->htmImport()->documentHTML().contains("href=\"IMPORT_ACTIVE\""));
    EXPECT_TRUE(dialog->tag().isEmpty());
    EXPECT_FALSE(dialog->waitOverlay()->isVisible());
    // The main window does not wait for the dialog.
    EXPECT_TRUE(window->isEnabled());

    // The overlay holds its label and bar in fraWait, 105 twips above its top.
    WaitOverlay* overlay = dialog->waitOverlay();
    ASSERT_NE(overlay->frame(), nullptr);
    // In integer division −105/15 is −7, so the frame sits 7 pixels above the overlay's top.
    EXPECT_EQ(overlay->frame()->geometry(), QRect(0, -105 / 15, 2610 / 15, 1245 / 15));
    EXPECT_EQ(overlay->bar()->parentWidget(), overlay->frame());
    EXPECT_EQ(overlay->bar()->geometry(), QRect(90 / 15, 1005 / 15, 2415 / 15, 135 / 15));
    EXPECT_EQ(overlay->label()->geometry(), QRect(105 / 15, 195 / 15, 2370 / 15, 750 / 15));
    // The bar sits at (6, 67) inside the frame, which lies at (0, −7), so it lands at (6, 60) in
    // overlay coordinates.
    EXPECT_EQ(overlay->bar()->mapTo(overlay, QPoint()), QPoint(6, 60));
    EXPECT_EQ(overlay->parentWidget(), dialog->fraImport());
    // The overlay is a child of fraImport, yet it is centred using the dialog's own width and
    // height.
    EXPECT_EQ(overlay->pos(), QPoint((dialog->width() - overlay->width()) / 2,
                                     (dialog->height() - overlay->height()) / 2));

    // Wait disables only the label.
    dialog->Wait(0.5);
    // Unlike the export dialog, the dialog itself stays enabled; only the label is disabled.
    EXPECT_FALSE(dialog->htmImport()->isEnabled());
    EXPECT_TRUE(dialog->isEnabled());
    EXPECT_TRUE(dialog->waitOverlay()->isVisible());
    EXPECT_EQ(dialog->waitOverlay()->bar()->value(), 15);
    dialog->Wait(0);
    EXPECT_TRUE(dialog->htmImport()->isEnabled());
    EXPECT_FALSE(dialog->waitOverlay()->isVisible());

    // A second "IMPORT" brings the same dialog forward.
    window->htmMain_HyperlinkClick("IMPORT");
    EXPECT_EQ(window->importDialog(), dialog);
}

TEST_F(ImportWindowTest, ImportingShowsTheNewCharactersEverywhere) {
    auto window = start(1003, kEule);
    // A member is selected first, so the info panel has content that the import must clear.
    window->htmMembers_HyperlinkClick("Arvid");
    window->htmMain_HyperlinkClick("IMPORT");
    frmImport* dialog = window->importDialog();
    ASSERT_NE(dialog, nullptr);

    // While the roster downloads, the dialog waits with its tag set.
    QStringList duringDownload;
    // The dialog is the connection's context, so the slot disconnects when the dialog is
    // destroyed. It records the tag and whether the label is enabled at the moment the download
    // finishes. A single "WAIT-" means one transfer, made while the dialog waited with its label
    // disabled.
    QObject::connect(&session->downloader(), &roster::Downloader::TransferComplete, dialog, [&] {
        duringDownload << dialog->tag() + QString(dialog->htmImport()->isEnabled() ? "+" : "-");
    });
    // The main page is replaced with "x", so any rebuild of the status page can be seen from its
    // content.
    window->htmMain()->setDocumentHTML("x");
    dialog->HyperlinkClick("IMPORT_ACTIVE");
    EXPECT_EQ(duringDownload, QStringList{"WAIT-"});
    EXPECT_TRUE(dialog->tag().isEmpty());
    EXPECT_TRUE(dialog->htmImport()->isEnabled());
    // The command is stored in the program settings, where the macro later reads it back.
    EXPECT_EQ(programSetting("Import"), "IMPORT_ACTIVE");

    const QString page = dialog->htmImport()->documentHTML();
    EXPECT_TRUE(page.contains(QString::fromUtf8("<BR><B>Es wurden 7 neue Chars übernommen:</B>")))
        << page.toStdString();
    EXPECT_TRUE(page.contains("<a href=\"Finn\">Finn Eichel</a><br>"));
    // The label keeps its documents with numeric references; it shows the names as they are.
    EXPECT_TRUE(page.contains("<a href=\"&#060;i&#062;Kursiv\">&#060;i&#062;Kursiv</a><br>"));
    EXPECT_TRUE(shownText(dialog->htmImport()).contains("Tom&Jerry <i>Kursiv O'Brien Mac&Co"));

    // The main window: list rebuilt with lamps, info panel emptied, status page rebuilt.
    const QString list = window->htmMembers()->documentHTML();
    EXPECT_TRUE(list.contains("<img src=\"green\">Arvid"));
    // The member list escapes the names as well, so the raw tag text appears only after decoding.
    EXPECT_FALSE(list.contains("<i>Kursiv"));
    EXPECT_TRUE(shownText(window->htmMembers()).contains("<i>Kursiv"));
    EXPECT_TRUE(shownText(window->htmMembers()).contains("Tom&Jerry"));
    EXPECT_TRUE(shownText(window->htmMembers()).contains("O'Brien Mac&Co"));
    EXPECT_TRUE(shownText(window->htmInfo()).isEmpty());
    EXPECT_TRUE(window->htmMain()->documentHTML().contains("hat zur Zeit 9 aktive Chars"));

    // A click on a name, through the label, shows it in the info panel; the
    // dialog stays open and the status page is rebuilt.
    window->htmMain()->setDocumentHTML("x");
    html::HTMLLabel* label = dialog->htmImport();
    // A click delay of zero lets the click be handled without waiting. QTRY_VERIFY spins the event
    // loop until no href is pending any more.
    label->setClickDelay(0);
    // The href is the decoded name, not the escaped form that is stored in the document.
    const QPoint at = linkCentre(label, "<i>Kursiv");
    ASSERT_FALSE(at.isNull());
    QTest::mouseClick(label->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTRY_VERIFY(label->pendingHref().isEmpty());
    EXPECT_TRUE(shownText(window->htmInfo()).startsWith("<i>Kursiv"))
        << shownText(window->htmInfo()).toStdString();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(window->htmMain()->documentHTML().contains("Sie bearbeiten zur Zeit"));

    // A second import takes nothing and leaves the list and panel alone.
    const QString info = window->htmInfo()->documentHTML();
    dialog->HyperlinkClick("IMPORT_ACTIVE");
    EXPECT_TRUE(dialog->htmImport()->documentHTML().contains(
        QString::fromUtf8("Es wurden keine neue Chars übernommen.</B><br><br></FONT>")));
    // The text occurs only once, so the second result replaces the page rather than being added to
    // it.
    EXPECT_EQ(dialog->htmImport()->documentHTML().count("Es wurden"), 1);
    EXPECT_EQ(window->htmInfo()->documentHTML(), info);

    // Closing also rebuilds the status page.
    window->htmMain()->setDocumentHTML("x");
    // The status page is rebuilt at once on close, but the deletion happens later in the event
    // loop, so QTRY_VERIFY waits for it.
    QPointer<frmImport> closing = dialog;
    dialog->HyperlinkClick("CLOSE_WINDOW");
    EXPECT_TRUE(window->htmMain()->documentHTML().contains("Sie bearbeiten zur Zeit"));
    QTRY_VERIFY(closing.isNull());
    EXPECT_EQ(window->importDialog(), nullptr);
    EXPECT_TRUE(dialogs.texts.isEmpty());
}

// The link of an imported name that reads like a command word shows that
// character; the dialog does not take it for its own command.
TEST_F(ImportWindowTest, CommandLikeNameLinkShowsTheCharacter) {
    auto window = start(1003, kEule);
    // Inserts a member whose name is a command word, straight into the table.
    ASSERT_TRUE(session->connection()->execute(
        "INSERT INTO tblMembers ([Name], Rank, MainChar) VALUES (?, -1, ?)", {"IMPORT_ALL", " "}));
    window->htmMain_HyperlinkClick("IMPORT");
    frmImport* dialog = window->importDialog();
    ASSERT_NE(dialog, nullptr);
    dialog->HyperlinkClick("%NAME%IMPORT_ALL");
    EXPECT_EQ(programSetting("Import"), "<none>"); // no import ran
    EXPECT_TRUE(window->htmInfo()->documentHTML().contains(">IMPORT_ALL </a>"))
        << window->htmInfo()->documentHTML().toStdString();
}

TEST_F(ImportWindowTest, MacroDrivesTheDialogWithTheStoredCommand) {
    // Another guild, whose roster holds one new member. The command is stored beforehand, as the
    // macro would find it.
    auto window = start(1004, QString::fromUtf8("Orden der Eisenfaust"));
    GuildState state(home.path());
    SetIniValue(state, "Settings", "Import", "IMPORT_ALL", programSettingsPath(state));
    window->htmMain_HyperlinkClick("IMPORT");
    QPointer<frmImport> dialog = window->importDialog();
    ASSERT_TRUE(dialog);
    dialog->HyperlinkClick(session::StoredImportCommand(session->state()));
    EXPECT_EQ(dialog->lastReport().imported, QStringList{"Einsam Wolf"});
    EXPECT_TRUE(dialog->htmImport()->documentHTML().contains(QString::fromUtf8(
        "Es wurden 1 neue Chars übernommen:</B><br><br><a href=\"Einsam\">Einsam Wolf</a><br>")));
    dialog->HyperlinkClick("CLOSE_WINDOW");
    QTRY_VERIFY(dialog.isNull());
    // After the dialog closes, the class taken from the roster is stored in the database.
    EXPECT_EQ(column(*session->connection(), "Einsam", "Class"), "Barde");
}

TEST_F(ImportWindowTest, FailedImportShowsOneMessageAndKeine) {
    // The "notfound" fault makes the download fail. This gives one error message and a page that
    // reports the failure, not that nothing was new.
    auto window = start(1003, kEule, "notfound");
    window->htmMain_HyperlinkClick("IMPORT");
    frmImport* dialog = window->importDialog();
    ASSERT_NE(dialog, nullptr);
    dialog->HyperlinkClick("IMPORT_ALL");
    EXPECT_EQ(dialogs.texts.size(), 1);
    EXPECT_TRUE(dialogs.texts.value(0).startsWith("Fehler beim Downloaden!"));
    // The page says the import failed, not that there was nothing new.
    const QString page = dialog->htmImport()->documentHTML();
    EXPECT_TRUE(page.contains(QString::fromUtf8(
        "Der Import ist fehlgeschlagen; es wurde nichts übernommen.")));
    EXPECT_FALSE(page.contains(QString::fromUtf8("Es wurden keine neue Chars übernommen.")));
    EXPECT_TRUE(dialog->htmImport()->isEnabled());
    EXPECT_FALSE(dialog->waitOverlay()->isVisible());
}

// Clicks "Abbrechen" on `overlay` as soon as a download is running.
void cancelOnceDownloading(QObject* owner, session::GuildSession& session, WaitOverlay* overlay) {
    auto* poll = new QTimer(owner);
    QObject::connect(poll, &QTimer::timeout, [poll, &session, overlay] {
        if (session.downloader().Downloading() && overlay->isVisible()) {
            poll->stop();
            ASSERT_NE(overlay->cancelButton(), nullptr);
            QTest::mouseClick(overlay->cancelButton(), Qt::LeftButton);
        }
    });
    poll->start(10);
}

// "Abbrechen" on the wait overlay ends a stalled roster download at once:
// the run fails, says so, and nothing is taken over.
TEST_F(ImportWindowTest, CancelOnTheOverlayEndsAStalledImport) {
    // The "stall" fault keeps the download hanging. The poll timer still fires during
    // HyperlinkClick, so the import has to keep processing events while it waits.
    auto window = start(1003, kEule, "stall");
    window->htmMain_HyperlinkClick("IMPORT");
    frmImport* dialog = window->importDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->waitOverlay()->cancelButton()->text(), "Abbrechen");
    cancelOnceDownloading(dialog, *session, dialog->waitOverlay());
    dialog->HyperlinkClick("IMPORT_ALL");
    EXPECT_TRUE(dialog->lastReport().failed);
    EXPECT_EQ(dialog->lastReport().messages, QStringList{"Der Download wurde abgebrochen."});
    // A cancelled download is reported in the report and on the page, with no message box.
    EXPECT_TRUE(dialogs.texts.isEmpty()) << dialogs.texts.join("|").toStdString();
    EXPECT_TRUE(dialog->htmImport()->documentHTML().contains(
        QString::fromUtf8("Der Import ist fehlgeschlagen")));
    // The condition "1=1" counts every row, and 0 is the default. An empty table shows that
    // nothing was stored.
    EXPECT_EQ(LookupValue("COUNT(*)", "tblMembers", session->connection(), "1=1", {}, 0).toInt(),
              0);
    EXPECT_FALSE(dialog->waitOverlay()->isVisible());
}

TEST_F(ImportWindowTest, CancelOnTheMainOverlayEndsAStalledUpdate) {
    const QString guild = QString::fromUtf8("Wächter von Thal");
    // The stored member's LastOn value must survive the cancelled update unchanged.
    storeMembers(guild, {{"Bob", "", " ", "kürzlich", 1}});
    auto window = start(1002, guild, "stall");
    cancelOnceDownloading(window.get(), *session, window->waitOverlay());
    window->htmMain_HyperlinkClick("UPDATE");
    EXPECT_TRUE(window->lastUpdateReport().failed);
    EXPECT_TRUE(dialogs.texts.isEmpty()) << dialogs.texts.join("|").toStdString();
    EXPECT_EQ(column(*session->connection(), "Bob", "LastOn"), QString::fromUtf8("kürzlich"));
    EXPECT_FALSE(window->waitOverlay()->isVisible());
    EXPECT_TRUE(window->htmMain()->isEnabled());
}

TEST_F(ImportWindowTest, EscapeClosesTheDialogAsItsCloseLinkDoes) {
    auto window = start(1003, kEule);
    window->htmMain_HyperlinkClick("IMPORT");
    QPointer<frmImport> dialog = window->importDialog();
    ASSERT_NE(dialog, nullptr);
    QTest::keyClick(dialog->htmImport()->viewport(), Qt::Key_Escape);
    // The dialog may already be deleted or only hidden at this point. Processing the deferred
    // deletes settles both cases before the pointer is checked.
    EXPECT_TRUE(dialog.isNull() || !dialog->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(window->importDialog(), nullptr);
}

TEST_F(ImportWindowTest, UpdateCommandRunsTheUpdateAndRebuildsThePages) {
    const QString guild = QString::fromUtf8("Wächter von Thal");
    // One member the roster still lists and one it no longer lists. Updating gives one update, one
    // removal and a single message about the missing one.
    storeMembers(guild, {{"Bobby", "", " ", "inaktiv", 0}, {"Bob", "", " ", "kürzlich", 1}});
    auto window = start(1002, guild);
    window->htmMembers_HyperlinkClick("Bobby");
    ASSERT_FALSE(shownText(window->htmInfo()).isEmpty());
    window->htmMain_HyperlinkClick("UPDATE");
    ASSERT_EQ(dialogs.texts.size(), 1);
    EXPECT_TRUE(dialogs.texts[0].startsWith("Bob wurde nicht in der XML Datei gefunden,"));
    const session::UpdateReport& report = window->lastUpdateReport();
    EXPECT_EQ(report.updated, 1);
    EXPECT_EQ(report.removed, 1);
    EXPECT_TRUE(window->isEnabled());
    EXPECT_FALSE(window->waitOverlay()->isVisible());
    EXPECT_TRUE(shownText(window->htmInfo()).isEmpty());
    const QString list = window->htmMembers()->documentHTML();
    EXPECT_TRUE(list.contains("<img src=\"green\">Bobby"));
    // The name is checked with its quotes, so it does not also match the longer name of the member
    // who stays.
    EXPECT_FALSE(list.contains("\"Bob\""));
    EXPECT_TRUE(window->htmMain()->documentHTML().contains("hat zur Zeit 9 aktive Chars"));
    EXPECT_TRUE(window->htmMain()->documentHTML().contains("02. Dezember 2026, 20:15 Uhr"));
}

TEST_F(ImportWindowTest, FailedUpdateChangesNothing) {
    const QString guild = QString::fromUtf8("Wächter von Thal");
    storeMembers(guild, {{"Bob", "", " ", "kürzlich", 1}});
    // The "close" fault ends the download with an error. Nothing may be written, and the window
    // must be enabled again.
    auto window = start(1002, guild, "close");
    window->htmMain_HyperlinkClick("UPDATE");
    EXPECT_EQ(dialogs.texts.size(), 1);
    EXPECT_TRUE(window->lastUpdateReport().failed);
    EXPECT_EQ(column(*session->connection(), "Bob", "LastOn"), QString::fromUtf8("kürzlich"));
    EXPECT_TRUE(window->isEnabled());
}

} // namespace

// The macro drives both dialogs: from the link a departed character is asked
// about and the status page offers the repeat afterwards; unattended, the
// same question is answered Yes without asking. SilentMode is clear after.
TEST_F(ImportWindowTest, MacroDrivesBothDialogsAskingOnlyFromTheLink) {
    // Runs once from the link and once unattended. Each run swaps in an empty home folder so it
    // starts from nothing. Swapping back at the end hands the fixture its own folder again and
    // lets otherHome delete the used one.
    for (const bool silent : {false, true}) {
        SCOPED_TRACE(silent ? "unattended" : "from the link");
        QTemporaryDir otherHome;
        home.swap(otherHome);
        dialogs.texts.clear();
        storeMembers(kEule, {{"Zorro", "", " ", "kürzlich", 1}});
        auto window = start(1003, kEule);
        // A macro pause of zero runs the steps without waiting between them.
        window->setMacroPause(0);
        GuildState state(home.path());
        SetIniValue(state, "Settings", "Import", "IMPORT_ALL",
                    programSettingsPath(state));
        SetIniValue(state, "Settings", "Export", "CREATE_FULL_SET",
                    programSettingsPath(state));
        if (silent)
            window->RunMacro(true);
        else
            window->htmMain_HyperlinkClick("MACRO");
        const session::MacroReport& report = window->lastMacroReport();
        EXPECT_FALSE(report.failed) << report.messages.join('\n').toStdString();
        // The import takes 10 new members and removes the stored one that is missing from the
        // roster, and the stored CREATE_FULL_SET writes 19 pages.
        EXPECT_EQ(report.import.imported.size(), 10);
        EXPECT_EQ(report.import.update.removed, 1);
        EXPECT_EQ(report.pagesWritten, 19);
        if (silent) {
            EXPECT_TRUE(dialogs.texts.isEmpty()) << dialogs.texts.join('\n').toStdString();
        } else {
            ASSERT_FALSE(dialogs.texts.isEmpty());
            EXPECT_TRUE(dialogs.texts[0].startsWith("Zorro wurde nicht in der XML Datei gefunden"));
            EXPECT_TRUE(window->htmMain()->documentHTML().contains("wiederholen"));
        }
        EXPECT_FALSE(session->state().silentMode());
        // The macro closes the import dialog, but its deletion comes later, so the test waits for
        // it.
        QTRY_VERIFY(window->importDialog() == nullptr);
        // The window holds a reference to the session, so it is released first.
        window.reset();
        session.reset();
        home.swap(otherHome);
    }
}

namespace {

// A marked player the roster lists again is taken over, and a warning names
// him and the reason.
TEST_F(ImportWindowTest, MarkedPlayerBackInTheRosterIsTakenOverWithAWarning) {
    auto window = start(1003, kEule);
    // The member is marked with a reason before the import. Importing takes the member over anyway
    // and shows one warning that names the reason.
    ASSERT_TRUE(session->store()->markPlayer("Arvid", "Beleidigungen", "2026-11-20T18:00:00"));
    window->htmMain_HyperlinkClick("IMPORT");
    frmImport* dialog = window->importDialog();
    ASSERT_NE(dialog, nullptr);
    dialog->HyperlinkClick("IMPORT_ACTIVE");
    EXPECT_TRUE(dialog->lastReport().imported.contains("Arvid"));
    EXPECT_EQ(dialogs.texts, QStringList{QString::fromUtf8(
                                 "Achtung: Arvid ist wieder in der Gilde (gesperrt: "
                                 "Beleidigungen)")});
}

} // namespace
