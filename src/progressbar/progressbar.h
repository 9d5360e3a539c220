// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "progressbar/barpainter.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <QWidget>

class QTimer;

namespace kelvorn::progress {

// mvrProgressBar: the drawn progress bar of the wait overlays. A shaded tube-like
// track with a coloured bar, or in slider mode a thumb the user drags with the left
// mouse button. Soft mode animates towards a new value with the timer tmrSoft (30 ms):
// a quarter of the remaining distance at once, further quarters on each tick, the last
// 4 or fewer in one jump. The window region (QWidget::mask) gives the ends their shape.
//
// Properties, with the names under which writeProperties() stores them:
//   Value               value()/setValue()            0      "Value"
//   Min                 min()/setMin()                0      "Min"
//   Max                 max()/setMax()                100    "Max"
//   Enabled             ownEnabled()/setEnabled()     true   "Enabled"
//   Slider              slider()/setSlider()          false  "Slider"
//   Flat                flat()/setFlat()              false  "3D" (= not Flat)
//   Soft                soft()/setSoft()              false  not stored
//   AlignMiddle         alignMiddle()/setAlignMiddle() false "AlignMiddle"
//   Color               color()/setColor()            (0, 0, 150) "Color"
//   SliderWidthPercent  sliderWidthPercent()/...      0      "SliderWidthPercent"
//   hdc                 surface(): the persistent drawing the widget paints from.
//
// Every setting redraws, and every drawing emits change(old, new), also when the value
// stays the same; every setter but setSoft() emits propertyChanged(stored name).
// Drawing follows the control's own enabled state: a window that disables itself while
// its overlay shows progress leaves the bar in colour.
class mvrProgressBar final : public QWidget {
    Q_OBJECT
    Q_PROPERTY(qint32 Value READ value WRITE setValue)
    Q_PROPERTY(qint32 Min READ min WRITE setMin)
    Q_PROPERTY(qint32 Max READ max WRITE setMax)
    Q_PROPERTY(bool Slider READ slider WRITE setSlider)
    Q_PROPERTY(bool Flat READ flat WRITE setFlat)
    Q_PROPERTY(bool Soft READ soft WRITE setSoft)
    Q_PROPERTY(bool AlignMiddle READ alignMiddle WRITE setAlignMiddle)
    Q_PROPERTY(QColor Color READ color WRITE setColor)
    Q_PROPERTY(qint32 SliderWidthPercent READ sliderWidthPercent WRITE setSliderWidthPercent)

public:
    // The background becomes the host's (the parent's) background colour.
    explicit mvrProgressBar(QWidget* parent = nullptr);
    ~mvrProgressBar() override;
    Q_DISABLE_COPY_MOVE(mvrProgressBar)

    // Clamped into Min ... Max; with Soft the shown value moves there in steps.
    qint32 value() const { return m_value; }
    void setValue(qint32 value);
    // A Min above Max, or a Max below Min, is ignored (no redraw).
    qint32 min() const { return m_min; }
    void setMin(qint32 min);
    qint32 max() const { return m_max; }
    void setMax(qint32 max);
    // The control's own enabled state; every setting redraws, also to the same state
    // and inside a disabled host. Hides QWidget::setEnabled, which only reports a change
    // of the effective state; a call through a QWidget pointer is still followed.
    bool ownEnabled() const;
    void setEnabled(bool on);
    bool slider() const { return m_slider; }
    void setSlider(bool on);
    // Flat: no shading and no caps; the region drops the leftmost column.
    bool flat() const { return m_flat; }
    void setFlat(bool on);
    // The animation timer runs exactly while Soft is on.
    bool soft() const { return m_soft; }
    void setSoft(bool on);
    // Slider thumb centred on the value rather than ending at it.
    bool alignMiddle() const { return m_alignMiddle; }
    void setAlignMiddle(bool on);
    QColor color() const;
    void setColor(const QColor& color);
    // Thumb width in per cent of the width; 0 picks it from the range.
    qint32 sliderWidthPercent() const { return m_sliderWidthPercent; }
    void setSliderWidthPercent(qint32 percent);

    // The host background the ends fade into; set at creation from the parent.
    QColor backColor() const;
    void setBackColor(const QColor& color);

    // The persistent drawing surface (W x H pixels) the widget paints from.
    const QImage& surface() const { return m_surface; }
    // What tmrSoft does every 30 ms; callable directly to step the animation.
    void softTick();
    bool softTimerRunning() const;

    // Loads stored properties as the host does at creation: Value, Max and Min are
    // taken as they are, without clamping; then the region is shaped and redrawn.
    void readProperties(const QVariantMap& bag);
    // Every stored property, in the order they are written.
    QList<QPair<QString, QVariant>> writeProperties() const;

    // The size of the bar in the wait overlays (2415 x 135 twips).
    QSize sizeHint() const override { return {161, 9}; }

signals:
    // The Change event: raised by every setting of Value, every redraw and every
    // animation step.
    void change(qint32 oldValue, qint32 newValue);
    // A property was set, under its stored name ("3D" for Flat,
    // "Sliderwidthpercent" for SliderWidthPercent).
    void propertyChanged(const QString& name);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // Clamps target (writing the clamped value back into it), moves or animates the
    // value, raises change and draws.
    void applyValue(qint32& target, bool animate);
    void redraw() { applyValue(m_value, false); }
    void drawControl(Fraction fraction);
    void shapeRegion(bool roundEnds, bool leftRounded);
    void setValueAt(double x);
    void resolveBackColor();
    BarLook look() const;

    QTimer* m_tmrSoft = nullptr;
    QImage m_surface;
    qint32 m_value = 0;
    qint32 m_min = 0;
    qint32 m_max = 100;
    qint32 m_softTarget = 0;
    qint32 m_sliderWidthPercent = 0;
    bool m_slider = false;
    bool m_flat = false;
    bool m_soft = false;
    bool m_alignMiddle = false;
    bool m_enabled = true;
    bool m_prevAtLeft = false;
    bool m_loading = false;
    bool m_settingEnabled = false;
    bool m_backColorSet = false;
    Colour m_colour = rgbColour(0, 0, 150);
    Colour m_background = kGrey220;
};

} // namespace kelvorn::progress
