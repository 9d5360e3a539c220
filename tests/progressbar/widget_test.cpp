// SPDX-License-Identifier: GPL-3.0-or-later
#include "progressbar/progressbar.h"

#include <QDeadlineTimer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <vector>

using kelvorn::progress::mvrProgressBar;

namespace {

using Change = std::pair<qint32, qint32>;

// Collects the two int arguments of each change signal in emitting order. The tests read them as
// the value before and after the redraw.
std::vector<Change> changes(const QSignalSpy& spy) {
    std::vector<Change> seen;
    for (const QList<QVariant>& args : spy)
        seen.emplace_back(args.at(0).toInt(), args.at(1).toInt());
    return seen;
}

// The alpha byte is masked off, so only the colour channels are compared.
QRgb pixelAt(const QImage& image, int x, int y) {
    return image.pixel(x, y) & 0xFFFFFF;
}

// The wait overlay's bar: 161 x 9 pixels, 0 ... 30, blue (128, 128, 255).
class OverlayBar : public ::testing::Test {
protected:
    // The bar is shown so that resizing and painting behave as they do on screen. The QApplication
    // comes from the global test environment.
    void SetUp() override {
        bar.setMin(0);
        bar.setMax(30);
        bar.setColor(QColor(128, 128, 255));
        bar.setBackColor(QColor(200, 180, 160));
        bar.resize(161, 9);
        bar.show();
    }

    mvrProgressBar bar;
};

} // namespace

TEST(ProgressBar, Defaults) {
    mvrProgressBar bar;
    EXPECT_EQ(bar.value(), 0);
    EXPECT_EQ(bar.min(), 0);
    EXPECT_EQ(bar.max(), 100);
    EXPECT_TRUE(bar.isEnabled());
    EXPECT_FALSE(bar.slider());
    EXPECT_FALSE(bar.flat());
    EXPECT_FALSE(bar.soft());
    EXPECT_FALSE(bar.alignMiddle());
    EXPECT_EQ(bar.color(), QColor(0, 0, 150));
    EXPECT_EQ(bar.sliderWidthPercent(), 0);
    EXPECT_FALSE(bar.softTimerRunning());
    // The soft timer is looked up by its object name and ticks every 30 ms.
    EXPECT_EQ(bar.findChild<QTimer*>(QStringLiteral("tmrSoft"))->interval(), 30);
}

TEST(ProgressBar, BackgroundComesFromTheHost) {
    QWidget host;
    QPalette palette = host.palette();
    palette.setColor(QPalette::Window, QColor(12, 34, 56));
    host.setPalette(palette);
    mvrProgressBar bar(&host);
    // At construction the bar takes its background from the parent's Window palette colour.
    EXPECT_EQ(bar.backColor(), QColor(12, 34, 56));
}

// setValue with soft on takes the first quarter at once, 7.5 rounding to 8. Each softTick then
// takes one step, and the eighth tick, landing at 30, emits nothing.
TEST_F(OverlayBar, SoftAnimationSteps) {
    bar.setSoft(true);
    EXPECT_TRUE(bar.softTimerRunning());
    QSignalSpy spy(&bar, &mvrProgressBar::change);

    bar.setValue(30);
    EXPECT_EQ(bar.value(), 8); // the first quarter at once
    for (int tick = 0; tick < 8; ++tick)
        bar.softTick();
    EXPECT_EQ(bar.value(), 30);
    // One Change per step; ticks at the target raise none.
    EXPECT_EQ(
        changes(spy),
        (std::vector<Change>{{0, 8}, {8, 14}, {14, 18}, {18, 21}, {21, 23}, {23, 25}, {25, 30}}));
}

// Each switch of soft redraws the bar and emits change as (6, 6), but soft is not a stored
// property, so propertyChanged stays silent.
TEST_F(OverlayBar, SwitchingSoftRedrawsWithoutMarkingAProperty) {
    bar.setValue(6);
    QSignalSpy changed(&bar, &mvrProgressBar::change);
    QSignalSpy marked(&bar, &mvrProgressBar::propertyChanged);
    bar.setSoft(true);
    bar.setSoft(false);
    EXPECT_EQ(changes(changed), (std::vector<Change>{{6, 6}, {6, 6}}));
    EXPECT_EQ(marked.count(), 0);
}

// The redraw that setColor causes during the animation also advances one step, from 8 to 14.
TEST_F(OverlayBar, RedrawDuringAnimationTakesAStep) {
    bar.setSoft(true);
    bar.setValue(30);
    QSignalSpy spy(&bar, &mvrProgressBar::change);
    bar.setColor(Qt::darkGreen);
    EXPECT_EQ(bar.value(), 14);
    EXPECT_EQ(changes(spy), (std::vector<Change>{{8, 14}}));
}

