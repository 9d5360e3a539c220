// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFrame>

class QLabel;
class QPushButton;

namespace kelvorn::progress {
class mvrProgressBar;
}

namespace kelvorn::windows {

// picWait: the light yellow box with lblWait and the progress bar that a
// window shows while it works.
class WaitOverlay final : public QFrame {
    Q_OBJECT
public:
    // The dialogs lay the label and the bar into the frame fraWait, which
    // lies 105 twips above the box's top edge; the main window's overlay
    // holds them directly.
    enum class Layout { Direct, InFrame };
    explicit WaitOverlay(QWidget* parent, Layout layout = Layout::Direct);

    // The bar's maximum; Wait shows its fraction of it.
    static constexpr int kBarMax = 30;
    // Shows the overlay for a value above 0 and hides it for 0; the bar shows
    // round(progress × 30) and is visible only above 0.
    void showProgress(double progress);

    // Offers the button "Abbrechen" below the bar (the box grows to hold it);
    // a click raises cancelRequested.
    void offerCancel();
    QPushButton* cancelButton() const { return m_cancel; }

    progress::mvrProgressBar* bar() const { return m_bar; }
    QLabel* label() const { return m_label; }
    // fraWait, or null for the direct layout.
    QFrame* frame() const { return m_frame; }

signals:
    void cancelRequested();

private:
    QFrame* m_frame = nullptr;
    QPushButton* m_cancel = nullptr;
    QLabel* m_label = nullptr;
    progress::mvrProgressBar* m_bar = nullptr;
};

} // namespace kelvorn::windows
