// SPDX-License-Identifier: GPL-3.0-or-later
// Hover, clicks, the click timer, "#" jumps and host calls of the label.
#include "test_widget_fixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

namespace kelvorn::html::test {
namespace {

const char* const TwoLinks =
    "<a href=\"EINS\">Eins</a> und <a href=\"ZWEI\" title=\"Zweiter Befehl\">Zwei</a>";

class LinkTest : public LabelFixture {
protected:
    void SetUp() override {
        LabelFixture::SetUp();
        clicks = std::make_unique<QSignalSpy>(label, &HTMLLabel::hyperlinkClick);
    }

    // Lets the click timer run out: from then on no click made so far can
    // arrive, so a missing click is seen without a fixed wait.
    void settleClicks() {
        ASSERT_TRUE(QTest::qWaitFor([this] { return !label->clickPending(); }, 5000));
        QCoreApplication::processEvents();
    }

    const HTMLElement& link(int n) const {
        return element(label->document().links().at(size_t(n)));
    }

    std::unique_ptr<QSignalSpy> clicks;
};

TEST_F(LinkTest, clickRaisesHyperlinkClickAfterTheTimer) {
    show(QString::fromUtf8(TwoLinks));
    ASSERT_EQ(label->document().links().size(), 2u);
    release(centre(link(0)));
    // Never inside the mouse event.
    EXPECT_EQ(clicks->count(), 0);
    EXPECT_EQ(label->pendingHref(), QStringLiteral("EINS"));
    ASSERT_TRUE(clicks->wait(1000));
    ASSERT_EQ(clicks->count(), 1);
    EXPECT_EQ(clicks->at(0).at(0).toString(), QStringLiteral("EINS"));
    EXPECT_TRUE(label->pendingHref().isEmpty());
}

// Tab and Shift+Tab walk the links with a visible frame, scrolling each into
// view; Enter follows the framed one; past the last link Tab leaves the page.
TEST_F(LinkTest, tabMovesAVisibleFocusFromLinkToLinkAndEnterFollowsIt) {
    show(QStringLiteral("<a href=\"EINS\">Eins</a><br>") + lines(40) +
         QStringLiteral("<a name=\"anker\">kein Ziel</a> <a href=\"ZWEI\">Zwei</a>"));
    QApplication::setActiveWindow(host.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(host.get()));
    label->viewport()->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(QTest::qWaitFor([this] { return label->viewport()->hasFocus(); }, 5000));
    const QImage unfocused = label->viewport()->grab().toImage();
    EXPECT_EQ(label->focusedLink(), -1);

    QTest::keyClick(label->viewport(), Qt::Key_Tab);
    EXPECT_EQ(label->focusedLink(), label->document().links().at(0));
    EXPECT_NE(label->viewport()->grab().toImage(), unfocused); // the frame shows
    // The anchor without a target is skipped; the last link is scrolled into view.
    QTest::keyClick(label->viewport(), Qt::Key_Tab);
    const HTMLElement& second = link(2);
    EXPECT_EQ(label->focusedLink(), label->document().links().at(2));
    EXPECT_GE(second.Top, label->vScroll()->value());
    EXPECT_EQ(label->vScroll()->value(), label->vScroll()->maximum());
    QTest::keyClick(label->viewport(), Qt::Key_Return);
    ASSERT_TRUE(clicks->wait(1000));
    EXPECT_EQ(clicks->at(0).at(0).toString(), QStringLiteral("ZWEI"));

    QTest::keyClick(label->viewport(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(label->focusedLink(), label->document().links().at(0));
    EXPECT_EQ(label->vScroll()->value(), link(0).Top);
    QTest::keyClick(label->viewport(), Qt::Key_Enter);
    ASSERT_TRUE(clicks->wait(1000));
    EXPECT_EQ(clicks->at(1).at(0).toString(), QStringLiteral("EINS"));

    // Shift+Tab before the first link leaves the focus frame off.
    QTest::keyClick(label->viewport(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(label->focusedLink(), -1);
    settleClicks();
    EXPECT_EQ(clicks->count(), 2);
}

TEST_F(LinkTest, aRebuiltPageKeepsTheFocusAtItsPlaceInTheLinkOrder) {
    show(QString::fromUtf8(TwoLinks));
    QApplication::setActiveWindow(host.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(host.get()));
    // Tabbed into from another control, the page starts at its first link.
    auto* before = new QLineEdit(host.get());
    before->show();
    before->setFocus();
    QTest::keyClick(before, Qt::Key_Tab);
    ASSERT_TRUE(label->viewport()->hasFocus());
    EXPECT_EQ(label->focusedLink(), label->document().links().at(0));
    QTest::keyClick(label->viewport(), Qt::Key_Tab);
    ASSERT_EQ(label->focusedLink(), label->document().links().at(1));
    show(QStringLiteral("<a href=\"A\">A</a> <a href=\"B\">B</a> <a href=\"C\">C</a>"));
    EXPECT_EQ(label->focusedLink(), label->document().links().at(1));
    show(QStringLiteral("<a href=\"A\">A</a>"));
    EXPECT_EQ(label->focusedLink(), -1);
}

TEST_F(LinkTest, secondClickBeforeTheTickReplacesTheFirst) {
    show(QString::fromUtf8(TwoLinks));
    release(centre(link(0)));
    release(centre(link(1)));
    ASSERT_TRUE(clicks->wait(5000));
    settleClicks();
    ASSERT_EQ(clicks->count(), 1);
    EXPECT_EQ(clicks->at(0).at(0).toString(), QStringLiteral("ZWEI"));
}

TEST_F(LinkTest, rightButtonClicksLikeTheLeft) {
    show(QString::fromUtf8(TwoLinks));
    release(centre(link(1)), Qt::RightButton);
    ASSERT_TRUE(clicks->wait(1000));
    EXPECT_EQ(clicks->at(0).at(0).toString(), QStringLiteral("ZWEI"));
}

TEST_F(LinkTest, clicksOutsideLinksOrWithoutAnchorsDoNothing) {
    show(QString::fromUtf8(TwoLinks));
    release(QPointF(290, 190));
    EXPECT_TRUE(label->pendingHref().isEmpty());

    // Edges count for a click.
    const HTMLElement& first = link(0);
    release(QPointF(first.Left, first.Top));
    EXPECT_EQ(label->pendingHref(), QStringLiteral("EINS"));
    settleClicks();
    clicks->clear();

    // Anchors take effect at the next assignment.
    label->setEnableAnchors(false);
    show(QString::fromUtf8(TwoLinks));
    EXPECT_TRUE(label->document().links().empty());
    release(QPointF(10, 10));
    settleClicks();
    EXPECT_EQ(clicks->count(), 0);
}

TEST_F(LinkTest, theFirstLinkHoldingThePointDecidesAClick) {
    // The named anchor stands first in the link list and, opened at block
    // level, has a rectangle of no width at the left edge of the link after it.
    show(QStringLiteral("<a name=\"marke\"><a href=\"ZIEL\">Ziel anzeigen</a></a>"));
    ASSERT_EQ(label->document().links().size(), 2u);
    const HTMLElement& named = link(0);
    const HTMLElement& target = link(1);
    ASSERT_TRUE(named.Href.isEmpty());
    ASSERT_EQ(named.Left, named.Right);
    ASSERT_EQ(named.Left, target.Left);
    ASSERT_LT(target.Left, target.Right);

    // On the shared edge the named anchor is hit first: nothing happens, and
    // the link after it is not tried.
    const QPointF edge(target.Left, (target.Top + target.Bottom) / 2.0);
    release(edge);
    EXPECT_TRUE(label->pendingHref().isEmpty());
    // Inside, only the link holds the point.
    release(centre(target));
    EXPECT_EQ(label->pendingHref(), QStringLiteral("ZIEL"));
    ASSERT_TRUE(clicks->wait(1000));

    // Hover passes over links without a target; edges are left out.
    move(centre(target));
    EXPECT_EQ(label->viewport()->cursor().shape(), Qt::PointingHandCursor);
    move(edge);
    EXPECT_EQ(label->viewport()->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(LinkTest, linksThatCannotBeHit) {
    struct Case {
        const char* name;
        QString html;
        QRect rect;                  // Left, Top, Right, Bottom
        std::vector<QPointF> points; // on the link's drawn words
    };
    const Case cases[] = {
        // Wrapped: the rectangle runs from the skipped space before "aa"
        // (x 268, first line) to the end of "bbbbbb" (x 52, second line).
        {"wrapped",
         QString(33, u'x') + QStringLiteral(" <a href=\"ZIEL\">aa bbbbbb</a>"),
         QRect(QPoint(268, 4), QPoint(52, 42)),
         {{284, 12}, {28, 30}, {268, 12}}},
        // A named anchor in running text looks like a link but has no target.
        {"named",
         QStringLiteral("a <a name=\"n\">b</a> c"),
         QRect(QPoint(12, 4), QPoint(28, 24)),
         {{20, 14}}},
        // Never placed: its rectangle stays -1, where a release dragged off
        // the viewport's top left corner ends.
        {"never placed",
         QStringLiteral("<head><title><a href=\"KOPF\">t</a></title></head><body>b</body>"),
         QRect(QPoint(-1, -1), QPoint(-1, -1)),
         {{-1, -1}}},
    };
    for (const Case& c : cases) {
        show(c.html);
        ASSERT_EQ(label->document().links().size(), 1u) << c.name;
        const HTMLElement& e = link(0);
        EXPECT_EQ(QRect(QPoint(e.Left, e.Top), QPoint(e.Right, e.Bottom)), c.rect) << c.name;
        for (const QPointF& at : c.points) {
            release(at);
            EXPECT_TRUE(label->pendingHref().isEmpty()) << c.name << " " << at.x();
            move(at);
            EXPECT_EQ(label->viewport()->cursor().shape(), Qt::ArrowCursor)
                << c.name << " " << at.x();
        }
    }
    settleClicks();
    EXPECT_EQ(clicks->count(), 0);
}

TEST_F(LinkTest, hashLinksJumpInsideThePage) {
    show(QStringLiteral("<a href=\"#ziel\">Zum Ziel</a><br>") + lines(30) +
         QStringLiteral("<a name=\"ziel\">Ziel</a><br>") + lines(60));
    int target = -1;
    for (const HTMLElement& e : label->document().elements()) {
        if (e.ID == QLatin1String("ziel"))
            target = e.Top;
    }
    ASSERT_GT(target, 0);
    ASSERT_LT(target, label->vScroll()->maximum());
    release(centre(link(0)));
    EXPECT_EQ(label->vScroll()->value(), target);
    EXPECT_TRUE(label->pendingHref().isEmpty());
    settleClicks();
    EXPECT_EQ(clicks->count(), 0);
}

TEST_F(LinkTest, hashJumpTakesTheLastElementOfThatName) {
    show(QStringLiteral("<a href=\"#ziel\">Zum Ziel</a><br>") + lines(10) +
         QStringLiteral("<a name=\"ziel\">Erstes</a><br>") + lines(10) +
         QStringLiteral("<a name=\"ziel\">Zweites</a><a name=\"Ziel\">x</a><br>") + lines(60));
    int last = -1;
    for (const HTMLElement& e : label->document().elements()) {
        if (e.ID == QLatin1String("ziel"))
            last = e.Top;
    }
    ASSERT_GT(last, 200);
    release(centre(link(0)));
    EXPECT_EQ(label->vScroll()->value(), last);
}

TEST_F(LinkTest, hashJumpPassesOverElementsNeverPlaced) {
    // Neither an anchor in the title nor one in a cell beyond the seventeenth
    // column is laid out: both keep Top -1, which is no scroll position.
    const QString inTitle =
        QStringLiteral("<head><title><a name=\"ziel\">t</a></title></head><body>");
    QString beyondColumns = QStringLiteral("<table><tr>");
    for (int column = 1; column <= 18; ++column)
        beyondColumns += QStringLiteral("<td>%1").arg(column);
    beyondColumns += QStringLiteral("<a name=\"ziel\">z</a></table>");
    const QString jump = QStringLiteral("<a href=\"#ziel\">Zum Ziel</a><br>");
    const QString placed = lines(20) + QStringLiteral("<a name=\"ziel\">Ziel</a><br>");
    struct Case {
        const char* name;
        QString html;
        bool placedTarget; // else the value stays where it was
    };
    const Case cases[] = {
        {"unplaced after a placed one", jump + placed + lines(40) + beyondColumns, true},
        {"unplaced before a placed one", inTitle + jump + placed + lines(40) + "</body>", true},
        {"only unplaced", inTitle + jump + lines(60) + "</body>", false},
    };
    for (const Case& c : cases) {
        show(c.html);
        int expected = 7;
        for (const HTMLElement& e : label->document().elements()) {
            if (e.ID == QLatin1String("ziel") && e.Top >= 0)
                expected = e.Top;
        }
        ASSERT_EQ(c.placedTarget, expected != 7) << c.name;
        ASSERT_LT(expected, label->vScroll()->maximum()) << c.name;
        label->vScroll()->setValue(7);
        for (int index : label->document().links()) {
            if (element(index).Href == QLatin1String("#ziel"))
                release(centre(element(index)));
        }
        EXPECT_EQ(label->vScroll()->value(), expected) << c.name;
    }
}

TEST_F(LinkTest, hashJumpStopsAtTheMaximum) {
    show(QStringLiteral("<a href=\"#top\">Ende</a><br>") + lines(30) +
         QStringLiteral("<a name=\"top\">Ziel</a>"));
    release(centre(link(0)));
    EXPECT_EQ(label->vScroll()->value(), label->vScroll()->maximum());
}

TEST_F(LinkTest, hashLinksGoToTheHostWithoutScrolling) {
    label->setEnableScroll(false);
    show(QStringLiteral("<a href=\"#top\">Oben</a><a name=\"top\">x</a>"));
    release(centre(link(0)));
    ASSERT_TRUE(clicks->wait(1000));
    EXPECT_EQ(clicks->at(0).at(0).toString(), QStringLiteral("#top"));
}

TEST_F(LinkTest, hoverShowsTheHandAndNoTooltipWhenTooltipsAreOff) {
    show(QString::fromUtf8(TwoLinks));
    move(centre(link(1)));
    EXPECT_EQ(label->viewport()->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_TRUE(label->viewport()->toolTip().isEmpty());
    move(QPointF(290, 190));
    EXPECT_EQ(label->viewport()->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(LinkTest, tooltipIsTheTitleElseTheHref) {
    label->setEnableTooltips(true);
    show(QString::fromUtf8(TwoLinks));
    move(centre(link(1)));
    EXPECT_EQ(label->viewport()->toolTip(), QStringLiteral("Zweiter Befehl"));
    move(centre(link(0)));
    EXPECT_EQ(label->viewport()->toolTip(), QStringLiteral("EINS"));
    move(QPointF(290, 190));
    EXPECT_TRUE(label->viewport()->toolTip().isEmpty());
    EXPECT_EQ(label->viewport()->cursor().shape(), Qt::ArrowCursor);

    // Hover leaves out the edges.
    const HTMLElement& first = link(0);
    move(QPointF(first.Left, first.Top + 2));
    EXPECT_EQ(label->viewport()->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(LinkTest, mouseMoveReportsTwipsRelativeToTheViewport) {
    QSignalSpy moves(label, &HTMLLabel::mouseMove);
    show(lines(80));
    label->vScroll()->setValue(100);
    move(QPointF(10, 20), Qt::RightButton, Qt::ShiftModifier | Qt::ControlModifier);
    ASSERT_EQ(moves.count(), 1);
    const QList<QVariant> args = moves.at(0);
    EXPECT_EQ(args.at(0).toInt(), 2);
    EXPECT_EQ(args.at(1).toInt(), 3);
    EXPECT_FLOAT_EQ(args.at(2).toFloat(), 150.0f);
    EXPECT_FLOAT_EQ(args.at(3).toFloat(), 300.0f);
}

TEST_F(LinkTest, disabledLabelTakesNoClicks) {
    show(QString::fromUtf8(TwoLinks));
    label->setEnabled(false);
    QTest::mouseClick(label->viewport(), Qt::LeftButton, {}, centre(link(0)).toPoint());
    settleClicks();
    EXPECT_EQ(clicks->count(), 0);
}

TEST_F(LinkTest, loadImageIsAnsweredByTheHostInBothPasses) {
    QStringList asked;
    QObject::connect(label, &HTMLLabel::loadImage, [&asked](const QString& source, QImage* image) {
        asked << source;
        if (source == QLatin1String("green")) {
            *image = QImage(10, 10, QImage::Format_RGB32);
            image->fill(Qt::green);
        }
    });
    show(QStringLiteral("<img src=\"green\"> <img src=\"fehlt\">"));
    // Once at the assignment's refresh, once at the host's: two passes each.
    EXPECT_EQ(asked.count(QStringLiteral("green")), 4);
    EXPECT_EQ(asked.count(QStringLiteral("fehlt")), 4);
    int green = -1;
    int missing = -1;
    for (const HTMLElement& e : label->document().elements()) {
        if (e.box().Src == QLatin1String("green"))
            green = e.Index;
        if (e.box().Src == QLatin1String("fehlt"))
            missing = e.Index;
    }
    ASSERT_GE(green, 0);
    ASSERT_GE(missing, 0);
    EXPECT_EQ(element(green).box().ImageWidth, 10);
    // No picture: a framed 24 x 24 box stands in its place.
    EXPECT_EQ(element(missing).box().ImageWidth, 24);
    const QImage shot = label->viewport()->grab().toImage();
    const HTMLElement& lamp = element(green);
    EXPECT_EQ(QColor(shot.pixel(lamp.Left + 5, lamp.Top + 5)), QColor(Qt::green));
}

} // namespace
} // namespace kelvorn::html::test
