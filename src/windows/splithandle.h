// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

namespace kelvorn::windows {

// The strip between the member list and the info panel; dragging it moves
// the split between them.
class SplitHandle final : public QWidget {
    Q_OBJECT
public:
    explicit SplitHandle(QWidget* parent);

signals:
    // The pointer moved `dx` pixels sideways since the button went down.
    void dragged(int dx);
    void pressed();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    int m_pressX = 0;
};

} // namespace kelvorn::windows
