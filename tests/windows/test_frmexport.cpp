// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/inifile.h"
#include "export/exportpages.h"
#include "export/stylesheet.h"
#include "htmllabel/htmllabel.h"
#include "progressbar/progressbar.h"
#include "recordingdesktop.h"
#include "session/exportrun.h"
#include "windows/frmexport.h"
#include "windows/picturestore.h"
#include "windows/waitoverlay.h"
#include "windowtestsupport.h"

#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QScrollBar>
#include <QTest>

using namespace kelvorn;
using namespace kelvorn::core;
using namespace kelvorn::windows;
using namespace kelvorn::windows::testing;

namespace {

// Fixture for the export dialog tests. It stores a guild of three members and opens a session on
// the test home folder. It also installs a RecordingDesktop, so each request to open or print a
// file is recorded rather than passed to the real desktop.
class ExportDialogTest : public WindowFixture {
protected:
    // Records every path the dialog asks to open, print or use as a working folder. Tests clear
    // its opens flag to act as if no program could open a file.
    RecordingDesktop desk;
    std::unique_ptr<session::GuildSession> session;

    // The base fixture runs first because storeMembers and home rely on it. The session is created
    // only after the members are stored, so it reads them. The guild name is set because the
    // export folder and the page names such as die_recken.htm come from it.
    void SetUp() override {
        WindowFixture::SetUp();
        setDesktop(&desk);
        storeMembers("Die Recken", {{"Aldric", "", " ", "kürzlich", 2},
                                    {"Bertold", "", "Aldric", "kürzlich", 3},
                                    {"Cunna", "", " ", "inaktiv", 5}});
        session = std::make_unique<session::GuildSession>(home.path());
        session->state().setGuildName("Die Recken");
    }
    // Unhooks the recorder before the base teardown, so the desktop no longer points at this
    // fixture's member once the test ends.
    void TearDown() override {
        setDesktop(nullptr);
        WindowFixture::TearDown();
    }
    // The test owns the returned dialog, so it is destroyed at the end of each test, even when an
    // assertion fails.
    std::unique_ptr<frmExport> open() {
        auto dialog = std::make_unique<frmExport>(*session);
        dialog->show();
        return dialog;
    }
    QString guildIni(const QString& key) {
        return readIniKey(GuildPaths(session->state()).settingsFile(), "Export", key)
            .value_or("<none>");
    }
    QString lastExport() {
        return readIniKey(home.path() + "/kelvorn.ini", "Settings", "Export").value_or("<none>");
    }
    // The export folder is joined without a separator, so it already ends in one. page("")
    // therefore gives the folder itself, which the folder checks compare against.
    QString page(const QString& name) { return exporter::ExportFolder(session->state()) + name; }
    QString compact() { return exporter::CompactPagePath(session->state()); }
};

// A fresh dialog shows the options page at the top, with the wait overlay hidden.
TEST_F(ExportDialogTest, OpensWithTheOptionsPageAndHiddenOverlay) {
    auto dialog = open();
    EXPECT_EQ(dialog->windowTitle(), "Liste exportieren...");
    // Integer division gives the designed size of 406 by 350 pixels.
    EXPECT_EQ(dialog->size(), QSize(6090 / 15, 5250 / 15));
    EXPECT_EQ(dialog->picWait()->label()->text(),
              "Einen Moment bitte, das Exportieren kann ein bisschen dauern...");
    EXPECT_FALSE(dialog->picWait()->isVisible());
    EXPECT_TRUE(dialog->htmExport()->isEnabled());
    const QString html = dialog->htmExport()->documentHTML();
    EXPECT_TRUE(html.contains("<A href=\"CREATE_FULL_SET\">"));
    // A ticked box is a link to UNCHECK-n with image "1"; an empty one links to CHECK-n with image
    // "0". Box 16 starts out ticked.
    EXPECT_TRUE(html.contains("<A href=\"UNCHECK-16\"><img src=\"1\"></A>"));
    EXPECT_EQ(dialog->htmExport()->vScroll()->value(), 0); // kept at load
    QImage picture;
    // loadImage carries a pointer that the handler fills, so an image name can be resolved without
    // a return value.
    emit dialog->htmExport()->loadImage("0", &picture);
    EXPECT_EQ(picture, StorePicture(0));
}

TEST_F(ExportDialogTest, WaitDisablesThePageAndFillsTheBar) {
    auto dialog = open();
    // The bar value is the fraction scaled to the bar's range. Here 4/9 gives 13, and the import
    // test expects 15 for 0.5.
    dialog->Wait(4.0 / 9);
    EXPECT_FALSE(dialog->htmExport()->isEnabled());
    EXPECT_TRUE(dialog->picWait()->isVisible());
    EXPECT_EQ(dialog->picWait()->bar()->value(), 13);
    dialog->close(); // refused while an export runs
    EXPECT_TRUE(dialog->isVisible());
    // Wait(0) ends the wait: the page is enabled again, the overlay is hidden and closing is
    // allowed once more.
    dialog->Wait(0);
    EXPECT_TRUE(dialog->htmExport()->isEnabled());
    EXPECT_FALSE(dialog->picWait()->isVisible());
    dialog->close();
    EXPECT_FALSE(dialog->isVisible());
}

// Unticking stores "0" under the option's number.
TEST_F(ExportDialogTest, UntickingRaceStoresZeroAndShowsTheEmptyBox) {
    auto dialog = open();
    dialog->HyperlinkClick("UNCHECK-3");
    EXPECT_EQ(guildIni("3"), "0");
    const QString html = dialog->htmExport()->documentHTML();
    // The box is drawn again empty and now links to CHECK-3. The option's own link, href "3",
    // disappears while the box stays unticked.
    EXPECT_TRUE(html.contains("<A href=\"CHECK-3\"><img src=\"0\"></A>Volk<BR>"));
    EXPECT_FALSE(html.contains("<A href=\"3\">"));
    dialog->HyperlinkClick("CHECK-3");
    EXPECT_EQ(guildIni("3"), "1");
}

// An option the guild settings file cannot take is told in one box naming
// the file (none while silent); the option stays as it was.
TEST_F(ExportDialogTest, OptionThatCannotBeStoredIsToldInABox) {
    // A write that fails leaves the option unchanged and produces exactly one message. Silent mode
    // suppresses that message.
    auto dialog = open();
    const QString settings = GuildPaths(session->state()).settingsFile();
    QFile::remove(settings);
    // mkpath turns the settings file's path into a directory, so every later write to that file
    // fails.
    ASSERT_TRUE(QDir().mkpath(settings + "/inside")); // a folder in the way of the file
    dialog->HyperlinkClick("UNCHECK-3");
    // Joining the texts into the failure output shows what was reported when the count is wrong.
    ASSERT_EQ(dialogs.texts.size(), 1) << dialogs.texts.join("|").toStdString();
    EXPECT_EQ(dialogs.texts[0], "Die Datei " + settings + " konnte nicht geschrieben werden.");
    // The box is still ticked, because the dialog shows the stored state, not the click.
    EXPECT_TRUE(dialog->htmExport()->documentHTML().contains(
        "<A href=\"UNCHECK-3\"><img src=\"1\"></A>Volk<BR>"));
    session->state().setSilentMode(true);
    // The language choice also cannot be stored, but in silent mode no second message appears.
    dialog->HyperlinkClick("PAGE_LANGUAGE-en");
    EXPECT_EQ(dialogs.texts.size(), 1);
}

// Ticking a box keeps the page where it was scrolled to.
TEST_F(ExportDialogTest, TickingKeepsTheScrollPosition) {
    auto dialog = open();
    QScrollBar* bar = dialog->htmExport()->vScroll();
    // The page must be able to scroll beyond 40, so that 30 is a real position and a jump back to
    // 0 or a clamp would be noticed.
    ASSERT_GT(bar->maximum(), 40);
    bar->setValue(30);
    dialog->HyperlinkClick("UNCHECK-3");
    EXPECT_EQ(guildIni("3"), "0");
    EXPECT_EQ(bar->value(), 30);
    dialog->HyperlinkClick("CHECK-3");
    EXPECT_EQ(bar->value(), 30);
}

// The language of the pages is chosen like a box: stored, shown, the page
// kept where it was; the next export writes English pages.
TEST_F(ExportDialogTest, PageLanguageIsChosenAndTheNextExportSpeaksIt) {
    auto dialog = open();
    QScrollBar* bar = dialog->htmExport()->vScroll();
    ASSERT_GT(bar->maximum(), 40);
    bar->setValue(30);
    dialog->HyperlinkClick("PAGE_LANGUAGE-en");
    EXPECT_EQ(guildIni("Language"), "en");
    EXPECT_EQ(bar->value(), 30);
    EXPECT_TRUE(dialog->htmExport()->documentHTML().contains(
        "Sprache der Seiten: <A href=\"PAGE_LANGUAGE-de\">Deutsch</A> | <B>English</B>"));
    // A code the page does not offer leaves the stored language as it was.
    dialog->HyperlinkClick("PAGE_LANGUAGE-xx"); // from no page: nothing
    EXPECT_EQ(guildIni("Language"), "en");

    // A bare number is an export command. Its page now has to carry the English title.
    dialog->HyperlinkClick("5");
    QFile file(page("die_recken.htm"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("<TITLE>Members of Die Recken</TITLE>"));
    dialog->HyperlinkClick("PAGE_LANGUAGE-de");
    EXPECT_EQ(guildIni("Language"), "de");
}

// Larger than designed, the page takes the room; smaller is refused.
TEST_F(ExportDialogTest, CanBeMadeLargerButNotSmaller) {
    auto dialog = open();
    // The designed size is the minimum. A different maximum means the dialog can still grow.
    const QSize designed(6090 / 15, 5250 / 15);
    EXPECT_EQ(dialog->minimumSize(), designed);
    EXPECT_NE(dialog->maximumSize(), designed);
    const QSize page = dialog->htmExport()->size();
    dialog->resize(designed + QSize(200, 150));
    // Processing events lets the layout apply the new size before the page is measured.
    QCoreApplication::processEvents();
    EXPECT_EQ(dialog->htmExport()->size(), page + QSize(200, 150));
    // More room, so less to scroll.
    const int maximum = dialog->htmExport()->vScroll()->maximum();
    // With the dialog back at its designed size, the page has less room, so the scroll range is
    // larger again.
    dialog->resize(designed);
    QCoreApplication::processEvents();
    EXPECT_EQ(dialog->htmExport()->size(), page);
    EXPECT_GT(dialog->htmExport()->vScroll()->maximum(), maximum);
    // A size below the minimum is clamped back to the designed size.
    dialog->resize(100, 100);
    EXPECT_EQ(dialog->size(), designed);
}

TEST_F(ExportDialogTest, EscapeClosesTheDialogAsItsCloseLinkDoes) {
    auto dialog = open();
    // The key goes to the label's viewport, a child widget, so the test shows that Escape reaches
    // the dialog from inside the page.
    QTest::keyClick(dialog->htmExport()->viewport(), Qt::Key_Escape);
    EXPECT_FALSE(dialog->isVisible());
    // Not while an export runs, as with the close link.
    dialog->show();
    dialog->Wait(0.5);
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
    EXPECT_TRUE(dialog->isVisible());
    // Ends the wait so the dialog is left in its normal state.
    dialog->Wait(0);
}

// Without a program to open them, the page, the folder and the style sheet
// are named in a message so they can be opened by hand.
TEST_F(ExportDialogTest, NoProgramToOpenWithNamesTheFileOrFolder) {
    // The single page is exported before opens is cleared, so the export itself is not affected
    // and SHOW_SINGLE has a file to name.
    auto dialog = open();
    dialog->HyperlinkClick("5");
    desk.opens = false;
    dialog->HyperlinkClick("SHOW_SINGLE");
    dialog->HyperlinkClick("OPEN_FOLDER");
    dialog->HyperlinkClick("EDIT_CSS");
    // The three requests each produce one message, in order: file, folder, style sheet.
    ASSERT_EQ(dialogs.texts.size(), 3) << dialogs.texts.join("|").toStdString();
    EXPECT_EQ(dialogs.texts[0],
              QString::fromUtf8("Es wurde kein Programm gefunden, das die Datei öffnen kann. "
                                "Bitte öffnen Sie sie von Hand:\r\n\r\n") +
                  page("die_recken.htm"));
    EXPECT_TRUE(dialogs.texts[1].startsWith(QString::fromUtf8(
        "Es wurde kein Programm gefunden, das den Ordner öffnen kann.")));
    // The folder message ends with the export folder path, including its trailing separator.
    EXPECT_TRUE(dialogs.texts[1].endsWith(page("")));
    EXPECT_TRUE(dialogs.texts[2].endsWith("css.txt")) << dialogs.texts[2].toStdString();
    // A page never written opens nothing and says nothing.
    dialog->HyperlinkClick("SHOW_SET");
    EXPECT_EQ(dialogs.texts.size(), 3);
}

// The export command "5" writes the single page, records "5" as the last export, reports the
// result and scrolls to the bottom. The show, print and folder links then go to the desktop
// recorder.
TEST_F(ExportDialogTest, LevelExportsTheSinglePageAndOffersShowPrintFolder) {
    auto dialog = open();
    dialog->HyperlinkClick("5");
    EXPECT_TRUE(QFile::exists(page("die_recken.htm")));
    EXPECT_EQ(lastExport(), "5");
    const QString html = dialog->htmExport()->documentHTML();
    EXPECT_TRUE(html.contains("<B>Die Liste wurde exportiert. </B>"));
    EXPECT_TRUE(html.contains("<A HREF=\"SHOW_SINGLE\">Liste anzeigen</a>"));
    EXPECT_TRUE(html.contains("<A HREF=\"PRINT_SINGLE\">Liste drucken</a>"));
    EXPECT_TRUE(dialog->htmExport()->isEnabled());
    EXPECT_FALSE(dialog->picWait()->isVisible());
    // The end of the page, with the result, is in view.
    const QScrollBar* bar = dialog->htmExport()->vScroll();
    // The page has to be scrollable, otherwise a value equal to the maximum would prove nothing.
    ASSERT_GT(bar->maximum(), 0);
    EXPECT_EQ(bar->value(), bar->maximum());

    dialog->HyperlinkClick("SHOW_SINGLE");
    dialog->HyperlinkClick("PRINT_SINGLE");
    dialog->HyperlinkClick("OPEN_FOLDER");
    // Open and print requests are recorded separately. The page and the folder appear in the order
    // they were clicked.
    EXPECT_EQ(desk.opened, (QStringList{page("die_recken.htm"), page("")}));
    EXPECT_EQ(desk.printed, QStringList{page("die_recken.htm")});
}

// The data links write a data file next to the pages. The last export is stored as the general
// CREATE_DATA, whichever format was clicked.
TEST_F(ExportDialogTest, DataLinksWriteTheirFileAndKeepCreateDataForTheMacro) {
    auto dialog = open();
    EXPECT_TRUE(dialog->htmExport()->documentHTML().contains(
        "<A href=\"CREATE_DATA_CSV\">Als CSV-Datei speichern</A>"));
    dialog->HyperlinkClick("5"); // a page first: the data leaves it alone
    dialog->HyperlinkClick("CREATE_DATA_CSV");
    EXPECT_TRUE(QFile::exists(page("die_recken.csv")));
    EXPECT_FALSE(QFile::exists(page("die_recken.json")));
    EXPECT_TRUE(QFile::exists(page("die_recken.htm")));
    EXPECT_EQ(lastExport(), "CREATE_DATA");
    const QString html = dialog->htmExport()->documentHTML();
    EXPECT_TRUE(html.contains("<B>Die Daten wurden gespeichert. </B><BR>die_recken.csv<BR>"))
        << html.toStdString();
    // The result page keeps both links, so the other format is one click away.
    EXPECT_TRUE(html.contains("<A href=\"CREATE_DATA_JSON\">Als JSON-Datei speichern</A>"));
    dialog->HyperlinkClick("CREATE_DATA_JSON");
    EXPECT_TRUE(QFile::exists(page("die_recken.json")));
    // The stored command is replayed as the macro would run it. Its report names both the CSV and
    // the JSON file.
    dialog->HyperlinkClick(session::LastExportCommand(session->state()));
    EXPECT_TRUE(
        dialog->htmExport()->documentHTML().contains("die_recken.csv, die_recken.json<BR>"));
}

// With boxes 1 to 8 unticked, the set comes down to the last-login page, so both SHOW_SET and
// PRINT_SET point to that one file.
TEST_F(ExportDialogTest, SetOfOnlyLastLoginShowsThatPage) {
    auto dialog = open();
    for (int n = 1; n <= 8; ++n)
        dialog->HyperlinkClick("UNCHECK-" + QString::number(n));
    dialog->HyperlinkClick("CREATE_SET");
    EXPECT_EQ(lastExport(), "CREATE_SET");
    const QString html = dialog->htmExport()->documentHTML();
    EXPECT_TRUE(html.contains("<A HREF=\"SHOW_SET\">"));
    EXPECT_TRUE(html.contains("<A HREF=\"PRINT_SET\">"));
    EXPECT_FALSE(html.contains("SHOW_SINGLE"));
    dialog->HyperlinkClick("SHOW_SET");
    dialog->HyperlinkClick("PRINT_SET");
    EXPECT_EQ(desk.opened, QStringList{page("die_recken_laston.htm")});
    EXPECT_EQ(desk.printed, QStringList{page("die_recken_laston.htm")});
    EXPECT_TRUE(QFile::exists(desk.opened.value(0)));
}

// The full set still writes the name page and its grouped twin, although the matching options are
// unticked. The stored options are not overwritten by it.
TEST_F(ExportDialogTest, FullSetWritesTwinsAndKeepsTheStoredOptions) {
    auto dialog = open();
    for (int n = 2; n <= 9; ++n)
        dialog->HyperlinkClick("UNCHECK-" + QString::number(n));
    dialog->HyperlinkClick("UNCHECK-12");
    dialog->HyperlinkClick("UNCHECK-14");
    dialog->HyperlinkClick("CREATE_FULL_SET");
    EXPECT_TRUE(QFile::exists(page("die_recken_name.htm")));
    EXPECT_TRUE(QFile::exists(page("die_recken_grouped_name.htm")));
    EXPECT_EQ(guildIni("12"), "0");
    EXPECT_EQ(guildIni("14"), "0");
    EXPECT_EQ(lastExport(), "CREATE_FULL_SET");
    EXPECT_TRUE(dialog->htmExport()->documentHTML().contains("<A HREF=\"SHOW_SET\">"));
}

// Option 16 as it stood when the click began decides: every command then
// rewrites the compact page, ticking box 16 itself does not.
TEST_F(ExportDialogTest, CompactPageFollowsEveryCommandWhileOption16IsOn) {
    // Each successful remove proves the compact page had been written and clears it for the next
    // step. Only CHECK-16, clicked while option 16 was off, writes nothing.
    auto dialog = open();
    dialog->HyperlinkClick("UNCHECK-3");
    EXPECT_TRUE(QFile::remove(compact()));
    dialog->HyperlinkClick("UNCHECK-16");
    EXPECT_TRUE(QFile::remove(compact()));
    dialog->HyperlinkClick("CHECK-16");
    EXPECT_FALSE(QFile::exists(compact()));
    // SHOW_SINGLE exports nothing, yet it still rewrites the compact page.
    dialog->HyperlinkClick("SHOW_SINGLE");
    EXPECT_TRUE(QFile::remove(compact()));
    dialog->HyperlinkClick("1");
    EXPECT_TRUE(QFile::exists(compact()));
    EXPECT_TRUE(QFile::exists(page("die_recken.htm")));
}

// EDIT_CSS creates the guild's style sheet if needed and opens it with the guild folder as the
// working folder. RESTORE_CSS overwrites the sheet only when its warning is answered Ok.
TEST_F(ExportDialogTest, StyleSheetOpensForEditingAndIsRestoredOnlyOnOk) {
    auto dialog = open();
    dialog->HyperlinkClick("EDIT_CSS");
    const QString css = exporter::StyleSheetPath(session->state());
    EXPECT_EQ(desk.opened, QStringList{css});
    EXPECT_EQ(desk.workingFolders, QStringList{GuildPaths(session->state()).guildFolder()});
    ASSERT_TRUE(QFile::exists(css));

    QFile edited(css);
    ASSERT_TRUE(edited.open(QIODevice::WriteOnly));
    edited.write("mein Stil");
    edited.close();
    const auto content = [&] {
        QFile f(css);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    // Pre-answers the next message box. Cancel must leave the edited file untouched.
    dialogs.answers = {MessageAnswer::Cancel};
    dialog->HyperlinkClick("RESTORE_CSS");
    EXPECT_EQ(content(), "mein Stil");
    EXPECT_EQ(dialogs.texts,
              QStringList{"Alle Änderung an dem Style Sheet dieser Gilde werden rückgängig "
                          "gemacht!"});
    dialogs.answers = {MessageAnswer::Ok};
    dialog->HyperlinkClick("RESTORE_CSS");
    // After Ok, the default sheet is back; its text starts with a comment listing the classes it
    // uses.
    EXPECT_TRUE(content().startsWith("<!--\r\nVerwendete Klassen:"));
}

TEST_F(ExportDialogTest, FailedExportIsNotReportedAsDone) {
    // The export folder ends in a separator, so chopped(1) is the folder's own path. A plain file
    // created there makes every page write fail.
    const QString folder = exporter::ExportFolder(session->state());
    QDir().mkpath(GuildPaths(session->state()).guildFolder());
    QFile blocker(folder.chopped(1)); // a file where the export folder belongs
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    auto dialog = open();
    // Unticking 16 while it is on still tries the compact page, which fails and shows a message.
    // Clearing the texts afterwards leaves only the message from the export itself.
    dialog->HyperlinkClick("UNCHECK-16"); // its compact page fails too
    dialogs.texts.clear();
    dialog->HyperlinkClick("1");
    const QString html = dialog->htmExport()->documentHTML();
    EXPECT_TRUE(html.contains("Die Liste wurde nicht exportiert."));
    EXPECT_FALSE(html.contains("Die Liste wurde exportiert."));
    EXPECT_FALSE(html.contains("SHOW_SINGLE"));
    EXPECT_EQ(dialogs.texts.size(), 1);
    // After the failure the page is usable again, and it offers no show link.
    EXPECT_TRUE(dialog->htmExport()->isEnabled());
}

// Option 16 is unticked first; otherwise every command, even an unknown one, would rewrite the
// compact page and change the folder listing.
TEST_F(ExportDialogTest, UnknownWordChangesNothing) {
    auto dialog = open();
    dialog->HyperlinkClick("UNCHECK-16");
    const QString before = dialog->htmExport()->documentHTML();
    const QDir folder(exporter::ExportFolder(session->state()));
    const QStringList pages = folder.entryList(QDir::Files);
    // Commands are matched by exact case, and the numbers and option numbers outside the known
    // ones are rejected. These words cover each case, and none of them may change the page, the
    // stored export or the files.
    for (const char* word : {"NICHTS", "create_set", "0", "10", "CHECK-x", "UNCHECK-99"})
        dialog->HyperlinkClick(word);
    EXPECT_EQ(dialog->htmExport()->documentHTML(), before);
    EXPECT_EQ(lastExport(), "<none>");
    EXPECT_EQ(folder.entryList(QDir::Files), pages);
}

// The main window opens the dialog modally; the macro shows it without
// blocking, runs the stored command and closes it, which unloads it.
TEST_F(ExportDialogTest, MainWindowOpensItModallyAndTheMacroWithoutBlocking) {
    // Opened from the main window, the dialog runs modally, so htmMain_HyperlinkClick("EXPORT")
    // returns only after it closes. A timer plays the user in the meantime.
    storeGuild("Die Recken");
    frmMain window(*session);
    window.startUp(false);

    bool wasModal = false;
    QTimer user;
    user.setInterval(10);
    QObject::connect(&user, &QTimer::timeout, [&] {
        // activeModalWidget is a frmExport only while the dialog's modal loop is running. Until
        // then the timer keeps polling.
        auto* dialog = qobject_cast<frmExport*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        // The timer stops before the clicks, so they run only once.
        user.stop();
        wasModal = dialog->isModal();
        dialog->HyperlinkClick("3");
        dialog->HyperlinkClick("CLOSE_WINDOW");
    });
    user.start();
    window.htmMain_HyperlinkClick("EXPORT");
    EXPECT_TRUE(wasModal);
    EXPECT_EQ(lastExport(), "3");

    // QPointer becomes null when the dialog is deleted, which lets the test see the unload.
    QPointer<frmExport> dialog = window.exportDialog();
    dialog->show();
    EXPECT_FALSE(dialog->isModal());
    dialog->HyperlinkClick(session::LastExportCommand(session->state()));
    dialog->HyperlinkClick("CLOSE_WINDOW");
    EXPECT_FALSE(dialog->isVisible());
    // Closing only schedules the deletion. Processing the deferred deletes carries it out, so the
    // pointer can be checked straight away.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dialog.isNull());
    EXPECT_TRUE(QFile::exists(page("die_recken.htm")));
}

} // namespace