// The timer keeps running after the target is reached and stops only when soft is switched off.
TEST_F(OverlayBar, SoftAnimationRunsOnTheTimer) {
    bar.setSoft(true);
    bar.setValue(30);
    // Seven steps of 30 ms; the deadline only bounds a failing run.
    QDeadlineTimer deadline(5000);
    while (bar.value() != 30 && !deadline.hasExpired())
        QTest::qWait(10);
    EXPECT_EQ(bar.value(), 30);
    EXPECT_TRUE(bar.softTimerRunning());
    bar.setSoft(false);
    EXPECT_FALSE(bar.softTimerRunning());
}

// After one tick the value is 14. Switching soft off freezes it there instead of jumping to 30,
// and the next setValue applies directly.
TEST_F(OverlayBar, SoftOffStopsWhereTheAnimationIs) {
    bar.setSoft(true);
    bar.setValue(30);
    bar.softTick();
    bar.setSoft(false);
    EXPECT_EQ(bar.value(), 14);
    bar.setValue(20);
    EXPECT_EQ(bar.value(), 20);
}

TEST_F(OverlayBar, ValueIsClamped) {
    bar.setValue(45);
    EXPECT_EQ(bar.value(), 30);
    bar.setValue(-3);
    EXPECT_EQ(bar.value(), 0);
}

// A setMax below min or a setMin above max is ignored with no redraw. Setting them equal is
// allowed, and each of those two calls emits one change.
TEST_F(OverlayBar, MinAndMaxCannotCross) {
    QSignalSpy spy(&bar, &mvrProgressBar::change);
    bar.setMax(-1); // below Min: ignored, no redraw
    bar.setMin(31); // above Max: ignored
    EXPECT_EQ(bar.min(), 0);
    EXPECT_EQ(bar.max(), 30);
    EXPECT_EQ(spy.count(), 0);

    bar.setMin(30); // equal is allowed
    EXPECT_EQ(bar.min(), 30);
    bar.setMax(30);
    EXPECT_EQ(bar.max(), 30);
    EXPECT_EQ(spy.count(), 2);
    // Min equal to Max: the value 30 draws no bar at all, only the track.
    EXPECT_EQ(bar.value(), 30);
    // With min equal to max the fraction is 0, so no bar is drawn. Column 1 shows the background
    // of the hollow left end, and the track colour begins further in.
    EXPECT_EQ(pixelAt(bar.surface(), 40, 4), qRgb(232, 232, 232) & 0xFFFFFF);
    EXPECT_EQ(pixelAt(bar.surface(), 1, 4), qRgb(200, 180, 160) & 0xFFFFFF);
}

// The value is clamped before change is emitted, so the reported pair is (20, 20), not (25, 20).
TEST_F(OverlayBar, LoweringMaxClampsTheValueBeforeItIsReported) {
    bar.setValue(25);
    QSignalSpy spy(&bar, &mvrProgressBar::change);
    bar.setMax(20);
    EXPECT_EQ(bar.value(), 20);
    EXPECT_EQ(changes(spy), (std::vector<Change>{{20, 20}}));
}

// A resize, a new colour and setting the same value again each cause one redraw and one change.
TEST_F(OverlayBar, EveryRedrawRaisesChange) {
    bar.setValue(12);
    QSignalSpy spy(&bar, &mvrProgressBar::change);
    bar.resize(200, 9);
    bar.setColor(Qt::red);
    bar.setValue(12);
    EXPECT_EQ(changes(spy), (std::vector<Change>{{12, 12}, {12, 12}, {12, 12}}));
}

// Names are reported as they are stored: setFlat reports "3D" and the slider width keeps its own
// casing. setSoft reports nothing.
TEST_F(OverlayBar, SettersReportTheirStoredNames) {
    QSignalSpy spy(&bar, &mvrProgressBar::propertyChanged);
    bar.setValue(3);
    bar.setFlat(true);
    bar.setSliderWidthPercent(10);
    bar.setEnabled(false);
    bar.setSoft(true);
    QStringList names;
    for (const QList<QVariant>& args : spy)
        names << args.at(0).toString();
    EXPECT_EQ(names, (QStringList{"Value", "3D", "Sliderwidthpercent", "Enabled"}));
}

