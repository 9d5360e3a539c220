// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLineEdit>

namespace kelvorn::windows {

// A text box that reports Enter, Esc and focus changes as events; Enter and
// Esc are consumed. Focus moving to or from another window is not reported.
class CommandLineEdit final : public QLineEdit {
    Q_OBJECT
public:
    explicit CommandLineEdit(QWidget* parent = nullptr) : QLineEdit(parent) {}

signals:
    void enterPressed();
    void escapePressed();
    void focusGained();
    void focusLost();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};

} // namespace kelvorn::windows
