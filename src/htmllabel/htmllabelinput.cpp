// SPDX-License-Identifier: GPL-3.0-or-later
// The viewport's events: painting, keys, hover and clicks on links.
#include "htmllabel/hostcall.h"
#include "htmllabel/htmllabel.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <utility>

namespace kelvorn::html {

namespace {

// Mouse positions reach the host in twips, 15 to the pixel, so a point 10 pixels across the
// viewport is sent as 150.
constexpr float TwipsPerPixel = 15;

// Packs the held buttons into the host's bit mask: left 1, right 2, middle 4. Left and right held
// together give 3.
int buttonMask(Qt::MouseButtons buttons) {
    return (buttons.testFlag(Qt::LeftButton) ? 1 : 0) | (buttons.testFlag(Qt::RightButton) ? 2 : 0)
        | (buttons.testFlag(Qt::MiddleButton) ? 4 : 0);
}

// Packs the modifier keys into the host's bit mask: Shift 1, Ctrl 2, Alt 4. Meta has no bit and is
// dropped.
int shiftMask(Qt::KeyboardModifiers modifiers) {
    return (modifiers.testFlag(Qt::ShiftModifier) ? 1 : 0)
        | (modifiers.testFlag(Qt::ControlModifier) ? 2 : 0)
        | (modifiers.testFlag(Qt::AltModifier) ? 4 : 0);
}

} // namespace

// Only the viewport's events are handled here; every other watched object goes on to the base
// filter.
bool HTMLLabel::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_viewport)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Paint: {
        const QSize size = m_viewport->size();
        // The back buffer is made again only when the viewport's size has changed, so plain
        // repaints reuse it.
        if (m_viewImage.size() != size)
            m_viewImage = QtSurface::makeImage(size.width(), size.height());
        // The surface holds the whole page, and the scroll values choose which part of it lands at
        // the viewport's corner.
        m_surface.render(m_viewImage, QPoint(m_hScroll->value(), m_vScroll->value()));
        QPainter painter(m_viewport);
        painter.drawImage(0, 0, m_viewImage);
        paintFocusFrame(painter);
        // Returning true keeps the viewport's own paint handling from running, so nothing is drawn
        // over the buffer.
        return true;
    }
    case QEvent::KeyPress:
        // Keys sent to a disabled viewport are swallowed here and never reach the window.
        if (!m_viewport->isEnabled())
            return true;
        handleKey(static_cast<QKeyEvent*>(event));
        // The handler ignores the event first, so any key it leaves alone returns false and is
        // passed on, for example to the window's own Tab handling.
        return event->isAccepted();
    case QEvent::Wheel:
        if (!m_viewport->isEnabled())
            return true;
        handleWheel(static_cast<QWheelEvent*>(event));
        return event->isAccepted();
    case QEvent::FocusIn: {
        // Tabbed into: the first link (the last one going backwards) takes the focus.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Focus that comes from a click or from code keeps whatever link was focused before; only
        // Tab or Shift+Tab picks a link here.
        if (m_focusedLink < 0 && (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason))
            moveLinkFocus(reason == Qt::TabFocusReason);
        paintViewport();
        // Focus events still go on to the base filter after the repaint that shows or hides the
        // focus frame.
        return QWidget::eventFilter(watched, event);
    }
    case QEvent::FocusOut:
        paintViewport();
        return QWidget::eventFilter(watched, event);
    case QEvent::MouseMove:
        if (!m_viewport->isEnabled())
            return true;
        handleMouseMove(static_cast<QMouseEvent*>(event));
        // Moves and releases are always consumed, whether or not they were over a link.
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
    // Starts out ignored, and each branch accepts only what it handled. The event filter returns
    // exactly this flag.
    event->ignore();
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    // Ctrl, Alt or Meta make the key not plain. Shift is allowed here, because Shift+Tab arrives
    // as Key_Backtab.
    const bool plain = !(modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    // Tab past the last link (Shift+Tab before the first) is left to the
    // window, which moves the focus on to the next control.
    if (event->key() == Qt::Key_Tab && plain && !modifiers.testFlag(Qt::ShiftModifier)) {
        // Tab from the last link clears the focus and leaves the key unaccepted, so the window
        // moves on to the next control.
        if (moveLinkFocus(true))
            event->accept();
        return;
    }
    if (event->key() == Qt::Key_Backtab && plain) {
        if (moveLinkFocus(false))
            event->accept();
        return;
    }
    // Enter works only while a link holds the focus, and it does so even when scrolling is
    // switched off.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && m_focusedLink >= 0) {
        followLink(m_focusedLink);
        event->accept();
        return;
    }
    if (!enableScroll())
        return;
    // Left and Right move the horizontal bar one small change, clamped to its range. The key is
    // accepted even when the bar cannot move.
    if (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right) {
        QScrollBar* across = m_hScroll;
        const int step = event->key() == Qt::Key_Left ? -across->singleStep() : across->singleStep();
        across->setValue(qBound(across->minimum(), across->value() + step, across->maximum()));
        event->accept();
        return;
    }
    QScrollBar* bar = m_vScroll;
    const int value = bar->value();
    const int minimum = bar->minimum();
    const int maximum = bar->maximum();
    switch (event->key()) {
    case Qt::Key_PageUp:
        // The guard keeps a key that has nothing left to scroll from calling setValue, yet the key
        // is still accepted below.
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
        bar->setValue(minimum);
        break;
    case Qt::Key_End:
        bar->setValue(maximum);
        break;
    default:
        // Keys outside this list stay ignored and pass on to the window.
        return;
    }
    event->accept();
}

