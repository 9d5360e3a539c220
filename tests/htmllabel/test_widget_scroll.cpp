// SPDX-License-Identifier: GPL-3.0-or-later
// Arrangement, refresh, scroll bars and keys of the label.
#include "test_widget_fixture.h"

#include <QApplication>
#include <QImage>
#include <QWheelEvent>

namespace kelvorn::html::test {
namespace {

using ScrollTest = LabelFixture;

TEST_F(ScrollTest, shortPageShowsNoBarsAndTheStripTakesThePageColour) {
    show(QStringLiteral("<body bgcolor=\"#336699\">kurz</body>"));
    EXPECT_TRUE(label->vScroll()->isHidden());
    EXPECT_TRUE(label->hScroll()->isHidden());
    // The viewport stays at 300 x 200 even with both bars hidden, and a page shorter than that
    // reports the viewport height as its content height.
    EXPECT_EQ(label->viewport()->geometry(), QRect(0, 0, 300, 200));
    EXPECT_EQ(label->document().contentHeight(), 200);

    // The strip where the vertical bar would stand shows the page colour.
    const QImage shot = label->grab().toImage();
    // x 308 lies in the strip right of the 300 px viewport; (150, 190) checks the bottom of the
    // viewport itself.
    EXPECT_EQ(QColor(shot.pixel(308, 100)), QColor(0x33, 0x66, 0x99));
    EXPECT_EQ(QColor(shot.pixel(150, 190)), QColor(0x33, 0x66, 0x99));
}

TEST_F(ScrollTest, tallPageShowsOnlyTheVerticalBarDownToTheBottom) {
    show(lines(40));
    const int contentHeight = label->document().contentHeight();
    ASSERT_GT(contentHeight, 200);
    QScrollBar* bar = label->vScroll();
    EXPECT_FALSE(bar->isHidden());
    EXPECT_TRUE(bar->isEnabled());
    EXPECT_TRUE(label->hScroll()->isHidden());
    // The bar fills the strip at x 300, 17 px wide and the full 200 px high, since no horizontal
    // bar takes the bottom.
    EXPECT_EQ(bar->geometry(), QRect(300, 0, 17, 200));
    // Maximum is content height minus viewport height, so the last position shows the page's last
    // 200 px; a page step is one viewport and an arrow step is 10 px.
    EXPECT_EQ(bar->maximum(), contentHeight - 200);
    EXPECT_EQ(bar->pageStep(), 200);
    EXPECT_EQ(bar->singleStep(), 10);
    // The drawing surface is as tall as the whole page, not just the viewport.
    EXPECT_EQ(label->surface().innerHeight(), contentHeight);
}

TEST_F(ScrollTest, widePageShowsTheHorizontalBarAlongTheBottom) {
    show(QStringLiteral("<img src=\"nichts\" width=\"700\" height=\"20\">"));
    QScrollBar* bar = label->hScroll();
    ASSERT_FALSE(bar->isHidden());
    const int contentWidth = label->document().contentWidth();
    EXPECT_GT(contentWidth, 700);
    EXPECT_EQ(bar->maximum(), contentWidth - 300);
    EXPECT_EQ(bar->pageStep(), 300);
    // The viewport gave the bar its strip; the vertical bar stays hidden, so
    // the horizontal one spans the full width.
    EXPECT_EQ(label->viewport()->geometry(), QRect(0, 0, 300, 183));
    EXPECT_TRUE(label->vScroll()->isHidden());
    EXPECT_EQ(bar->geometry(), QRect(0, 183, 317, 17));
    // The page is laid out again in the reduced height, so this short page reports 183, not 200.
    EXPECT_EQ(label->document().contentHeight(), 183);
}

TEST_F(ScrollTest, verticalMaximumIsTakenAgainWhenTheHorizontalBarGoes) {
    show(QStringLiteral("<img src=\"nichts\" width=\"700\" height=\"20\">"));
    ASSERT_FALSE(label->hScroll()->isHidden());
    // The next page is laid out in the 183 px viewport left beside the bar,
    // then the viewport reaches down to the bottom again.
    show(lines(40));
    // Forty lines fit the width, so the bar goes. A maximum taken from the old 183 px height would
    // be 17 too large.
    EXPECT_TRUE(label->hScroll()->isHidden());
    EXPECT_EQ(label->viewport()->geometry(), QRect(0, 0, 300, 200));
    EXPECT_EQ(label->vScroll()->geometry(), QRect(300, 0, 17, 200));
    EXPECT_EQ(label->vScroll()->maximum(), label->document().contentHeight() - 200);
}

TEST_F(ScrollTest, keysMoveTheVerticalBar) {
    show(lines(80));
    QScrollBar* bar = label->vScroll();
    const int maximum = bar->maximum();
    // More than 600, so every start value below, such as 350 or 400, lies well inside the range.
    ASSERT_GT(maximum, 600);

    struct Case {
        const char* name;
        int start;
        int key;
        Qt::KeyboardModifiers modifiers;
        int expected;
    };
    // Each case sets its own start value, so no case depends on another. Page up from 350 gives
    // 150; from 150 it would be -50 and clamps to 0; Down near the end clamps to the maximum.
    const Case cases[] = {
        {"page down", 0, Qt::Key_PageDown, Qt::NoModifier, 200},
        {"page down near the end", maximum - 50, Qt::Key_PageDown, Qt::NoModifier, maximum},
        {"page up", 350, Qt::Key_PageUp, Qt::NoModifier, 150},
        {"page up near the top", 150, Qt::Key_PageUp, Qt::NoModifier, 0},
        {"down", 0, Qt::Key_Down, Qt::NoModifier, 10},
        {"down at maximum - 5", maximum - 5, Qt::Key_Down, Qt::NoModifier, maximum},
        {"up", 25, Qt::Key_Up, Qt::NoModifier, 15},
        {"up at 5", 5, Qt::Key_Up, Qt::NoModifier, 0},
        {"ctrl end", 40, Qt::Key_End, Qt::ControlModifier, maximum},
        {"ctrl home", 400, Qt::Key_Home, Qt::ControlModifier, 0},
        {"home alone", 40, Qt::Key_Home, Qt::NoModifier, 0},
        {"end alone", 40, Qt::Key_End, Qt::NoModifier, maximum},
        {"left moves only sideways", 40, Qt::Key_Left, Qt::NoModifier, 40},
        {"right moves only sideways", 40, Qt::Key_Right, Qt::NoModifier, 40},
    };
    for (const Case& c : cases) {
        bar->setValue(c.start);
        key(c.key, c.modifiers);
        // The streamed name identifies the failing case.
        EXPECT_EQ(bar->value(), c.expected) << c.name;
    }
    // This page has no horizontal bar, so Left and Right leave both positions unchanged.
    EXPECT_EQ(label->hScroll()->value(), 0);
}

TEST_F(ScrollTest, arrowsSidewaysMoveTheHorizontalBar) {
    show(QStringLiteral("<img src=\"nichts\" width=\"700\" height=\"20\">"));
    QScrollBar* bar = label->hScroll();
    ASSERT_GT(bar->maximum(), 20);
    key(Qt::Key_Right);
    key(Qt::Key_Right);
    // Two steps of 10 px each, the same arrow step as the vertical bar.
    EXPECT_EQ(bar->value(), 20);
    key(Qt::Key_Left);
    EXPECT_EQ(bar->value(), 10);
}

// A wheel event as the window system delivers it to the viewport.
void wheel(QWidget* viewport, QPoint angle, QPoint pixels = QPoint(),
           Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    const QPointF at(50, 50);
    // Arguments in Qt order: position, global position, pixel delta, angle delta, buttons,
    // modifiers, phase and not inverted. The global point is mapped from the local one so the two
    // agree.
    QWheelEvent event(at, viewport->mapToGlobal(at), pixels, angle, Qt::NoButton, modifiers,
                      Qt::NoScrollPhase, false);
    // sendEvent delivers synchronously, so the bar value can be read straight after the call.
    QCoreApplication::sendEvent(viewport, &event);
}

TEST_F(ScrollTest, wheelScrollsByTheDesktopsLinesPerNotch) {
    show(lines(80));
    QScrollBar* bar = label->vScroll();
    // One notch of 120 angle units moves the desktop's scroll lines times the arrow step; with 3
    // lines and a 10 px step that is 30 px.
    const int perNotch = QApplication::wheelScrollLines() * bar->singleStep();
    ASSERT_GT(perNotch, 0);
    struct Case {
        const char* name;
        int start;
        QPoint angle, pixels;
        int expected;
    };
    const int maximum = bar->maximum();
    // A negative angle y scrolls down. Two notches up from 3 * perNotch leave perNotch, and at
    // either end the value clamps. A pixel delta wins over the angle: 100 + 7 = 107.
    const Case cases[] = {
        {"one notch down", 0, QPoint(0, -120), QPoint(), perNotch},
        {"two notches up", 3 * perNotch, QPoint(0, 240), QPoint(), perNotch},
        {"up at the top", 0, QPoint(0, 120), QPoint(), 0},
        {"down at the end", maximum, QPoint(0, -120), QPoint(), maximum},
        {"touch pad pixels", 100, QPoint(0, -120), QPoint(0, -7), 107},
    };
    for (const Case& c : cases) {
        bar->setValue(c.start);
        wheel(label->viewport(), c.angle, c.pixels);
        EXPECT_EQ(bar->value(), c.expected) << c.name;
    }
    EXPECT_EQ(label->hScroll()->value(), 0);

    // refresh() without arguments also sets the bar back to 0, and with scrolling off the wheel
    // must leave it there.
    label->setEnableScroll(false);
    label->refresh();
    wheel(label->viewport(), QPoint(0, -120));
    EXPECT_EQ(bar->value(), 0);
}

TEST_F(ScrollTest, wheelOnAWidePageScrollsSideways) {
    show(QStringLiteral("<img src=\"nichts\" width=\"700\" height=\"20\">"));
    const int perNotch = QApplication::wheelScrollLines() * label->hScroll()->singleStep();
    // With only the horizontal bar shown, a vertical notch down moves it right, and a positive
    // horizontal angle moves it back left by the same amount.
    wheel(label->viewport(), QPoint(0, -120));
    EXPECT_EQ(label->hScroll()->value(), perNotch);
    wheel(label->viewport(), QPoint(120, 0));
    EXPECT_EQ(label->hScroll()->value(), 0);
}

TEST_F(ScrollTest, keysDoNothingWithoutScrolling) {
    show(lines(80));
    label->setEnableScroll(false);
    label->refresh();
    EXPECT_TRUE(label->vScroll()->isHidden());
    key(Qt::Key_PageDown);
    key(Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(label->vScroll()->value(), 0);
    // A 3-D control keeps two pixels of its size for the frame.
    EXPECT_EQ(label->viewport()->geometry(), QRect(0, 0, 315, 198));
}

TEST_F(ScrollTest, refreshWithoutScrollingStillGoesBackToTheTop) {
    struct Case {
        const char* name;
        bool paintOnly;
        bool dontScroll;
        int expectedV;
        int expectedH;
    };
    // paintOnly has no effect on the position; only dontScroll keeps 300 and 60, even though both
    // bars end up hidden.
    const Case cases[] = {
        {"no arguments", false, false, 0, 0},
        {"paint only", true, false, 0, 0},
        {"keep the position", false, true, 300, 60},
        {"both", true, true, 300, 60},
    };
    for (const Case& c : cases) {
        // Scrolling is turned back on and the page shown again for each case, so both bars are
        // visible and can take the values before scrolling is switched off.
        label->setEnableScroll(true);
        show(QStringLiteral("<img src=\"nichts\" width=\"700\" height=\"20\"><br>") + lines(80));
        label->vScroll()->setValue(300);
        label->hScroll()->setValue(60);
        label->setEnableScroll(false);
        label->refresh(c.paintOnly, c.dontScroll);
        EXPECT_TRUE(label->vScroll()->isHidden()) << c.name;
        EXPECT_TRUE(label->hScroll()->isHidden()) << c.name;
        EXPECT_EQ(label->vScroll()->value(), c.expectedV) << c.name;
        EXPECT_EQ(label->hScroll()->value(), c.expectedH) << c.name;
    }
}

TEST_F(ScrollTest, aControlAtMost24PixelsHighKeepsItsArrangement) {
    show(QStringLiteral("kurz"));
    // At 24 px high the refresh leaves the earlier 300 x 200 arrangement alone; at one pixel more
    // the viewport follows the new height.
    label->setGeometry(0, 0, 317, 24);
    label->refresh(true, true);
    EXPECT_EQ(label->viewport()->geometry(), QRect(0, 0, 300, 200));
    label->setGeometry(0, 0, 317, 25);
    label->refresh(true, true);
    EXPECT_EQ(label->viewport()->geometry(), QRect(0, 0, 300, 25));
}

TEST_F(ScrollTest, singleLineBorderTakesAPixelOnEverySide) {
    label->setAppearance(0);
    label->setBorderStyle(1);
    show(QStringLiteral("kurz"));
    // Appearance 0 with a single-line border leaves a 1 px frame all round: 300 - 2 by 200 - 2,
    // offset by one.
    EXPECT_EQ(label->viewport()->geometry(), QRect(1, 1, 298, 198));
    // The bar sits inside the frame too: its right edge is 315, one short of the control's last
    // column, 316.
    EXPECT_EQ(label->vScroll()->geometry().right(), 315);
}

TEST_F(ScrollTest, disabledControlKeepsItsBarsOnRefresh) {
    show(lines(80));
    label->setEnabled(false);
    // A disabled control still shows its bar after refresh, and enabling it again makes the bar
    // usable.
    label->refresh(true, true);
    EXPECT_FALSE(label->vScroll()->isHidden());
    label->setEnabled(true);
    EXPECT_TRUE(label->vScroll()->isEnabled());
}

TEST_F(ScrollTest, refreshKeepsOrResetsTheScrollPosition) {
    show(lines(80));
    QScrollBar* bar = label->vScroll();
    bar->setValue(123);
    label->setGeometry(0, 0, 317, 250);
    // This refresh keeps the position, so 123 stays, and the maximum is recomputed for the new 250
    // px height.
    label->refresh(true, true);
    EXPECT_EQ(bar->value(), 123);
    EXPECT_EQ(bar->maximum(), label->document().contentHeight() - 250);

    // Assigning a page while the window is visible keeps the position too.
    label->setDocumentHTML(lines(81));
    EXPECT_EQ(bar->value(), 123);

    // Only a refresh that does not keep the position sends the bar back to the top.
    label->refresh();
    EXPECT_EQ(bar->value(), 0);
}

TEST_F(ScrollTest, scrollRangesGoBeyondSixteenBits) {
    show(lines(3000));
    // Above 40000 is more than a signed 16-bit range holds, and Ctrl+End must still reach the full
    // maximum.
    EXPECT_GT(label->vScroll()->maximum(), 40000);
    EXPECT_EQ(label->vScroll()->maximum(), label->document().contentHeight() - 200);
    key(Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(label->vScroll()->value(), label->vScroll()->maximum());
}

TEST_F(ScrollTest, theViewportShowsTheScrolledPartOfThePage) {
    show(lines(80));
    const QImage top = label->viewport()->grab().toImage();
    label->vScroll()->setValue(label->vScroll()->maximum());
    const QImage bottom = label->viewport()->grab().toImage();
    EXPECT_EQ(top.size(), QSize(300, 200));
    // The images differ, so the viewport paints the part the bar points at and not always the top.
    EXPECT_NE(top, bottom);
}

} // namespace
} // namespace kelvorn::html::test
