// SPDX-License-Identifier: GPL-3.0-or-later
#include "progressbar/progressbar.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

#include <algorithm>
#include <limits>

namespace kelvorn::progress {

namespace {

// Tick interval of the soft animation in milliseconds.
constexpr int kSoftInterval = 30;
// A disabled control draws its bar three quarters of the way towards grey.
constexpr double kDisabledShade = 0.75;

// Only red, green and blue are carried over; alpha is dropped.
Colour toColour(const QColor& c) {
    return rgbColour(c.red(), c.green(), c.blue());
}
QColor toQColor(Colour c) {
    return QColor(redOf(c), greenOf(c), blueOf(c));
}

} // namespace

// Background is resolved before the first draw; the region starts with the left end unrounded, and
// the timer is created stopped because Soft is off.
mvrProgressBar::mvrProgressBar(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_tmrSoft = new QTimer(this);
    m_tmrSoft->setObjectName(QStringLiteral("tmrSoft"));
    m_tmrSoft->setInterval(kSoftInterval);
    connect(m_tmrSoft, &QTimer::timeout, this, &mvrProgressBar::softTick);
    resolveBackColor();
    m_surface = QImage(size(), QImage::Format_RGB32);
    // As after loading the defaults.
    shapeRegion(!m_flat, false);
    redraw();
}

mvrProgressBar::~mvrProgressBar() = default;

// propertyChanged follows the drawing, even when clamping leaves the value unchanged.
void mvrProgressBar::setValue(qint32 value) {
    applyValue(value, true);
    emit propertyChanged(QStringLiteral("Value"));
}

// A Min equal to Max is accepted; fractionOf then draws the empty position.
void mvrProgressBar::setMin(qint32 min) {
    if (min > m_max)
        return;
    m_min = min;
    emit propertyChanged(QStringLiteral("Min"));
    // The redraw passes m_value through applyValue, which clamps it into the new range: a value 10
    // becomes 20 after setMin(20).
    redraw();
}

void mvrProgressBar::setMax(qint32 max) {
    if (max < m_min)
        return;
    m_max = max;
    emit propertyChanged(QStringLiteral("Max"));
    redraw();
}

void mvrProgressBar::setEnabled(bool on) {
    // The flag keeps changeEvent from handling the EnabledChange this call causes.
    m_settingEnabled = true;
    QWidget::setEnabled(on);
    m_settingEnabled = false;
    m_enabled = ownEnabled();
    // While loading, readProperties draws once at the end, so nothing is signalled or drawn here.
    if (m_loading)
        return;
    emit propertyChanged(QStringLiteral("Enabled"));
    redraw();
}

void mvrProgressBar::setSlider(bool on) {
    m_slider = on;
    emit propertyChanged(QStringLiteral("Slider"));
    redraw();
}

void mvrProgressBar::setFlat(bool on) {
    m_flat = on;
    emit propertyChanged(QStringLiteral("3D"));
    shapeRegion(!m_flat, false);
    redraw();
}

void mvrProgressBar::setSoft(bool on) {
    m_soft = on;
    // Keeps the timer running exactly while Soft is on.
    if (m_tmrSoft->isActive() != on)
        on ? m_tmrSoft->start() : m_tmrSoft->stop();
    // With Soft on, this makes the current value the soft target, so an animation stops where it
    // stands.
    applyValue(m_value, true);
}

void mvrProgressBar::setAlignMiddle(bool on) {
    m_alignMiddle = on;
    emit propertyChanged(QStringLiteral("AlignMiddle"));
    redraw();
}

QColor mvrProgressBar::color() const {
    return toQColor(m_colour);
}

void mvrProgressBar::setColor(const QColor& color) {
    m_colour = toColour(color);
    emit propertyChanged(QStringLiteral("Color"));
    redraw();
}

void mvrProgressBar::setSliderWidthPercent(qint32 percent) {
    m_sliderWidthPercent = percent;
    emit propertyChanged(QStringLiteral("Sliderwidthpercent"));
    redraw();
}

QColor mvrProgressBar::backColor() const {
    return toQColor(m_background);
}

void mvrProgressBar::setBackColor(const QColor& color) {
    // Once set explicitly, a parent change no longer replaces the colour.
    m_backColorSet = true;
    m_background = toColour(color);
    redraw();
}

bool mvrProgressBar::softTimerRunning() const {
    return m_tmrSoft->isActive();
}

void mvrProgressBar::softTick() {
    if (m_tmrSoft->isActive() != m_soft)
        m_soft ? m_tmrSoft->start() : m_tmrSoft->stop();
    // Steps without touching the target; once the value reaches it, ticks draw nothing.
    if (m_soft && m_value != m_softTarget)
        applyValue(m_softTarget, false);
}

void mvrProgressBar::readProperties(const QVariantMap& bag) {
    // The flag keeps setEnabled below from signalling or drawing.
    m_loading = true;
    m_value = bag.value(QStringLiteral("Value"), 0).toInt();
    setEnabled(bag.value(QStringLiteral("Enabled"), true).toBool());
    m_slider = bag.value(QStringLiteral("Slider"), false).toBool();
    m_flat = !bag.value(QStringLiteral("3D"), true).toBool();
    m_alignMiddle = bag.value(QStringLiteral("AlignMiddle"), false).toBool();
    // Min and Max are not checked against each other; with Min above Max, clampValue lets Min win.
    m_max = bag.value(QStringLiteral("Max"), 100).toInt();
    m_min = bag.value(QStringLiteral("Min"), 0).toInt();
    m_sliderWidthPercent = bag.value(QStringLiteral("SliderWidthPercent"), 0).toInt();
    m_colour = bag.value(QStringLiteral("Color"), rgbColour(0, 0, 150)).toUInt();
    m_loading = false;
    shapeRegion(!m_flat, false);
    // The final redraw goes through applyValue, which clamps m_value into the loaded Min ... Max.
    redraw();
}

QList<QPair<QString, QVariant>> mvrProgressBar::writeProperties() const {
    return {
        {QStringLiteral("Value"), m_value},
        {QStringLiteral("Enabled"), ownEnabled()},
        {QStringLiteral("Slider"), m_slider},
        {QStringLiteral("3D"), !m_flat},
        {QStringLiteral("AlignMiddle"), m_alignMiddle},
        {QStringLiteral("Max"), m_max},
        {QStringLiteral("SliderWidthPercent"), m_sliderWidthPercent},
        {QStringLiteral("Min"), m_min},
        {QStringLiteral("Color"), m_colour},
    };
}

void mvrProgressBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(0, 0, m_surface);
}