void HTMLLabel::handleWheel(QWheelEvent* event) {
    event->ignore();
    if (!enableScroll())
        return;
    // Pixels where the device gives them (touch pads), else notches of 120
    // turned into the desktop's lines per notch times the small change.
    QPoint delta = event->pixelDelta();
    // With no pixel delta, one 120-unit notch, three desktop lines and a small change of 10 make
    // 120 * 3 * 10 / 120 = 30 pixels.
    if (delta.isNull()) {
        const int lines = QApplication::wheelScrollLines();
        delta = event->angleDelta() * lines * m_vScroll->singleStep() / 120;
    }
    // A page that only runs wide turns the wheel into sideways scrolling.
    if (delta.x() == 0 && m_vScroll->maximum() == 0)
        delta = QPoint(delta.y(), 0);
    // Turning the wheel away from the user gives a positive delta, which lowers the value and so
    // scrolls toward the top. Each bar is clamped to its own range.
    for (const auto& [bar, amount] : {std::pair{m_vScroll, delta.y()}, std::pair{m_hScroll, delta.x()}})
        if (amount != 0)
            bar->setValue(qBound(bar->minimum(), bar->value() - amount, bar->maximum()));
    event->accept();
}

// Keeps the order of the document's link list. It skips indices out of range, links the layout
// never placed (Top -1) and anchors without a target. With anchors off the list is empty.
std::vector<int> HTMLLabel::focusableLinks() const {
    std::vector<int> links;
    if (!enableAnchors())
        return links;
    const std::vector<HTMLElement>& elements = m_document.elements();
    for (int index : m_document.links()) {
        if (index >= 0 && size_t(index) < elements.size() && elements[size_t(index)].Top >= 0
            && !elements[size_t(index)].Href.isEmpty())
            links.push_back(index);
    }
    return links;
}

bool HTMLLabel::moveLinkFocus(bool forward) {
    const std::vector<int> links = focusableLinks();
    const auto at = std::find(links.begin(), links.end(), m_focusedLink);
    std::ptrdiff_t next = -1;
    // With no focused link (or one no longer in the list), forward starts at the first link and
    // backward at the last. On an empty list this gives -1.
    if (at == links.end())
        next = forward ? 0 : std::ptrdiff_t(links.size()) - 1;
    else
        next = (at - links.begin()) + (forward ? 1 : -1);
    // With links [4, 9, 12] and 12 focused, forward asks for slot 3. That is past the end, so the
    // focus becomes -1 and the call returns false.
    m_focusedLink = next >= 0 && size_t(next) < links.size() ? links[size_t(next)] : -1;
    if (m_focusedLink >= 0)
        scrollIntoView(m_document.elements()[size_t(m_focusedLink)]);
    paintViewport();
    return m_focusedLink >= 0;
}

void HTMLLabel::scrollIntoView(const HTMLElement& element) {
    if (!enableScroll())
        return;
    // Brings the far edge into view first and the near edge second. When an element is larger than
    // the viewport, its top or left edge wins.
    const auto bring = [](QScrollBar* bar, int from, int to, int visible) {
        // For example, viewport 100, value 0, link from 150 to 170: 170 - 0 > 100, so the value
        // becomes 70 and the link's bottom lines up with the viewport's bottom.
        if (to - bar->value() > visible)
            bar->setValue(qMin(bar->maximum(), to - visible));
        if (from < bar->value())
            bar->setValue(qMax(bar->minimum(), from));
    };
    bring(m_vScroll, element.Top, element.Bottom, m_viewport->height());
    // Left and Right are put in order with min and max, so this works whichever edge holds the
    // larger value.
    bring(m_hScroll, qMin(element.Left, element.Right), qMax(element.Left, element.Right),
          m_viewport->width());
}