TEST_F(OverlayBar, DrawsTheBarOfItsValue) {
    // Value 15 of 0 ... 30 is half the range, so the bar ends at column 80, as in the drawing
    // tests for 161 pixels.
    bar.setValue(15);
    const QImage& s = bar.surface();
    ASSERT_EQ(s.size(), QSize(161, 9));
    EXPECT_EQ(pixelAt(s, 40, 4), qRgb(123, 123, 250) & 0xFFFFFF);
    EXPECT_EQ(pixelAt(s, 79, 0), qRgb(19, 19, 146) & 0xFFFFFF);
    EXPECT_EQ(pixelAt(s, 120, 4), qRgb(232, 232, 232) & 0xFFFFFF);
    // The widget paints its surface.
    const QImage shown = bar.grab().toImage();
    EXPECT_EQ(pixelAt(shown, 40, 4), qRgb(123, 123, 250) & 0xFFFFFF);
    EXPECT_EQ(pixelAt(shown, 120, 4), qRgb(232, 232, 232) & 0xFFFFFF);
}

// Only the bar's own enabled setting blends the bar towards grey. A disabled parent leaves the
// colours as they are.
TEST_F(OverlayBar, OwnDisabledStateGreysTheBarADisabledHostDoesNot) {
    bar.setValue(15);
    bar.setEnabled(false);
    EXPECT_EQ(pixelAt(bar.surface(), 40, 0), qRgb(158, 158, 190) & 0xFFFFFF);
    bar.setEnabled(true);
    EXPECT_EQ(pixelAt(bar.surface(), 40, 0), qRgb(89, 89, 216) & 0xFFFFFF);

    QWidget host;
    bar.setParent(&host);
    host.setEnabled(false);
    bar.setValue(15);
    EXPECT_EQ(pixelAt(bar.surface(), 40, 0), qRgb(89, 89, 216) & 0xFFFFFF);
    // Its own setting still counts inside the disabled host.
    bar.setEnabled(false);
    EXPECT_EQ(pixelAt(bar.surface(), 40, 0), qRgb(158, 158, 190) & 0xFFFFFF);
    bar.setEnabled(true);
    EXPECT_EQ(pixelAt(bar.surface(), 40, 0), qRgb(89, 89, 216) & 0xFFFFFF);
    bar.setParent(nullptr);
}

// setEnabled(true) on an already enabled bar still redraws once and reports "Enabled" once.
TEST_F(OverlayBar, SettingEnabledAgainStillRedraws) {
    bar.setValue(7);
    QSignalSpy changed(&bar, &mvrProgressBar::change);
    QSignalSpy marked(&bar, &mvrProgressBar::propertyChanged);
    bar.setEnabled(true);
    EXPECT_EQ(changes(changed), (std::vector<Change>{{7, 7}}));
    ASSERT_EQ(marked.count(), 1);
    EXPECT_EQ(marked.at(0).at(0).toString(), QStringLiteral("Enabled"));
}

// After a resize the left end is notched: column 0 is out, and column 1 keeps only its top and
// bottom rows. The top-right corner is cut.
TEST_F(OverlayBar, RegionFollowsTheLeftEnd) {
    // A resize cuts the left end back to the notch; the bar still touching the left
    // edge as before does not round it again.
    EXPECT_FALSE(bar.mask().contains(QPoint(0, 4)));
    EXPECT_FALSE(bar.mask().contains(QPoint(1, 4)));
    EXPECT_TRUE(bar.mask().contains(QPoint(1, 0)));
    EXPECT_FALSE(bar.mask().contains(QPoint(160, 0)));
    EXPECT_TRUE(bar.mask().contains(QPoint(160, 4)));

    // A slider thumb leaving the left edge and returning to it reshapes the region.
    bar.setSlider(true);
    bar.setValue(15);
    EXPECT_FALSE(bar.mask().contains(QPoint(0, 4)));
    bar.setValue(0);
    EXPECT_TRUE(bar.mask().contains(QPoint(0, 4)));
    EXPECT_FALSE(bar.mask().contains(QPoint(0, 1)));

    // A flat bar loses only its leftmost column.
    bar.setFlat(true);
    EXPECT_EQ(bar.mask(), QRegion(1, 0, 160, 9));
}

