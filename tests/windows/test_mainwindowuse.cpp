// SPDX-License-Identifier: GPL-3.0-or-later
// Daily use of the main window: the find box, wheel and keys on its pages,
// the remembered placement and split, and Escape in the main character chooser.
#include "core/inifile.h"
#include "htmllabel/htmllabel.h"
#include "windows/commandlineedit.h"
#include "windows/frmmainchar.h"
#include "windows/memberfind.h"
#include "windows/splithandle.h"
#include "windows/windowplacement.h"
#include "windowtestsupport.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QMouseEvent>
#include <QWheelEvent>

using namespace kelvorn;
using namespace kelvorn::core;
using namespace kelvorn::windows;
using namespace kelvorn::windows::testing;

namespace {

// Folding ignores case and accents but applies no spelling rules, so Straße does not match
// STRASSE. FindCountText writes "found von total" with dotted thousands.
TEST(FindText, CaseAndAccentsAreIgnored) {
    const struct {
        const char *stored, *typed;
        bool found;
    } cases[] = {
        {"Öskar", "oskar", true},          {"oskar", "ÖSKAR", true},
        {"Brynjá", "BRYNJA", true},        {"Ærwen", "ærw", true},
        {"Çelik", "cel", true},            {"Paladina", "dina", true},
        {"Sigrun", "sigrid", false},       {"Hüter", "huter", true},
        {"Straße", "STRASSE", false}, // no spelling rules, only case and accents
    };
    for (const auto& c : cases) {
        const QString stored = QString::fromUtf8(c.stored);
        const QString typed = QString::fromUtf8(c.typed);
        EXPECT_EQ(FoldedForFind(stored).contains(FoldedForFind(typed)), c.found)
            << c.stored << " / " << c.typed;
    }
    EXPECT_EQ(FindCountText(12, 2000), "12 von 2.000");
    EXPECT_EQ(FindCountText(0, 32000), "0 von 32.000");
}

TEST(FindText, FindsByNameLastNameClassOrMainCharacterOnly) {
    // Row fields are name, last name, main character, last login and class.
    const std::vector<MemberListRow> rows = {
        {"Aldric", "Eisenfaust", " ", "kürzlich", "Paladin"},
        {"Brena", " ", "Aldric", "inaktiv", "Klerikerin"},
        {"Cunna", " ", " ", "kürzlich", QString::fromUtf8("Hüterin")},
        {"Dag", "Kürzlich", " ", "2 Wochen", "Barde"},
    };
    const MemberFinder finder(rows);
    using Found = std::vector<std::size_t>;
    // Matches come back as row indexes in row order; an empty query matches every row.
    EXPECT_EQ(finder.find("ald"), (Found{0, 1}));     // a name and a main character
    EXPECT_EQ(finder.find("EISEN"), (Found{0}));      // a last name
    EXPECT_EQ(finder.find("huter"), (Found{2}));      // a class, accent ignored
    EXPECT_EQ(finder.find("inaktiv"), (Found{}));     // the last login is no text to find
    // Only Dag's last name "Kürzlich" matches; the "kürzlich" logins are never searched.
    EXPECT_EQ(finder.find(QString::fromUtf8("kürz")), (Found{3}));
    // Each text is searched on its own, so a query spanning the end of one and the start of the
    // next finds nothing.
    EXPECT_EQ(finder.find("n\nk"), (Found{}));        // never across two texts
    EXPECT_EQ(finder.find(""), (Found{0, 1, 2, 3}));
    // The page lists the rows found, in order.
    const Found found{1, 3};
    // Given the found indexes, the list page holds only those rows.
    const QString page = MemberListHTML(rows, &found);
    EXPECT_TRUE(page.contains("\"Brena\""));
    EXPECT_TRUE(page.contains("\"Dag\""));
    EXPECT_FALSE(page.contains("\"Aldric\""));
}

class MainWindowUseTest : public WindowFixture {
protected:
    // The window keeps a reference to this session; start() replaces it, so each earlier window
    // must be destroyed first, as the scoped blocks in the placement test ensure.
    std::unique_ptr<session::GuildSession> session;

    // Opens the guild's database directly to change a class before the window is started.
    void setClass(const QString& name, const QString& characterClass) {
        GuildState state(home.path());
        state.setGuildName("Die Recken");
        GuildDatabase database(state);
        database.GetConnection()->execute("UPDATE tblMembers SET [Class]=? WHERE [Name]=?",
                                          {characterClass, name});
    }