void HTMLLabel::paintFocusFrame(QPainter& painter) {
    // The frame is drawn only while the viewport has the keyboard focus and the stored index still
    // names an element.
    if (m_focusedLink < 0 || size_t(m_focusedLink) >= m_document.elements().size()
        || !m_viewport->hasFocus())
        return;
    const HTMLElement& link = m_document.elements()[size_t(m_focusedLink)];
    const int h = m_hScroll->value();
    const int v = m_vScroll->value();
    // Page coordinates are moved by the scroll values into viewport coordinates. The frame is
    // widened by one pixel on each side so it does not cover the link's first and last glyphs.
    const QRect area = QRect(QPoint(qMin(link.Left, link.Right) - h, link.Top - v),
                             QPoint(qMax(link.Left, link.Right) - h, link.Bottom - v))
                           .adjusted(-1, 0, 1, 0);
    // Drawn in the link colour with dots, so it shows on every page colour.
    const Colour colour = m_document.linkColour();
    QPen pen(QColor(redOf(colour), greenOf(colour), blueOf(colour)));
    pen.setStyle(Qt::DotLine);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(area);
}

void HTMLLabel::followLink(int index) {
    const QString href = m_document.elements()[size_t(index)].Href;
    if (href.isEmpty())
        return;
    // Same-page targets scroll at once, without the timer, but only while scrolling is on.
    // Otherwise "#name" goes to the host like any other target.
    if (href.startsWith(u'#') && enableScroll()) {
        jumpTo(href.mid(1));
        return;
    }
    // A second click before the tick replaces the pending target.
    m_pendingHref = href;
    // The timer is not restarted, so a second click made within the delay still fires at the first
    // click's tick.
    if (!m_clickTimer.isActive())
        m_clickTimer.start();
}

// Hits are tested in page coordinates: the point plus the scroll values lies within the link's
// rectangle.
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
        // Clicks count the edges and also hit anchors without a target; followLink then drops
        // those. Hover needs a target and a point strictly inside the rectangle.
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
    // With anchors off, no link is ever hovered, so the cursor stays an arrow and the tooltip
    // stays empty.
    const int link = enableAnchors() ? linkAt(point, false) : -1;
    if (link >= 0) {
        m_viewport->setCursor(Qt::PointingHandCursor);
        const HTMLElement& element = m_document.elements()[size_t(link)];
        // The tooltip shows the link's title, or its target when there is no title, and only while
        // tooltips are on.
        m_viewport->setToolTip(m_enableTooltips
                                   ? (element.Title.isEmpty() ? element.Href : element.Title)
                                   : QString());
    } else {
        m_viewport->setCursor(Qt::ArrowCursor);
        m_viewport->setToolTip(QString());
    }
    // Raised on every move, over a link or not, with the position relative to the viewport and not
    // to the page.
    emit mouseMove(buttonMask(event->buttons()), shiftMask(event->modifiers()),
                   float(point.x()) * TwipsPerPixel, float(point.y()) * TwipsPerPixel);
}

void HTMLLabel::handleMouseUp(QMouseEvent* event) {
    if (!enableAnchors())
        return;
    // A release counts as a click; there is no check on where the button was pressed.
    const int link = linkAt(event->position(), true);
    if (link < 0)
        return;
    followLink(link);
}

void HTMLLabel::jumpTo(const QString& id) {
    const int maximum = m_vScroll->maximum();
    int target = -1;
    bool found = false;
    // Every element is scanned with no early exit, so the last placed element with the id decides
    // the target.
    for (const HTMLElement& element : m_document.elements()) {
        // An element the layout never placed (Top -1) has no position to go
        // to; it leaves the value as the elements before it set it.
        if (element.ID == id && element.Top >= m_vScroll->minimum()) {
            // A target below the last scroll position is capped at the maximum. For example, Top
            // 900 with maximum 600 scrolls to 600.
            target = element.Top > maximum ? maximum : element.Top;
            found = true;
        }
    }
    // An id that nothing matches leaves the scroll position as it was.
    if (found)
        m_vScroll->setValue(target);
}

void HTMLLabel::clickTimerTick() {
    // The timer is stopped at once, so each click or batch of clicks gives a single tick.
    m_clickTimer.stop();
    if (m_pendingHref.isEmpty())
        return;
    // Emptied first, so that a click made while the host handles this one is kept.
    const QString href = m_pendingHref;
    m_pendingHref.clear();
    // The "FN:" prefix is matched in any case, and the three characters are cut off before
    // parsing. For example, "fn:Save(a)" passes "Save(a)".
    if (href.startsWith(QLatin1String("FN:"), Qt::CaseInsensitive))
        invokeHostMethod(window(), parseHostCall(href.mid(3)));
    else
        emit hyperlinkClick(href);
}

} // namespace kelvorn::html
