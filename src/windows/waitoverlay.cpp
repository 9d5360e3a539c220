// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/waitoverlay.h"

#include "progressbar/progressbar.h"
#include "windows/twips.h"

#include <QLabel>
#include <QPushButton>
#include <cmath>

namespace kelvorn::windows {

// Builds the light yellow wait box and keeps its label, progress bar and optional cancel button as
// child widgets, placed by twip geometry converted to pixels. The constructor lays the label and
// bar either straight onto the box or into an inner frame. offerCancel adds the button later and
// makes the box taller. showProgress sets both the box's and the bar's visibility from one
// fraction.
WaitOverlay::WaitOverlay(QWidget* parent, Layout layout) : QFrame(parent) {
    setObjectName(QStringLiteral("picWait"));
    setFrameShape(QFrame::NoFrame);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(255, 255, 192));
    setPalette(palette);
    // px divides by 15 and drops the remainder: 2595 × 1125 twips gives 173 × 75 pixels.
    resize(px(2595), px(1125));

    QWidget* holder = this;
    if (layout == Layout::InFrame) {
        m_frame = new QFrame(this);
        m_frame->setObjectName(QStringLiteral("fraWait"));
        m_frame->setFrameShape(QFrame::NoFrame);
        // The frame's top of -105 twips becomes -7 pixels, so everything laid into it sits 7
        // pixels higher than on the box itself.
        m_frame->setGeometry(twipRect(0, -105, 2610, 1245));
        holder = m_frame;
    }
    m_label = new QLabel(tr("Einen Moment bitte, ich muss mal im Internet nachgucken..."), holder);
    m_label->setObjectName(QStringLiteral("lblWait"));
    m_label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_label->setWordWrap(true);
    m_label->setGeometry(twipRect(105, 195, 2370, 750));

    m_bar = new progress::mvrProgressBar(holder);
    m_bar->setObjectName(QStringLiteral("mvrProgressBar"));
    m_bar->setGeometry(twipRect(90, 1005, 2415, 135));
    m_bar->setMin(0);
    m_bar->setMax(kBarMax);
    m_bar->setColor(QColor(128, 128, 255));
}

void WaitOverlay::offerCancel() {
    // A second call returns here, so the button and its connection exist at most once.
    if (m_cancel)
        return;
    m_cancel = new QPushButton(tr("Abbrechen"), this);
    m_cancel->setObjectName(QStringLiteral("cmdCancel"));
    // Centred on the designed box width: (2595 − 1275) / 2 = 660 twips, which is 44 pixels from
    // the left.
    m_cancel->setGeometry(twipRect((2595 - 1275) / 2, 1215, 1275, 345));
    connect(m_cancel, &QPushButton::clicked, this, &WaitOverlay::cancelRequested);
    // The height grows by 480 twips to 1605, which is 107 pixels; the width is kept.
    resize(width(), px(1125 + 480));
}

void WaitOverlay::showProgress(double progress) {
    setVisible(progress > 0);
    // std::nearbyint rounds halves to even in the default mode: 0.5 gives 15, and 0.25 gives 7.5,
    // which becomes 8.
    const int value = int(std::nearbyint(progress * m_bar->max()));
    m_bar->setValue(value);
    // A small positive progress that rounds to 0, such as 0.01 × 30 = 0.3, shows the box but keeps
    // the bar hidden.
    m_bar->setVisible(m_bar->value() > 0);
    // raise puts the shown box above its sibling widgets, including ones created after it.
    if (progress > 0)
        raise();
}

} // namespace kelvorn::windows
