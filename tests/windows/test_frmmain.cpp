// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/commandwords.h"
#include "core/language.h"
#include "core/members.h"
#include "core/namelinks.h"
#include "core/pagetext.h"
#include "htmllabel/htmllabel.h"
#include "progressbar/progressbar.h"
#include "support/storeover.h"
#include "windows/commandlineedit.h"
#include "windows/frmexport.h"
#include "windows/frmmainchar.h"
#include "windows/frmranks.h"
#include "windows/waitoverlay.h"
#include "windowtestsupport.h"

#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QScopeGuard>
#include <QTest>
#include <QTranslator>

#include <chrono>
#include <thread>

using namespace kelvorn::core;
using namespace kelvorn::windows;
using namespace kelvorn::windows::testing;

namespace {

// The middle of the last link to `href` in the label, in viewport pixels; a
// null point when the page has no such link.
QPoint linkCentre(const kelvorn::html::HTMLLabel* label, const QString& href) {
    QPoint centre;
    for (int i : label->document().links()) {
        const kelvorn::html::HTMLElement& e = label->document().elements().at(i);
        if (e.Href == href)
            centre = QPoint(int((e.Left + e.Right) / 2), int((e.Top + e.Bottom) / 2));
    }
    return centre;
}

// The words the label shows, joined by blanks.
QString shownText(const kelvorn::html::HTMLLabel* label) {
    QStringList words;
    for (const kelvorn::html::HTMLElement& e : label->document().elements())
        if (!e.IsTag)
            for (const QString& word : e.words())
                if (!word.isEmpty())
                    words << word;
    return words.join(' ');
}

// A mouse click on the link, as a user makes it: the label hands the target
// it read from the page to its window.
void clickLink(kelvorn::html::HTMLLabel* label, const QString& href) {
    label->setClickDelay(0);
    const QPoint at = linkCentre(label, href);
    ASSERT_FALSE(at.isNull()) << href.toStdString();
    // The click may close the label's window and destroy the label with it
    // (the main-character chooser does).
    const QPointer<kelvorn::html::HTMLLabel> clicked(label);
    QTest::mouseClick(label->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTRY_VERIFY(!clicked || clicked->pendingHref().isEmpty());
    QCoreApplication::processEvents();
}

class MainWindowTest : public WindowFixture {
protected:
    std::unique_ptr<kelvorn::session::GuildSession> session;

    std::unique_ptr<frmMain> start() {
        session = std::make_unique<kelvorn::session::GuildSession>(home.path());
        auto window = std::make_unique<frmMain>(*session);
        // The chooser has tests of its own, against the sample roster service.
        window->setGuildChooserAvailable(false);
        window->startUp(false);
        return window;
    }
};

TEST_F(MainWindowTest, FirstStartWithoutGuild) {
    auto window = start();
    EXPECT_EQ(window->windowTitle(), "DAoC Kelvorn");
    EXPECT_FALSE(window->fraMembers()->isEnabled());
    EXPECT_FALSE(window->fraInfo()->isEnabled());
    EXPECT_TRUE(window->htmMain()->documentHTML().contains(
        QString::fromUtf8("Bevor Sie irgendetwas tun können, müssen Sie erst mal eine "
                          "<a href=\"GUILD\">Gilde auswählen</a>!")));
    EXPECT_TRUE(window->isEnabled());
    EXPECT_FALSE(window->waitOverlay()->isVisibleTo(window.get()));
    // No guild, no database: the list is not built and no guild folder appears.
    EXPECT_TRUE(window->htmMembers()->documentHTML().isEmpty());
    EXPECT_FALSE(QDir(home.path() + "/Gilden").exists());
}

// Under English the window shows the English translation: the status page's
// sentences and links, the info panel's captions and the add box's hint.
TEST_F(MainWindowTest, EnglishShowsTheTranslation) {
    storeGuild("Die Recken");
    storeMembers("Die Recken", {{"Aldric", "", " ", "kürzlich", 2}});
    // The program's own translation, removed again when the test ends.
    QTranslator english;
    ASSERT_TRUE(english.load(QStringLiteral(":/i18n/kelvorn_en")));
    ASSERT_TRUE(QCoreApplication::installTranslator(&english));
    kelvorn::core::setCurrentLanguage(kelvorn::core::Language::English);
    const auto german = qScopeGuard([] {
        kelvorn::core::setCurrentLanguage(kelvorn::core::Language::German);
    });
    auto window = start();
    const QString status = window->htmMain()->documentHTML();
    EXPECT_TRUE(status.contains("You are currently managing the guild <b>Die Recken</b>"))
        << status.toStdString();
    EXPECT_TRUE(status.contains("<a href=\"UPDATE\">update the character information</a>"));
    EXPECT_TRUE(window->htmMembers()->documentHTML().contains(">(Add character)</A>"));
    window->htmMembers_HyperlinkClick("Aldric");
    const QString info = window->htmInfo()->documentHTML();
    EXPECT_TRUE(info.contains("Class:") && info.contains("Choose main character"))
        << info.toStdString();
    EXPECT_TRUE(info.contains("recently")) << info.toStdString();
    EXPECT_EQ(AddHint(), "Press ESC to cancel");
}

TEST_F(MainWindowTest, StoredGuildOpensItsDatabaseAndPages) {
    storeGuild("Die Recken");
    storeMembers("Die Recken", {{"Aldric", "Eisenfaust", " ", "kürzlich", 2},
                                {"Brena", "", "Aldric", "inaktiv", 5}});
    auto window = start();
    EXPECT_EQ(window->windowTitle(), "DAoC Kelvorn - Die Recken");
    EXPECT_TRUE(window->fraMembers()->isEnabled());
    EXPECT_TRUE(window->fraInfo()->isEnabled());
    const QString list = window->htmMembers()->documentHTML();
    EXPECT_TRUE(
        list.contains("<b><A href=\"Aldric\"><img src=\"green\">Aldric Eisenfaust</A><BR></b>"))
        << list.toStdString();
    EXPECT_TRUE(list.contains("<A href=\"Brena\"><img src=\"red\">Brena </A><BR>"));
    EXPECT_TRUE(window->htmMain()->documentHTML().contains("<b>Die Recken</b>"));
}

TEST_F(MainWindowTest, StatusCommandsRebuildTheStatusPage) {
    storeGuild("Die Recken");
    auto window = start();
    window->htmMain()->setDocumentHTML("x");
    ModalDialogCloser closer;
    for (const char* command :
         {"GUILD", "UPDATE", "IMPORT", "EXPORT", "MACRO", "guild", "nichts"}) {
        window->htmMain_HyperlinkClick(command);
        EXPECT_TRUE(window->htmMain()->documentHTML().contains("Sie bearbeiten zur Zeit die Gilde"))
            << command;
        window->htmMain()->setDocumentHTML("x");
    }
}

// The status page's move link asks for the server's connection line. A
// cancelled question does nothing; a server that cannot be reached gives one
// German message, and the guild stays in its local file.
TEST_F(MainWindowTest, MoveLinkAsksForTheServerAndKeepsTheGuildWhenItIsUnreachable) {
    storeGuild("Die Recken");
    storeMembers("Die Recken", {{"Aldric", "Eisenfaust", " ", "kürzlich", 2}});
    auto window = start();
    ASSERT_TRUE(window->htmMain()->documentHTML().contains(commands::MoveToServer));
    const QString settings = GuildPaths(session->state()).settingsFile();

    window->htmMain_HyperlinkClick(commands::MoveToServer);
    ASSERT_EQ(dialogs.texts.size(), 1);
    EXPECT_TRUE(dialogs.texts[0].startsWith("Verbindungszeile des Datenbankservers"));

    dialogs.texts.clear();
    dialogs.textAnswers = {" postgresql://127.0.0.1:1/gilden "};
    window->htmMain_HyperlinkClick(commands::MoveToServer);
    ASSERT_EQ(dialogs.texts.size(), 2) << dialogs.texts.join("|").toStdString();
    EXPECT_TRUE(dialogs.texts[1].startsWith("Der Datenbankserver 127.0.0.1/gilden ist nicht "
                                            "erreichbar"))
        << dialogs.texts[1].toStdString();
    EXPECT_TRUE(GetIniValue(session->state(), "Database", "Connection", {}, settings).isEmpty());
    EXPECT_TRUE(window->htmMembers()->documentHTML().contains("Aldric Eisenfaust"));
}

// A window started for an unattended run builds no member list while hidden;
// shown after all, it shows the whole list laid out, with working links.
TEST_F(MainWindowTest, UnattendedStartShownAfterAllShowsTheList) {
    storeGuild("Die Recken");
    storeMembers("Die Recken", {{"Aldric", "Eisenfaust", " ", "kürzlich", 2},
                                {"Brena", "", "Aldric", "kürzlich", 1}});
    session = std::make_unique<kelvorn::session::GuildSession>(home.path());
    auto window = std::make_unique<frmMain>(*session);
    window->setGuildChooserAvailable(false);
    ASSERT_TRUE(window->startUp(true));
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    const QString list = window->htmMembers()->documentHTML();
    EXPECT_TRUE(list.contains("Aldric Eisenfaust")) << list.toStdString();
    EXPECT_TRUE(list.contains("Brena"));
    clickLink(window->htmMembers(), "Brena");
    EXPECT_TRUE(window->htmInfo()->documentHTML().contains("Brena"));
}

TEST_F(MainWindowTest, CommandsWithoutTheirOperationsLeaveThePanelsAlone) {
    storeGuild("Die Recken");
    storeMembers("Die Recken", {{"Aldric", "", " ", "kürzlich", 2}});
    auto window = start();
    window->show();
    window->htmMembers_HyperlinkClick("Aldric");
    const QString info = window->htmInfo()->documentHTML();
    ASSERT_TRUE(info.contains("Aldric"));
    // "UPDATE" empties the info panel, "IMPORT" opens its dialog and "MACRO"
    // drives both dialogs (their own tests).
    ModalDialogCloser closer;
    for (const char* command : {"GUILD", "EXPORT"}) {
        window->htmMain_HyperlinkClick(command);
        EXPECT_EQ(window->htmInfo()->documentHTML(), info) << command;
        EXPECT_TRUE(window->isEnabled()) << command;
        EXPECT_FALSE(window->waitOverlay()->isVisible()) << command;
    }
}

TEST_F(MainWindowTest, AddingACharacterByHand) {
    storeGuild("Die Recken");
    auto window = start();
    window->show();
    CommandLineEdit* box = window->txtAdd();

    window->htmMembers_HyperlinkClick("%ADDNEW%");
    ASSERT_TRUE(box->isVisible());
    EXPECT_EQ(box->text(), QString::fromUtf8("Drück ESC, um abzubrechen"));
    EXPECT_EQ(box->selectedText(), box->text());

    box->setText("Aragorn der Zweite");
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_FALSE(box->isVisible());
    SqlConnection& c = *window->session().database().GetConnection();
    EXPECT_EQ(column(c, "Aragorn", "Rank"), "-1");
    EXPECT_EQ(column(c, "Aragorn", "MainChar"), " ");
    EXPECT_TRUE(window->htmMembers()->documentHTML().contains("href=\"Aragorn\""));
    EXPECT_TRUE(window->htmInfo()->documentHTML().contains("<a href=\"Aragorn\">Aragorn"));

    // Leaving for another window and coming back keeps the typed text.
    window->htmMembers_HyperlinkClick("%ADDNEW%");
    box->setText("Gimli");
    QFocusEvent away(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QFocusEvent back(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(box, &away);
    QApplication::sendEvent(box, &back);
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(box->text(), "Gimli");
    QTest::keyClick(box, Qt::Key_Escape);

    // Esc and the untouched hint store nothing.
    window->htmMembers_HyperlinkClick("%ADDNEW%");
    box->setText("Boromir");
    QTest::keyClick(box, Qt::Key_Escape);
    window->htmMembers_HyperlinkClick("%ADDNEW%");
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(column(c, "Boromir", "Name"), "<none>");
    SqlQuery all(c, "SELECT * FROM tblMembers");
    int rows = 0;
    while (all.next())
        ++rows;
    EXPECT_EQ(rows, 1);
}

// Typing a name and then clicking another name in the list stores the typed
// one and shows the clicked one, although the stored name moves the rows.
TEST_F(MainWindowTest, ClickingAnotherNameWhileAddingShowsTheClickedName) {
    storeGuild("Die Recken");
    storeMembers("Die Recken", {{"Aldric", "", " ", "kürzlich", 1},
                                {"Brena", "", " ", "kürzlich", 1},
                                {"Cora", "", " ", "kürzlich", 1}});
    auto window = start();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    kelvorn::html::HTMLLabel* list = window->htmMembers();
    window->htmMembers_HyperlinkClick("%ADDNEW%");
    ASSERT_TRUE(window->txtAdd()->hasFocus());
    QTest::keyClicks(window->txtAdd(), "Aaron");

    const QPoint at = linkCentre(list, "Brena");
    ASSERT_FALSE(at.isNull());
    // Through the window system, so the press moves the focus as a real one does.
    const QPoint inWindow = list->viewport()->mapTo(window.get(), at);
    QTest::mousePress(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, inWindow);
    QTest::mouseRelease(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, inWindow);
    QTRY_VERIFY(list->pendingHref().isEmpty());

    SqlConnection& c = *window->session().database().GetConnection();
    EXPECT_EQ(column(c, "Aaron", "Name"), "Aaron");
    EXPECT_FALSE(window->txtAdd()->isVisible());
    EXPECT_TRUE(window->htmInfo()->documentHTML().contains("<a href=\"Brena\">Brena"))
        << window->htmInfo()->documentHTML().toStdString();
}

TEST_F(MainWindowTest, HostileNamesGoThroughAddShowChooseAndDelete) {
    storeGuild("Die Recken");
    storeMembers("Die Recken", {{"Zed", "", " ", "kürzlich", 1}});
    auto window = start();
    const QString hostile = QStringLiteral("O\"Brien<b>&amp;;DROP");
    SqlConnection& c = *window->session().database().GetConnection();
    window->htmMembers_HyperlinkClick("%ADDNEW%");
    window->txtAdd()->setText(hostile + " Nachname");
    QTest::keyClick(window->txtAdd(), Qt::Key_Return);
    EXPECT_EQ(column(c, hostile, "Name"), hostile);
    EXPECT_FALSE(window->htmMembers()->documentHTML().contains("<b>&amp;;DROP"));

    window->htmInfo_HyperlinkClick("MAINCHAR-" + hostile);
    ASSERT_NE(window->mainCharChooser(), nullptr);
    window->mainCharChooser()->htmMainChar_HyperlinkClick("Zed");
    EXPECT_EQ(column(c, hostile, "MainChar"), "Zed");

    window->htmInfo_HyperlinkClick("DELETE-" + hostile);
    EXPECT_EQ(column(c, hostile, "Name"), "<none>");
}

// A name that reads like a host call of the label ("FN:...") cannot be added
// any more; one an older database holds is listed, and clicking it must not
// run the window's own slots.
TEST_F(MainWindowTest, NameLikeAHostCallRunsNothingWhenClicked) {
    storeGuild("Die Recken");
    storeMembers("Die Recken", {{"FN:close()", "", " ", "", 1}, {"fn:hide()", "", " ", "", 1}});
    auto window = start();
    for (const char* name : {"FN:close()", "fn:hide()"}) {
        window->show();
        kelvorn::html::HTMLLabel* list = window->htmMembers();
        list->setClickDelay(0);
        const QPoint at = linkCentre(list, NameLinkTarget(name));
        ASSERT_FALSE(at.isNull()) << name;
        QMouseEvent release(QEvent::MouseButtonRelease, at, list->viewport()->mapToGlobal(at),
                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(list->viewport(), &release);
        QTRY_VERIFY(list->pendingHref().isEmpty());
        EXPECT_TRUE(window->isVisible()) << name;
        EXPECT_TRUE(shownText(window->htmInfo()).startsWith(QString(name) + " ")) << name;
    }
}

// Markup typed as a name is text: stored, listed, shown and chosen exactly as
// typed, and every link hands back the name itself.
TEST_F(MainWindowTest, TypedMarkupShowsExactlyAsTyped) {
    const QString guild = QString::fromUtf8("Ärger &amp; Co");
    storeGuild(guild);
    storeMembers(guild, {{"Zed", "", " ", "kürzlich", 3}});
    auto window = start();
    window->show();
    EXPECT_TRUE(shownText(window->htmMain()).contains(guild));
    SqlConnection& c = *window->session().database().GetConnection();
    ASSERT_TRUE(c.execute("UPDATE tblRanks SET [Name]=? WHERE [ID]=3", {"&lt;i&gt;"}));
    const QStringList names = {"&amp;", "&lt;i&gt;"};
    for (const QString& name : names) {
        window->htmMembers_HyperlinkClick("%ADDNEW%");
        window->txtAdd()->setText(name);
        QTest::keyClick(window->txtAdd(), Qt::Key_Return);
        EXPECT_EQ(column(c, name, "Name"), name);
        EXPECT_TRUE(shownText(window->htmMembers()).contains(name));
        window->htmInfo()->setDocumentHTML(QString());
        clickLink(window->htmMembers(), name);
        EXPECT_TRUE(shownText(window->htmInfo()).startsWith(name + " "))
            << shownText(window->htmInfo()).toStdString();
        EXPECT_FALSE(linkCentre(window->htmInfo(), "DELETE-" + name).isNull());
        EXPECT_FALSE(linkCentre(window->htmInfo(), "MAINCHAR-" + name).isNull());
    }

    window->htmInfo_HyperlinkClick("MAINCHAR-Zed");
    frmMainChar* chooser = window->mainCharChooser();
    ASSERT_NE(chooser, nullptr);
    for (const QString& name : names)
        EXPECT_TRUE(shownText(chooser->htmMainChar()).contains(name));
    clickLink(chooser->htmMainChar(), "&lt;i&gt;");
    EXPECT_EQ(column(c, "Zed", "MainChar"), "&lt;i&gt;");
    const QString info = shownText(window->htmInfo());
    EXPECT_TRUE(info.contains("Hauptchar: &lt;i&gt; ")) << info.toStdString();
    EXPECT_TRUE(info.contains("&lt;i&gt; (3)")) << info.toStdString();

    frmRanks ranks(kelvorn::testing::storeOver(c), nullptr);
    EXPECT_TRUE(shownText(ranks.htmRanks()).contains("&lt;i&gt;"));
}

// The add box refuses, with a message naming the reason, every name that
// could act as a command or cannot be shown; nothing is stored.
TEST_F(MainWindowTest, AddBoxRefusesNamesThatActAsCommands) {
    storeGuild("Die Recken");
    auto window = start();
    SqlConnection& c = *window->session().database().GetConnection();
    const std::pair<const char*, const char*> cases[] = {
        {"DELETE-Bob", "\"DELETE-\""},
        {"MAINCHAR-Bob", "\"MAINCHAR-\""},
        {"%ADDNEW%", "\"%ADDNEW%\""},
        {"%NONE%", "\"%NONE%\""},
        {"FN:close()", "\"FN:\""},
        {"fn:hide()", "\"FN:\""},
        {"#oben", "\"#\""},
        {"GUILD", "\"GUILD\""},
        {"CLOSE_WINDOW", "\"CLOSE_WINDOW\""},
        {"%NAME%Bob", "\"%NAME%\""},
        {"Tab\tName", "Tabulator"},
        {" Vorne", "Leerzeichen"},
        {"  Zwei vorne", "Leerzeichen"},
    };
    for (const auto& [typed, reason] : cases) {
        dialogs.texts.clear();
        window->htmMembers_HyperlinkClick("%ADDNEW%");
        window->txtAdd()->setText(QString::fromUtf8(typed));
        QTest::keyClick(window->txtAdd(), Qt::Key_Return);
        ASSERT_EQ(dialogs.texts.size(), 1) << typed;
        EXPECT_TRUE(dialogs.texts[0].startsWith("Der Name ")) << typed;
        EXPECT_TRUE(dialogs.texts[0].contains(QString::fromUtf8(reason)))
            << dialogs.texts[0].toStdString();
        EXPECT_EQ(LookupValue("Name", "tblMembers", &c, "", {}, "<none>").toString(), "<none>")
            << typed;
    }
    // Two blanks in a row are one; the name is still the first word.
    window->htmMembers_HyperlinkClick("%ADDNEW%");
    window->txtAdd()->setText("Bob  der  Zweite");
    QTest::keyClick(window->txtAdd(), Qt::Key_Return);
    EXPECT_EQ(column(c, "Bob", "Name"), "Bob");
}

// Names an older database holds that read like commands are listed, and a
// click on any of their name links shows exactly that character: Bob is
// never asked about, deleted or chosen for.
TEST_F(MainWindowTest, NameLinksOfCommandLikeNamesShowOnlyThatCharacter) {
    storeGuild("Die Recken");
    const char* const hostile[] = {"DELETE-Bob", "MAINCHAR-Bob", "%ADDNEW%",    "%NONE%",
                                   "#oben",      "Tab\tName",    "Zwei  Blanks"};
    storeMembers("Die Recken", {{"Bob", "", " ", "", 1}, {"Zwei", "", " ", "", 1}});
    for (const char* name : hostile)
        storeMembers("Die Recken", {{name, "", " ", "", 1}});
    auto window = start();
    window->show();
    SqlConnection& c = *window->session().database().GetConnection();
    for (const char* name : hostile) {
        SCOPED_TRACE(name);
        window->htmInfo()->setDocumentHTML(QString());
        clickLink(window->htmMembers(), NameLinkTarget(name));
        // The panel's first link is the name itself (the label shows tabs and
        // blank runs as one blank).
        const QString header =
            "<b><FONT Size=\"5\"><a href=\"" + EscapePageText(NameLinkTarget(name)) + "\">";
        EXPECT_TRUE(window->htmInfo()->documentHTML().contains(header))
            << window->htmInfo()->documentHTML().toStdString();
        clickLink(window->htmInfo(), NameLinkTarget(name)); // its own name in the panel
        EXPECT_TRUE(window->htmInfo()->documentHTML().contains(header));
        EXPECT_FALSE(window->txtAdd()->isVisible());
        EXPECT_EQ(window->mainCharChooser(), nullptr);
        EXPECT_TRUE(dialogs.texts.isEmpty());
        EXPECT_EQ(column(c, "Bob", "Name"), "Bob");
    }

    // Its own links act on exactly that character.
    clickLink(window->htmMembers(), NameLinkTarget("DELETE-Bob"));
    clickLink(window->htmInfo(), "MAINCHAR-" + NameLinkTarget("DELETE-Bob"));
    ASSERT_NE(window->mainCharChooser(), nullptr);
    EXPECT_EQ(window->mainCharChooser()->lblCaption()->text(),
              "Wer ist denn der Hauptchar von DELETE-Bob?");
    window->mainCharChooser()->close();
    QCoreApplication::processEvents();
    clickLink(window->htmMembers(), NameLinkTarget("Zwei  Blanks"));
    clickLink(window->htmInfo(), "MAINCHAR-" + NameLinkTarget("Zwei  Blanks"));
    ASSERT_NE(window->mainCharChooser(), nullptr);
    clickLink(window->mainCharChooser()->htmMainChar(), NameLinkTarget("%NONE%"));
    EXPECT_EQ(column(c, "Zwei  Blanks", "MainChar"), "%NONE%");
    EXPECT_EQ(column(c, "Zwei", "MainChar"), " ");
    EXPECT_TRUE(window->htmInfo()->documentHTML().contains("<a href=\"" +
                                                           NameLinkTarget("Zwei  Blanks") + "\">"));
    clickLink(window->htmMembers(), NameLinkTarget("DELETE-Bob"));
    clickLink(window->htmInfo(), "DELETE-" + NameLinkTarget("DELETE-Bob"));
    ASSERT_EQ(dialogs.texts.size(), 1);
    EXPECT_EQ(dialogs.texts[0], QString::fromUtf8("Soll DELETE-Bob wirklich gelöscht werden?"));
    EXPECT_EQ(column(c, "DELETE-Bob", "Name"), "<none>");
    EXPECT_EQ(column(c, "Bob", "Name"), "Bob");
}

// A name with a dash, added by hand, is shown as itself when its link in the
// info panel is clicked, not as the part after the dash.
TEST_F(MainWindowTest, InfoPanelNameLinkWithADashShowsThatCharacter) {
    storeGuild("Die Recken");
    storeMembers("Die Recken", {{"Anna-Lena", "Sommer", " ", "kürzlich", 1},
                                {"Lena", "Winter", " ", "kürzlich", 1},
                                {"Bo", "", "Anna-Lena", "kürzlich", 1}});
    auto window = start();
    window->show();
    window->htmMembers_HyperlinkClick("Bo");
    kelvorn::html::HTMLLabel* info = window->htmInfo();
    info->setClickDelay(0);
    const QPoint at = linkCentre(info, "Anna-Lena");
    ASSERT_FALSE(at.isNull());
    QTest::mouseClick(info->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTRY_VERIFY(info->pendingHref().isEmpty());
    EXPECT_TRUE(info->documentHTML().contains("<a href=\"Anna-Lena\">Anna-Lena Sommer</a>"))
        << info->documentHTML().toStdString();
    EXPECT_FALSE(info->documentHTML().contains("Winter"));
}

TEST_F(MainWindowTest, DeletingHandsTheAltsToTheFirstAlt) {
    storeGuild("Die Recken");
    storeMembers("Die Recken", {{"Arn", "", " ", "kürzlich", 1},
                                {"Bo", "", "Arn", "kürzlich", 1},
                                {"Cy", "", "Arn", "kürzlich", 1},
                                {"Di", "", "Arn", "kürzlich", 1}});
    auto window = start();
    SqlConnection& c = *window->session().database().GetConnection();

    dialogs.answers = {MessageAnswer::No};
    window->htmInfo_HyperlinkClick("DELETE-Arn");
    ASSERT_EQ(dialogs.texts.size(), 1);
    EXPECT_EQ(
        dialogs.texts[0],
        QString::fromUtf8(
            "Soll Arn wirklich gelöscht werden?\r\n\r\n(Statt Arn verwend ich dann einfach mal Bo "
            "als Mainchar für Cy und Di."));
    EXPECT_EQ(column(c, "Arn", "Name"), "Arn");

    window->htmInfo_HyperlinkClick("DELETE-Arn");
    EXPECT_EQ(column(c, "Arn", "Name"), "<none>");
    EXPECT_EQ(column(c, "Bo", "MainChar"), " ");
    EXPECT_EQ(column(c, "Cy", "MainChar"), "Bo");
    EXPECT_EQ(column(c, "Di", "MainChar"), "Bo");
    EXPECT_TRUE(window->htmInfo()->documentHTML().contains("<a href=\"Bo\">Bo"));

    // Without alts the panel is emptied; while silent nothing is asked.
    window->session().state().setSilentMode(true);
    window->htmInfo_HyperlinkClick("DELETE-Di");
    EXPECT_EQ(dialogs.texts.size(), 2);
    EXPECT_EQ(column(c, "Di", "Name"), "<none>");
    EXPECT_FALSE(window->htmInfo()->documentHTML().contains("href"));
}

// A deleted character is listed as a former member from the status page and
// restored by its link, keeping its main character; its Verlauf shows both.
TEST_F(MainWindowTest, FormerMembersPageRestoresByClick) {
    storeGuild("Die Recken");
    storeMembers("Die Recken", {{"Arn", "", " ", "kürzlich", 1}, {"Bo", "", "Arn", "kürzlich", 1}});
    auto window = start();
    SqlConnection& c = *window->session().database().GetConnection();
    EXPECT_FALSE(window->htmMain()->documentHTML().contains("%FORMER%"));

    window->htmInfo_HyperlinkClick("DELETE-Bo");
    EXPECT_EQ(column(c, "Bo", "Name"), "<none>");
    EXPECT_TRUE(window->htmMain()->documentHTML().contains(
        "<a href=\"%FORMER%\">Ehemalige Mitglieder (1)</a>"));
    window->htmMain_HyperlinkClick("%FORMER%");
    const QString page = window->htmInfo()->documentHTML();
    const int at = page.indexOf("%RESTORE% ");
    ASSERT_GE(at, 0) << page.toStdString();
    const QString target = page.mid(at, page.indexOf('"', at) - at);
    window->htmInfo_HyperlinkClick(target);

    EXPECT_EQ(column(c, "Bo", "MainChar"), "Arn");
    EXPECT_FALSE(window->htmMain()->documentHTML().contains("%FORMER%"));
    const QString info = window->htmInfo()->documentHTML();
    EXPECT_TRUE(info.contains("<b>Verlauf</b><BR>")) << info.toStdString();
    EXPECT_TRUE(info.contains("von Hand wiederhergestellt<BR>"));
    EXPECT_TRUE(info.contains(QString::fromUtf8("von Hand gelöscht<BR>")));
}

TEST_F(MainWindowTest, ChooserListsMainsAndStoresTheChoice) {
    storeGuild("Die Recken");
    storeMembers("Die Recken", {{"Anna", "", " ", "", 1},
                                {"Bert", "", " ", "", 1},
                                {"Carl", "", " ", "", 1},
                                {"Dora", "", "Bert", "", 1},
                                {"Emil", "", "Bert", "", 1}});
    auto window = start();
    QPixmap iconPicture(16, 16);
    iconPicture.fill(Qt::darkRed);
    window->setWindowIcon(QIcon(iconPicture));
    SqlConnection& c = *window->session().database().GetConnection();
    window->htmInfo_HyperlinkClick("MAINCHAR-Bert Baum");
    frmMainChar* chooser = window->mainCharChooser();
    ASSERT_NE(chooser, nullptr);
    EXPECT_TRUE(chooser->isVisible());
    EXPECT_EQ(chooser->windowIcon().cacheKey(), window->windowIcon().cacheKey());
    EXPECT_FALSE(chooser->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(chooser->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(chooser->windowTitle(), QString::fromUtf8("Hauptchar auswählen"));
    EXPECT_EQ(chooser->size(), QSize(4335 / 15, 6195 / 15));
    EXPECT_EQ(chooser->lblCaption()->text(), "Wer ist denn der Hauptchar von Bert Baum?");
    EXPECT_EQ(chooser->lblCaption()->textFormat(), Qt::PlainText); // names are no markup
    const QString list = chooser->htmMainChar()->documentHTML();
    EXPECT_TRUE(list.contains("%NONE%"));
    EXPECT_TRUE(list.contains("href=\"Anna\""));
    EXPECT_TRUE(list.contains("href=\"Carl\""));
    EXPECT_FALSE(list.contains("href=\"Bert\""));
    EXPECT_FALSE(list.contains("href=\"Dora\""));

    chooser->htmMainChar_HyperlinkClick("Anna");
    QCoreApplication::processEvents();
    EXPECT_EQ(window->mainCharChooser(), nullptr); // closed and released
    for (const char* name : {"Bert", "Dora", "Emil"})
        EXPECT_EQ(column(c, name, "MainChar"), "Anna") << name;
    EXPECT_TRUE(window->htmInfo()->documentHTML().contains("<a href=\"Bert\">Bert"));

    window->htmInfo_HyperlinkClick("MAINCHAR-Bert");
    window->mainCharChooser()->htmMainChar_HyperlinkClick("%NONE%");
    EXPECT_EQ(column(c, "Bert", "MainChar"), " ");
    EXPECT_EQ(column(c, "Dora", "MainChar"), "Anna");
}

TEST_F(MainWindowTest, WaitShowsTheOverlayAndTheBar) {
    storeGuild("Die Recken");
    auto window = start();
    window->show();
    WaitOverlay* overlay = window->waitOverlay();
    struct Case {
        double progress;
        bool enabled;
        bool overlayShown;
        bool barShown;
        int value;
    };
    const Case cases[] = {
        {0.001, false, true, false, 0},    {0.5, false, true, true, 15}, {1, false, true, true, 30},
        {0.25, false, true, true, 8},      // 7.5: a half goes to the even neighbour
        {1.0 / 60, false, true, false, 0}, // 0.5 rounds to 0: text without the bar
        {0, true, false, false, 0},
    };
    for (const Case& k : cases) {
        window->Wait(k.progress);
        // The panels wait; the window stays enabled for the overlay's "Abbrechen".
        EXPECT_EQ(window->htmMain()->isEnabled(), k.enabled) << k.progress;
        EXPECT_EQ(window->fraMembers()->isEnabled(), k.enabled) << k.progress;
        EXPECT_TRUE(window->isEnabled());
        EXPECT_TRUE(overlay->cancelButton()->isEnabled());
        EXPECT_EQ(overlay->isVisible(), k.overlayShown) << k.progress;
        EXPECT_EQ(overlay->bar()->isVisibleTo(overlay), k.barShown) << k.progress;
        EXPECT_EQ(overlay->bar()->value(), k.value) << k.progress;
    }
    EXPECT_EQ(overlay->label()->text(),
              "Einen Moment bitte, ich muss mal im Internet nachgucken...");
    // Centred in the window.
    EXPECT_EQ(overlay->x(), (window->width() - overlay->width()) / 2);
    // Grown below the bar to hold "Abbrechen".
    EXPECT_EQ(overlay->size(), QSize(2595 / 15, (1125 + 480) / 15));
    EXPECT_EQ(overlay->cancelButton()->text(), "Abbrechen");
    EXPECT_EQ(overlay->palette().color(QPalette::Window), QColor(255, 255, 192));
    EXPECT_EQ(overlay->bar()->min(), 0);
    EXPECT_EQ(overlay->bar()->max(), 30);
    EXPECT_EQ(overlay->bar()->color(), QColor(128, 128, 255));
    // The main window's overlay holds its label and bar directly.
    EXPECT_EQ(overlay->frame(), nullptr);
    EXPECT_EQ(overlay->bar()->parentWidget(), overlay);
    EXPECT_EQ(overlay->bar()->geometry(), QRect(90 / 15, 1005 / 15, 2415 / 15, 135 / 15));
    EXPECT_EQ(overlay->label()->geometry(), QRect(105 / 15, 195 / 15, 2370 / 15, 750 / 15));
}

TEST_F(MainWindowTest, DownloadEventsReachTheOverlayAndTheUser) {
    storeGuild("Die Recken");
    auto window = start();
    window->show();
    kelvorn::roster::Downloader& download = window->session().downloader();
    emit download.TransferProgress(500, 1000, "http://127.0.0.1/x.xml", QString(), 0, QString(), 0);
    EXPECT_TRUE(window->waitOverlay()->isVisible());
    EXPECT_EQ(window->waitOverlay()->bar()->value(), 15);
    // A failure ends the overlay; the message comes with the request's result.
    emit download.TransferFailed();
    EXPECT_TRUE(dialogs.texts.isEmpty());
    window->session().tell("Fehler beim Downloaden!\r\n\r\n404: Nicht gefunden");
    ASSERT_EQ(dialogs.texts.size(), 1);
    EXPECT_EQ(dialogs.texts[0], "Fehler beim Downloaden!\r\n\r\n404: Nicht gefunden");
    EXPECT_FALSE(window->waitOverlay()->isVisible());
    EXPECT_TRUE(window->isEnabled());
}

TEST_F(MainWindowTest, ResizeRuleKeepsTheMargins) {
    storeGuild("Die Recken");
    auto window = start();
    window->show();
    window->resize(1001, 701); // 15015 x 10515 twips
    QCoreApplication::processEvents();
    auto* fraMain = window->findChild<QGroupBox*>("fraMain");
    ASSERT_NE(fraMain, nullptr);
    EXPECT_EQ(fraMain->width(), (15015 - 360) / 15);
    EXPECT_EQ(fraMain->height(), int(std::lround(10515.0 * 1965 / 8025)) / 15);
    EXPECT_EQ(window->htmMain()->width(), fraMain->width() - 5);
    EXPECT_EQ(window->htmMain()->height(), fraMain->height() - 11);
    EXPECT_EQ(window->fraMembers()->y(), fraMain->y() + fraMain->height() + 12);
    EXPECT_EQ(window->fraMembers()->y() + window->fraMembers()->height(), 701 - 13);
    EXPECT_EQ(window->fraMembers()->width(), 208);
    EXPECT_EQ(window->fraInfo()->y(), window->fraMembers()->y());
    EXPECT_EQ(window->fraInfo()->x() + window->fraInfo()->width(), fraMain->x() + fraMain->width());
    EXPECT_EQ(window->htmInfo()->height(), window->htmMembers()->height());

    window->setMinimumSize(0, 0); // the rule itself, below the window's least size
    window->resize(100, 40);       // far below the margins: nothing breaks
    QCoreApplication::processEvents();
    EXPECT_EQ(window->fraMembers()->width(), 208);
}

TEST_F(MainWindowTest, ResizeRuleSkipsOnlyTheSizesThatWouldBeNegative) {
    storeGuild("Die Recken");
    auto window = start();
    window->show();
    QCoreApplication::processEvents();
    auto* fraMain = window->findChild<QGroupBox*>("fraMain");
    ASSERT_NE(fraMain, nullptr);
    const int infoWidth = window->fraInfo()->width();
    window->setMinimumSize(0, 0); // the rule itself, below the window's least size
    window->resize(200, 600); // 3000 x 9000 twips: too narrow for fraInfo
    QCoreApplication::processEvents();
    EXPECT_EQ(fraMain->width(), (3000 - 360) / 15);
    EXPECT_EQ(fraMain->height(), 9000 * 1965 / 8025 / 15); // 2203.7 twips: fraction dropped
    EXPECT_EQ(window->fraMembers()->y(), (120 + 2190 + 180) / 15);
    EXPECT_EQ(window->fraMembers()->height(), (9000 - 2490 - 195) / 15);
    // Its width (3000 - 360 - 3300 twips) is skipped; top and height still follow.
    EXPECT_EQ(window->fraInfo()->width(), infoWidth);
    EXPECT_EQ(window->fraInfo()->y(), window->fraMembers()->y());
    EXPECT_EQ(window->fraInfo()->height(), window->fraMembers()->height());
    EXPECT_EQ(window->htmInfo()->height(), window->htmMembers()->height());
    EXPECT_EQ(window->htmInfo()->width(), (infoWidth * 15 - 75) / 15);

    // Back at the designed size. The lower frames sit the horizontal gap (180
    // twips) below fraMain, not the designed 105: top 2265, height 5565 twips.
    window->resize(721, 535);
    QCoreApplication::processEvents();
    EXPECT_EQ(fraMain->size(), QSize(697, 131));
    EXPECT_EQ(window->htmMain()->size(), QSize(692, 120));
    EXPECT_EQ(window->fraMembers()->geometry(), QRect(12, 151, 208, 371));
    EXPECT_EQ(window->fraInfo()->geometry(), QRect(232, 151, 477, 371));
    EXPECT_EQ(window->htmInfo()->size(), QSize(472, 360));
}

// A running re-render timer keeps its beat through further size changes, so
// the panels are redrawn while the window is still being dragged.
TEST_F(MainWindowTest, ResizeSwitchesTheTimerOnWithoutRestartingIt) {
    storeGuild("Die Recken");
    auto window = start();
    window->show();
    QCoreApplication::processEvents();
    QResizeEvent first(QSize(800, 600), window->size());
    QApplication::sendEvent(window.get(), &first);
    ASSERT_TRUE(window->tmrResize().isActive());
    EXPECT_EQ(window->tmrResize().interval(), 250);
    // No events run meanwhile, so the timer cannot fire; only a restart would
    // give it its whole interval again.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    QResizeEvent second(QSize(810, 600), QSize(800, 600));
    QApplication::sendEvent(window.get(), &second);
    EXPECT_TRUE(window->tmrResize().isActive());
    EXPECT_LT(window->tmrResize().remainingTime(), 200);
}

TEST(ResizeTimer, RefreshesWhileTheClockSecondsLieAtMostOneApart) {
    struct Case {
        qint64 last, now;
        bool refresh;
    };
    const Case cases[] = {
        {5000, 5000, true},  {5000, 6999, true}, // next clock second
        {5999, 7000, false},                     // only 1.001 s later, but two clock seconds on
        {5000, 7000, false}, {5900, 6100, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ResizeStillRecent(c.last, c.now), c.refresh) << c.last << " " << c.now;
}

TEST_F(MainWindowTest, ShutDownSavesTheGuildAndRemovesRosterCopies) {
    storeGuild("Die Recken", "http://127.0.0.1/roster.xml");
    auto window = start();
    for (const char* copy : {"Servers.xml", "Guilds.xml", "Guild.xml"}) {
        QFile f(home.path() + "/" + copy);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    window->session().state().setGuildURL("http://127.0.0.1/neu.xml");
    window->close();
    for (const char* copy : {"Servers.xml", "Guilds.xml", "Guild.xml"})
        EXPECT_FALSE(QFile::exists(home.path() + "/" + copy)) << copy;
    GuildState state(home.path());
    const QString file = programSettingsPath(state);
    EXPECT_EQ(GetIniValue(state, "Settings", "Guild", "", file), "Die Recken");
    EXPECT_EQ(GetIniValue(state, "Settings", "URL", "", file), "http://127.0.0.1/neu.xml");
}

// The info panel follows export option 17 as read once for the guild, and
// again when the export dialog stores options or the guild changes; a click
// on a member does not read the settings file.
TEST_F(MainWindowTest, InfoPanelReadsOption17OnceNotAtEveryClick) {
    storeGuild("Die Recken");
    storeMembers("Die Recken",
                 {{"Aldric", "", " ", "kürzlich", 2}, {"Bertold", "", "Aldric", "kürzlich", 3}});
    storeMembers("Die Alten",
                 {{"Cora", "", " ", "kürzlich", 2}, {"Dan", "", "Cora", "kürzlich", 3}});
    auto window = start();
    GuildState& state = window->session().state();
    const auto showsPlayer = [&window](const QString& name) {
        window->htmMembers_HyperlinkClick(name);
        return window->htmInfo()->documentHTML().contains("Spieler zuletzt eingeloggt:");
    };
    EXPECT_FALSE(showsPlayer("Aldric"));
    // Written behind the program's back: the clicks keep the value read.
    ASSERT_TRUE(SetIniValue(state, "Export", "17", "1", {}));
    EXPECT_FALSE(showsPlayer("Aldric"));
    EXPECT_FALSE(showsPlayer("Aldric"));
    // The export dialog stores the option: the panel follows at once.
    window->exportDialog()->HyperlinkClick("UNCHECK-17");
    EXPECT_FALSE(showsPlayer("Aldric"));
    window->exportDialog()->HyperlinkClick("CHECK-17");
    EXPECT_TRUE(showsPlayer("Aldric"));
    // Another guild brings its own options.
    GuildState other(home.path());
    other.setGuildName("Die Alten");
    ASSERT_TRUE(SetIniValue(other, "Export", "17", "0", {}));
    state.setGuildName("Die Alten");
    EXPECT_FALSE(showsPlayer("Cora"));
}

// A settings file that cannot be written is reported once on closing, and
// the roster copies are still removed.
TEST_F(MainWindowTest, ShutDownReportsAnUnwritableSettingsFileOnce) {
    ASSERT_TRUE(QDir(home.path()).mkdir("kelvorn.ini")); // in the way of the file
    QFile copy(home.path() + "/Guild.xml");
    ASSERT_TRUE(copy.open(QIODevice::WriteOnly));
    copy.close();
    auto window = start();
    window->close();
    ASSERT_EQ(dialogs.texts.size(), 1) << dialogs.texts.join("|").toStdString();
    EXPECT_TRUE(dialogs.texts[0].contains("konnte nicht geschrieben werden"));
    EXPECT_FALSE(QFile::exists(home.path() + "/Guild.xml"));
}

TEST_F(MainWindowTest, EveryLabelHasTheSharedSettings) {
    storeGuild("Die Recken");
    storeMembers("Die Recken", {{"Arn", "", " ", "", 1}});
    auto window = start();
    window->htmInfo_HyperlinkClick("MAINCHAR-Arn");
    ASSERT_NE(window->mainCharChooser(), nullptr);
    frmRanks ranks(*window->session().store(), window.get());
    for (kelvorn::html::HTMLLabel* label :
         {window->htmMain(), window->htmMembers(), window->htmInfo(),
          window->mainCharChooser()->htmMainChar(), ranks.htmRanks()}) {
        SCOPED_TRACE(label->objectName().toStdString());
        EXPECT_EQ(label->appearance(), 1); // 3-D
        EXPECT_EQ(label->borderStyle(), 0);
        EXPECT_EQ(label->backColor(), kelvorn::html::rgbColour(255, 255, 245));
        EXPECT_TRUE(label->enableAnchors());
        EXPECT_TRUE(label->enableScroll());
        EXPECT_FALSE(label->enableTooltips());
        EXPECT_EQ(label->defaultFontName(), "Arial");
        EXPECT_EQ(label->defaultFontSize(), 10);
        EXPECT_TRUE(label->underlineLinks());
        EXPECT_EQ(label->defaultPadding(), 4);
        EXPECT_EQ(label->defaultSpacing(), 2);
    }
}

TEST_F(MainWindowTest, PicturesAnswerTheLabels) {
    auto window = start();
    const QSize sizes[] = {{12, 12}, {12, 12}, {12, 12}, {10, 10},
                           {10, 10}, {10, 10}, {10, 10}, {10, 10}};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(window->picture(i).size(), sizes[i]) << i;
    QImage image;
    emit window->htmInfo()->loadImage("x.bmp", &image);
    EXPECT_EQ(image.size(), QSize(12, 12));
    image = QImage();
    emit window->htmMembers()->loadImage("x.bmp", &image);
    EXPECT_TRUE(image.isNull());
    emit window->htmMembers()->loadImage("orange", &image);
    EXPECT_EQ(image.size(), QSize(10, 10));
}

} // namespace