    std::unique_ptr<frmMain> start() {
        session = std::make_unique<session::GuildSession>(home.path());
        auto window = std::make_unique<frmMain>(*session);
        window->setGuildChooserAvailable(false);
        window->startUp(false);
        return window;
    }

    // Shown and active, so that its shortcuts and focus work as on a desktop.
    void showActive(QWidget* window) {
        window->show();
        QApplication::setActiveWindow(window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }

    QString ini(const char* key) {
        return readIniKey(home.path() + "/kelvorn.ini", "Window", key).value_or("<none>");
    }
};

TEST_F(MainWindowUseTest, CtrlFFindsInTheMemberListAndEscapeEndsIt) {
    storeGuild("Die Recken");
    // "oskar" matches Öskar by folding, Brena through her main character Öskar and Cunna through
    // her last name Oskarsdottir: 3 of the 5 rows.
    storeMembers("Die Recken", {{"Öskar", "", " ", "kürzlich", 1},
                                {"Brena", "", "Öskar", "inaktiv", 5},
                                {"Cunna", "Oskarsdottir", " ", "kürzlich", 2},
                                {"Dag", "", " ", "kürzlich", 3},
                                {"Eira", "", " ", "kürzlich", 3}});
    setClass("Dag", "Barde");
    auto window = start();
    showActive(window.get());
    const QRect listBefore = window->htmMembers()->geometry();
    EXPECT_FALSE(window->txtFind()->isVisible());

    // Ctrl+F on the member list shows the find box and its count and moves focus into the box.
    QTest::keyClick(window->htmMembers()->viewport(), Qt::Key_F, Qt::ControlModifier);
    ASSERT_TRUE(window->txtFind()->isVisible());
    EXPECT_TRUE(window->txtFind()->hasFocus());
    EXPECT_TRUE(window->lblFindCount()->isVisible());
    // The list gives the box its room.
    const QRect listWhileFinding = window->htmMembers()->geometry();
    // The list keeps its bottom edge and moves its top below the box.
    EXPECT_EQ(listWhileFinding.bottom(), listBefore.bottom());
    EXPECT_GE(listWhileFinding.top(), window->txtFind()->geometry().bottom());
    EXPECT_LE(window->txtFind()->geometry().right(), window->lblFindCount()->geometry().left());
    EXPECT_EQ(window->lblFindCount()->text(), "5 von 5");

    QTest::keyClicks(window->txtFind(), "oskar");
    const QString found = window->htmMembers()->documentHTML();
    EXPECT_TRUE(found.contains(QString::fromUtf8("Öskar")));
    EXPECT_TRUE(found.contains("\"Brena\"")); // its main character
    EXPECT_TRUE(found.contains("\"Cunna\"")); // its last name
    EXPECT_FALSE(found.contains("\"Dag\""));
    EXPECT_EQ(window->lblFindCount()->text(), "3 von 5");
    // "oskarx" matches nothing, and the count reads 0 von 5.
    QTest::keyClicks(window->txtFind(), "x");
    EXPECT_EQ(window->lblFindCount()->text(), "0 von 5");

    // A class too; Enter shows the first character found.
    window->txtFind()->clear();
    // Upper-case "BARD" matches Dag's class "Barde", set through setClass before start.
    QTest::keyClicks(window->txtFind(), "BARD");
    EXPECT_EQ(window->lblFindCount()->text(), "1 von 5");
    QTest::keyClick(window->txtFind(), Qt::Key_Return);
    EXPECT_TRUE(window->htmInfo()->documentHTML().contains("Dag"));

    // Escape hides box and count, clears the box, restores the list's geometry and shows all rows
    // again.
    QTest::keyClick(window->txtFind(), Qt::Key_Escape);
    EXPECT_FALSE(window->txtFind()->isVisible());
    EXPECT_FALSE(window->lblFindCount()->isVisible());
    EXPECT_TRUE(window->txtFind()->text().isEmpty());
    EXPECT_EQ(window->htmMembers()->geometry(), listBefore);
    EXPECT_TRUE(window->htmMembers()->documentHTML().contains("\"Dag\""));

    // Opened again, the box starts empty and the list is whole.
    QTest::keyClick(window->htmMembers()->viewport(), Qt::Key_F, Qt::ControlModifier);
    EXPECT_TRUE(window->txtFind()->text().isEmpty());
    EXPECT_EQ(window->lblFindCount()->text(), "5 von 5");
}

// The member list of a large guild scrolls by wheel and keys, and Tab walks
// the status page's links; Enter follows one.
TEST_F(MainWindowUseTest, WheelAndKeysScrollThePages) {
    storeGuild("Die Recken");
    auto window = start();
    // Eighty names Recke00 to Recke79, zero-padded; they are inserted after start, so LoadMembers
    // is called to rebuild the list.
    for (int i = 0; i < 80; ++i)
        session->connection()->execute("INSERT INTO tblMembers ([Name], MainChar) VALUES (?, ' ')",
                                       {QStringLiteral("Recke%1").arg(i, 2, 10, QLatin1Char('0'))});
    window->LoadMembers();
    showActive(window.get());
    html::HTMLLabel* list = window->htmMembers();
    QScrollBar* bar = list->vScroll();
    ASSERT_GT(bar->maximum(), 100);

    const QPointF at(40, 40);
    // One notch of -120 scrolls down by wheelScrollLines() times the scroll bar's single step.
    QWheelEvent down(at, list->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120),
                     Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(list->viewport(), &down);
    EXPECT_EQ(bar->value(), QApplication::wheelScrollLines() * bar->singleStep());
    // Key presses only scroll once the viewport has focus.
    list->viewport()->setFocus();
    QTest::keyClick(list->viewport(), Qt::Key_End);
    EXPECT_EQ(bar->value(), bar->maximum());
    QTest::keyClick(list->viewport(), Qt::Key_Home);
    EXPECT_EQ(bar->value(), 0);
    QTest::keyClick(list->viewport(), Qt::Key_PageDown);
    EXPECT_EQ(bar->value(), bar->pageStep());

    // Tab into the member list: its first link, "(Char hinzufügen)", then a name.
    list->setClickDelay(0);
    // The first Tab reaches "(Char hinzufügen)", the second the first name, Recke00.
    QTest::keyClick(list->viewport(), Qt::Key_Tab);
    QTest::keyClick(list->viewport(), Qt::Key_Tab);
    ASSERT_GE(list->focusedLink(), 0);
    EXPECT_EQ(list->document().elements()[size_t(list->focusedLink())].Href, "Recke00");
    QTest::keyClick(list->viewport(), Qt::Key_Return);
    QTRY_VERIFY(window->htmInfo()->documentHTML().contains("Recke00"));
}

TEST_F(MainWindowUseTest, EscapeClosesTheMainCharacterChooser) {
    storeGuild("Die Recken");
    storeMembers("Die Recken", {{"Aldric", "", " ", "kürzlich", 1}, {"Brena", "", " ", "", 2}});
    auto window = start();
    // Following MAINCHAR-Brena opens the chooser. The QPointer turns null if the chooser is
    // deleted, so the check accepts it either deleted or hidden.
    window->htmInfo_HyperlinkClick("MAINCHAR-Brena");
    QPointer<frmMainChar> chooser = window->mainCharChooser();
    ASSERT_NE(chooser, nullptr);
    QTest::keyClick(chooser->htmMainChar()->viewport(), Qt::Key_Escape);
    EXPECT_TRUE(chooser.isNull() || !chooser->isVisible());
    // No choice was made.
    EXPECT_EQ(column(*session->connection(), "Brena", "MainChar"), " ");
}

TEST(WindowPlacementFit, ShrinksAndMovesOntoTheScreen) {
    // The frame is 6 pixels at left, right and bottom and 30 above. A window at y -20 moves to 30;
    // one at x 1200 moves to 1366-6-700 = 660; one of 1442 by 1070 shrinks to 1366-12 = 1354 by
    // 850-36 = 814 and sits at (6, 30).
    const QRect screen(0, 0, 1366, 850);
    const QMargins frame(6, 30, 6, 6);
    struct Case {
        const char* name;
        QRect wanted, expected;
    };
    const Case cases[] = {
        {"fits as it is", QRect(100, 100, 700, 500), QRect(100, 100, 700, 500)},
        {"title bar above the screen", QRect(100, -20, 700, 500), QRect(100, 30, 700, 500)},
        {"off to the right", QRect(1200, 100, 700, 500), QRect(1366 - 6 - 700, 100, 700, 500)},
        {"larger than the screen", QRect(-50, -50, 1442, 1070), QRect(6, 30, 1354, 814)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FitIntoScreen(c.wanted, screen, frame), c.expected) << c.name;
}

// Size, position and split are stored on closing and come back on the next
// start, fitted to the screen; a first start centres the designed size.
TEST_F(MainWindowUseTest, PlacementAndSplitAreRememberedWithinTheScreen) {
    storeGuild("Die Recken");
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    {
        // Without a stored placement the window gets 721 by 535, centred across within one pixel
        // for rounding.
        auto window = start();
        window->restorePlacement();
        EXPECT_EQ(window->size(), QSize(721, 535));
        EXPECT_LE(qAbs(window->geometry().center().x() - available.center().x()), 1);
        EXPECT_EQ(window->minimumSize(), frmMain::minimumWindowSize());
        window->show();
        // The geometry set here is what closing must store.
        window->setGeometry(QRect(available.topLeft() + QPoint(20, 40), QSize(700, 500)));
        QCoreApplication::processEvents();

        // The split follows a drag of the strip between list and panel.
        SplitHandle* split = window->splitHandle();
        const int infoRight = window->fraInfo()->geometry().right();
        // The strip follows the pointer; the pointer's screen places are fixed.
        const QPoint origin = split->mapToGlobal(QPoint());
        // Presses and releases carry the left button as their button; moves carry none, with the
        // held buttons passed separately.
        const auto mouse = [split, origin](QEvent::Type type, QPoint at, Qt::MouseButtons held) {
            QMouseEvent event(type, split->mapFromGlobal(origin + at), origin + at,
                              type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held,
                              Qt::NoModifier);
            QApplication::sendEvent(split, &event);
        };
        // The pointer goes from x 3 to x 43, 40 pixels, so the list width grows from 208 to 248;
        // the list control is 3 pixels narrower, and the info frame starts 12 pixels after the
        // list frame while keeping its right edge.
        mouse(QEvent::MouseButtonPress, QPoint(3, 50), Qt::LeftButton);
        mouse(QEvent::MouseMove, QPoint(23, 50), Qt::LeftButton);
        mouse(QEvent::MouseMove, QPoint(43, 50), Qt::LeftButton);
        mouse(QEvent::MouseButtonRelease, QPoint(43, 50), Qt::NoButton);
        EXPECT_EQ(window->memberListWidth(), 208 + 40);
        EXPECT_EQ(window->htmMembers()->width(), 208 + 40 - 3);
        EXPECT_EQ(window->fraInfo()->geometry().right(), infoRight);
        EXPECT_EQ(window->fraInfo()->x(), window->fraMembers()->geometry().right() + 1 + 12);
        // Neither side goes below its least width.
        window->setMemberListWidth(10);
        EXPECT_EQ(window->memberListWidth(), 120);
        window->setMemberListWidth(5000);
        EXPECT_EQ(window->fraInfo()->width(), 300);
        // Set back to 248 so that closing stores a known split.
        window->setMemberListWidth(248);
        window->close();
    }
    EXPECT_EQ(ini("Width"), "700");
    EXPECT_EQ(ini("Height"), "500");
    EXPECT_EQ(ini("MemberListWidth"), "248");
    {
        auto window = start();
        window->restorePlacement();
        // The second start restores the exact geometry and split.
        EXPECT_EQ(window->geometry(), QRect(available.topLeft() + QPoint(20, 40), QSize(700, 500)));
        EXPECT_EQ(window->memberListWidth(), 248);
    }
    // Larger than the screen: shrunk to fit, and placed on it.
    GuildState state(home.path());
    // An oversized placement with split 0 is stored directly; the next start shrinks it into the
    // available area with at least 30 pixels above for the title bar and a list width of 208.
    ASSERT_TRUE(StoreWindowPlacement(state, {QRect(-300, -200, 4000, 3000), 0}));
    {
        auto window = start();
        window->restorePlacement();
        EXPECT_TRUE(available.contains(window->geometry())) << window->geometry().x();
        EXPECT_GE(window->y(), available.top() + 30); // room for the title bar
        EXPECT_EQ(window->memberListWidth(), 208);
    }
}

} // namespace