void mvrProgressBar::resizeEvent(QResizeEvent*) {
    m_surface = QImage(size(), QImage::Format_RGB32);
    // The new surface is drawn at once, with the left end reshaped unrounded first.
    shapeRegion(!m_flat, false);
    redraw();
}

void mvrProgressBar::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && m_slider)
        setValueAt(event->position().x());
    else
        QWidget::mousePressEvent(event);
}

void mvrProgressBar::mouseMoveEvent(QMouseEvent* event) {
    // Only a drag with the left button alone held moves the slider.
    if (event->buttons() == Qt::LeftButton && m_slider)
        setValueAt(event->position().x());
    else
        QWidget::mouseMoveEvent(event);
}

void mvrProgressBar::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // A parent's enable change leaves the own attribute as it was and is ignored here.
    if (event->type() == QEvent::EnabledChange && !m_settingEnabled &&
        ownEnabled() != m_enabled) {
        // Only the control's own setting counts, not a disabled parent.
        m_enabled = ownEnabled();
        if (!m_loading) {
            emit propertyChanged(QStringLiteral("Enabled"));
            redraw();
        }
    } else if (event->type() == QEvent::ParentChange && !m_backColorSet) {
        const Colour before = m_background;
        resolveBackColor();
        if (m_background != before)
            redraw();
    }
}

// With Soft, setValue(100) from 0 shows 25 at once, then 44 on the next tick (25 + 18.75,
// rounded), until the rest is 4 or less; change fires even when the value stays.
void mvrProgressBar::applyValue(qint32& target, bool animate) {
    target = clampValue(target, m_min, m_max);
    const qint32 old = m_value;
    if (m_soft && animate)
        m_softTarget = target;
    else if (!m_soft)
        m_value = target;
    if (m_soft)
        m_value = softStep(m_value, m_softTarget);
    emit change(old, m_value);
    drawControl(fractionOf(m_value, m_min, m_max));
}

void mvrProgressBar::drawControl(Fraction fraction) {
    if (m_surface.size() != size()) {
        // Qt holds back the resize event of a hidden widget until it is shown; draw at
        // the new size meanwhile.
        m_surface = QImage(size(), QImage::Format_RGB32);
        shapeRegion(!m_flat, false);
    }
    const double shade = ownEnabled() ? 0 : kDisabledShade;
    const bool atLeft = progress::drawControl(m_surface, look(), fraction, shade);
    // Only the 3D look rounds the left end; m_prevAtLeft avoids resetting the mask on every draw.
    if (!m_flat) {
        // Round the left end only while the bar fills it.
        if (atLeft != m_prevAtLeft)
            shapeRegion(true, atLeft);
        m_prevAtLeft = atLeft;
    }
    update();
}

void mvrProgressBar::shapeRegion(bool roundEnds, bool leftRounded) {
    setMask(controlRegion(width(), height(), roundEnds, leftRounded));
    update();
}

void mvrProgressBar::setValueAt(double x) {
    // A zero width would divide by zero in sliderValueAt.
    if (width() <= 0)
        return;
    const double picked = sliderValueAt(x, width(), m_min, m_max);
    constexpr double lowest = std::numeric_limits<qint32>::min();
    constexpr double highest = std::numeric_limits<qint32>::max();
    // The picked value is limited to the qint32 range before the cast; setValue then clamps it
    // into Min ... Max. Width 161, range 0 ... 100, x 80.5: floor(80.5 × 101 / 161) = 50.
    setValue(qint32(std::clamp(picked, lowest, highest)));
}

void mvrProgressBar::resolveBackColor() {
    const QWidget* host = parentWidget();
    // Uses the parent's background role colour, or the control's own window colour without a
    // parent.
    const QColor bg =
        host ? host->palette().color(host->backgroundRole()) : palette().color(QPalette::Window);
    m_background = toColour(bg);
}

bool mvrProgressBar::ownEnabled() const {
    // WA_ForceDisabled is set only by disabling this widget itself, not by a disabled ancestor.
    return !testAttribute(Qt::WA_ForceDisabled);
}

BarLook mvrProgressBar::look() const {
    BarLook look;
    look.shape = {m_slider, m_alignMiddle, m_sliderWidthPercent, m_min, m_max};
    look.flat = m_flat;
    look.colour = m_colour;
    // backgroundIsPlain keeps its default true, so the end caps always blend towards this colour.
    look.background = m_background;
    return look;
}

} // namespace kelvorn::progress
