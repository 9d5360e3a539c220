// The viewport's events: painting, keys, hover and clicks on links.
#include "htmllabel/hostcall.h"
#include "htmllabel/htmllabel.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

namespace kelvorn::html {

namespace {

constexpr float TwipsPerPixel = 15;

int buttonMask(Qt::MouseButtons buttons) {
    return (buttons.testFlag(Qt::LeftButton) ? 1 : 0) | (buttons.testFlag(Qt::RightButton) ? 2 : 0)
        | (buttons.testFlag(Qt::MiddleButton) ? 4 : 0);
}

int shiftMask(Qt::KeyboardModifiers modifiers) {
    return (modifiers.testFlag(Qt::ShiftModifier) ? 1 : 0)
        | (modifiers.testFlag(Qt::ControlModifier) ? 2 : 0)
        | (modifiers.testFlag(Qt::AltModifier) ? 4 : 0);
}

} // namespace

bool HTMLLabel::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_viewport)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Paint: {
        const QSize size = m_viewport->size();
        if (m_viewImage.size() != size)
            m_viewImage = QtSurface::makeImage(size.width(), size.height());
        m_surface.render(m_viewImage, QPoint(m_hScroll->value(), m_vScroll->value()));
        QPainter painter(m_viewport);
        painter.drawImage(0, 0, m_viewImage);
        return true;
    }
    case QEvent::KeyPress:
        if (!m_viewport->isEnabled())
            return true;
        handleKey(static_cast<QKeyEvent*>(event));
        return event->isAccepted();
    case QEvent::MouseMove:
        if (!m_viewport->isEnabled())
            return true;
        handleMouseMove(static_cast<QMouseEvent*>(event));
        return true;
    case QEvent::MouseButtonRelease:
        if (!m_viewport->isEnabled())
            return true;
        handleMouseUp(static_cast<QMouseEvent*>(event));
        return true;
    default:
        return QWidget::eventFilter(watched, event);
    }
}

void HTMLLabel::handleKey(QKeyEvent* event) {
    event->ignore();
    if (!enableScroll())
        return;
    QScrollBar* bar = m_vScroll;
    const int value = bar->value();
    const int minimum = bar->minimum();
    const int maximum = bar->maximum();
    const bool ctrl = event->modifiers().testFlag(Qt::ControlModifier);
    switch (event->key()) {
    case Qt::Key_PageUp:
        if (value > minimum)
            bar->setValue(qMax(minimum, value - bar->pageStep()));
        break;
    case Qt::Key_PageDown:
        if (value < maximum)
            bar->setValue(qMin(maximum, value + bar->pageStep()));
        break;
    case Qt::Key_Up:
        if (value > minimum)
            bar->setValue(qMax(minimum, value - bar->singleStep()));
        break;
    case Qt::Key_Down:
        if (value < maximum)
            bar->setValue(qMin(maximum, value + bar->singleStep()));
        break;
    case Qt::Key_Home:
        if (!ctrl)
            return;
        bar->setValue(minimum);
        break;
    case Qt::Key_End:
        if (!ctrl)
            return;
        bar->setValue(maximum);
        break;
    default:
        return;
    }
    event->accept();
}

int HTMLLabel::linkAt(const QPointF& point, bool forClick) const {
    const double h = m_hScroll->value();
    const double v = m_vScroll->value();
    const double x = point.x();
    const double y = point.y();
    const std::vector<HTMLElement>& elements = m_document.elements();
    for (int index : m_document.links()) {
        if (index < 0 || size_t(index) >= elements.size())
            continue;
        const HTMLElement& link = elements[size_t(index)];
        // A link the layout never placed keeps the rectangle -1 and cannot be
        // hit, not even by a release dragged just off the viewport's corner.
        if (link.Top < 0)
            continue;
        if (forClick) {
            // Edges included; the first link holding the point decides.
            if (link.Left - h <= x && x <= link.Right - h && link.Top - v <= y
                && y <= link.Bottom - v)
                return index;
        } else if (!link.Href.isEmpty() && link.Left - h < x && x < link.Right - h
                   && link.Top - v < y && y < link.Bottom - v) {
            return index;
        }
    }
    return -1;
}

void HTMLLabel::handleMouseMove(QMouseEvent* event) {
    const QPointF point = event->position();
    const int link = enableAnchors() ? linkAt(point, false) : -1;
    if (link >= 0) {
        m_viewport->setCursor(Qt::PointingHandCursor);
        const HTMLElement& element = m_document.elements()[size_t(link)];
        m_viewport->setToolTip(m_enableTooltips
                                   ? (element.Title.isEmpty() ? element.Href : element.Title)
                                   : QString());
    } else {
        m_viewport->setCursor(Qt::ArrowCursor);
        m_viewport->setToolTip(QString());
    }
    emit mouseMove(buttonMask(event->buttons()), shiftMask(event->modifiers()),
                   float(point.x()) * TwipsPerPixel, float(point.y()) * TwipsPerPixel);
}

void HTMLLabel::handleMouseUp(QMouseEvent* event) {
    if (!enableAnchors())
        return;
    const int link = linkAt(event->position(), true);
    if (link < 0)
        return;
    const QString href = m_document.elements()[size_t(link)].Href;
    if (href.isEmpty())
        return;
    if (href.startsWith(u'#') && enableScroll()) {
        jumpTo(href.mid(1));
        return;
    }
    // A second click before the tick replaces the pending target.
    m_pendingHref = href;
    if (!m_clickTimer.isActive())
        m_clickTimer.start();
}

void HTMLLabel::jumpTo(const QString& id) {
    const int maximum = m_vScroll->maximum();
    int target = -1;
    bool found = false;
    for (const HTMLElement& element : m_document.elements()) {
        // An element the layout never placed (Top -1) has no position to go
        // to; it leaves the value as the elements before it set it.
        if (element.ID == id && element.Top >= m_vScroll->minimum()) {
            target = element.Top > maximum ? maximum : element.Top;
            found = true;
        }
    }
    if (found)
        m_vScroll->setValue(target);
}

void HTMLLabel::clickTimerTick() {
    m_clickTimer.stop();
    if (m_pendingHref.isEmpty())
        return;
    // Emptied first, so that a click made while the host handles this one is kept.
    const QString href = m_pendingHref;
    m_pendingHref.clear();
    if (href.startsWith(QLatin1String("FN:"), Qt::CaseInsensitive))
        invokeHostMethod(window(), parseHostCall(href.mid(3)));
    else
        emit hyperlinkClick(href);
}

} // namespace kelvorn::html
