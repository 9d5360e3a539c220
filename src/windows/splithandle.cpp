// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/splithandle.h"

#include <QMouseEvent>

namespace kelvorn::windows {

SplitHandle::SplitHandle(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("splitMembers"));
    setCursor(Qt::SplitHCursor);
}

void SplitHandle::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    // The press is recorded in global coordinates, so the offset stays correct while the handle
    // itself moves with the split.
    m_pressX = qRound(event->globalPosition().x());
    emit pressed();
}

void SplitHandle::mouseMoveEvent(QMouseEvent* event) {
    // Moves without the left button held emit nothing. Each offset is measured from the press, not
    // from the previous move.
    if (event->buttons().testFlag(Qt::LeftButton))
        emit dragged(qRound(event->globalPosition().x()) - m_pressX);
}

} // namespace kelvorn::windows