// Only a slider takes clicks. The value is the whole part of x * (max - min + 1) / width, clamped:
// 95 gives 9.5, which becomes 9; 35 gives 3; and 130 gives 13, which is clamped to 9. The right
// button is ignored.
TEST(ProgressBar, SliderFollowsTheLeftButton) {
    mvrProgressBar bar;
    bar.setMax(9);
    bar.resize(100, 9);
    bar.show();

    QTest::mouseClick(&bar, Qt::LeftButton, {}, QPoint(95, 4));
    EXPECT_EQ(bar.value(), 0) << "only a slider takes clicks";

    bar.setSlider(true);
    QTest::mouseClick(&bar, Qt::LeftButton, {}, QPoint(95, 4));
    EXPECT_EQ(bar.value(), 9); // whole part of 9.5
    QTest::mouseClick(&bar, Qt::LeftButton, {}, QPoint(35, 4));
    EXPECT_EQ(bar.value(), 3);
    QTest::mouseClick(&bar, Qt::LeftButton, {}, QPoint(130, 4));
    EXPECT_EQ(bar.value(), 9); // 13, clamped
    QTest::mouseClick(&bar, Qt::RightButton, {}, QPoint(10, 4));
    EXPECT_EQ(bar.value(), 9);

    // Dragging with only the left button down.
    QMouseEvent drag(QEvent::MouseMove, QPointF(52, 4), QPointF(52, 4), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    // A drag with only the left button down sets the value, 5.2 becoming 5. The same move with the
    // right button also down is ignored.
    QCoreApplication::sendEvent(&bar, &drag);
    EXPECT_EQ(bar.value(), 5);
    QMouseEvent twoButtons(QEvent::MouseMove, QPointF(12, 4), QPointF(12, 4), Qt::NoButton,
                           Qt::LeftButton | Qt::RightButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&bar, &twoButtons);
    EXPECT_EQ(bar.value(), 5);

    // One value per pixel: the pixel's own value, 29 / 100 x 100 exactly.
    bar.setMax(99);
    // With 100 values on 100 pixels, x 29 must give exactly 29, without a rounding error dropping
    // it to 28.
    QTest::mouseClick(&bar, Qt::LeftButton, {}, QPoint(29, 4));
    EXPECT_EQ(bar.value(), 29);
}

// readProperties takes the values unchecked, and the following redraw clamps 50 to the stored max
// of 40. A stored "3D" of false means flat, and the colour value keeps red in its low byte, so
// 0x804020 reads as (0x20, 0x40, 0x80).
TEST(ProgressBar, StoredPropertiesLoadUncheckedAndSaveInOrder) {
    mvrProgressBar bar;
    bar.resize(100, 9);
    const QVariantMap stored{{"Value", 50}, {"Min", 10},      {"Max", 40},
                             {"3D", false}, {"Slider", true}, {"Color", 0x804020u}};
    bar.readProperties(stored);
    // The redraw after loading clamps the value.
    EXPECT_EQ(bar.value(), 40);
    EXPECT_EQ(bar.min(), 10);
    EXPECT_EQ(bar.max(), 40);
    EXPECT_TRUE(bar.flat());
    EXPECT_TRUE(bar.slider());
    EXPECT_EQ(bar.color(), QColor(0x20, 0x40, 0x80));
    EXPECT_EQ(bar.mask(), QRegion(1, 0, 99, 9));

    // writeProperties returns pairs in a fixed order, with "3D" at index 3 and the raw colour
    // value at index 8.
    const auto written = bar.writeProperties();
    QStringList names;
    for (const auto& [name, value] : written)
        names << name;
    EXPECT_EQ(names, (QStringList{"Value", "Enabled", "Slider", "3D", "AlignMiddle", "Max",
                                  "SliderWidthPercent", "Min", "Color"}));
    EXPECT_EQ(written.at(0).second.toInt(), 40);
    EXPECT_FALSE(written.at(3).second.toBool());
    EXPECT_EQ(written.at(8).second.toUInt(), 0x804020u);

    // Missing entries take their defaults.
    bar.readProperties({});
    EXPECT_EQ(bar.value(), 0);
    EXPECT_EQ(bar.max(), 100);
    EXPECT_FALSE(bar.flat());
    EXPECT_EQ(bar.color(), QColor(0, 0, 150));
}

TEST(ProgressBar, HiddenBarDrawsAtItsNewSize) {
    // The wait overlays size their bar before it is first shown.
    mvrProgressBar bar;
    // The hidden bar redraws at once at the new size, so its surface and mask are already 40
    // pixels wide.
    bar.resize(40, 9);
    bar.setValue(50);
    EXPECT_EQ(bar.surface().size(), QSize(40, 9));
    EXPECT_FALSE(bar.mask().contains(QPoint(39, 0)));
    EXPECT_TRUE(bar.mask().contains(QPoint(39, 4)));
    // The held-back resize arrives on showing, with its redraw.
    QSignalSpy spy(&bar, &mvrProgressBar::change);
    // The resize event held back while the bar was hidden arrives on show and causes one more
    // redraw, reported as (50, 50).
    bar.show();
    EXPECT_EQ(changes(spy), (std::vector<Change>{{50, 50}}));
}
