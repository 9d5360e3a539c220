#pragma once

#include <QFrame>

class QLabel;

namespace kelvorn::progress {
class mvrProgressBar;
}

namespace kelvorn::windows {

// picWait: the light yellow box with lblWait and the progress bar that a
// window shows while it works.
class WaitOverlay final : public QFrame {
    Q_OBJECT
public:
    explicit WaitOverlay(QWidget* parent);

    // The bar's maximum; Wait shows its fraction of it.
    static constexpr int kBarMax = 30;
    // Shows the overlay for a value above 0 and hides it for 0; the bar shows
    // round(progress × 30) and is visible only above 0.
    void showProgress(double progress);

    progress::mvrProgressBar* bar() const { return m_bar; }
    QLabel* label() const { return m_label; }

private:
    QLabel* m_label = nullptr;
    progress::mvrProgressBar* m_bar = nullptr;
};

} // namespace kelvorn::windows
