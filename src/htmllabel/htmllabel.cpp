// SPDX-License-Identifier: GPL-3.0-or-later
#include "htmllabel/htmllabel.h"

#include "htmllabel/labelproperties.h"
#include "htmllabel/pagelayout.h"

#include <QCoreApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>

namespace kelvorn::html {

namespace {

// The width of the vertical bar and the height of the horizontal one, fixed so
// that the viewport's size does not depend on the style in use.
constexpr int ScrollBarExtent = 17;
// Below this height the control keeps its parts where they are.
constexpr int SmallestArrangedHeight = 24;
constexpr int SmallChange = 10;
constexpr int ClickDelayMs = 100;

} // namespace

HTMLLabel::HTMLLabel(QWidget* parent, QtSurface::Metrics metrics)
    : QWidget(parent), m_surface(metrics) {
    LabelSettings& settings = m_document.settings();
    m_backColor = settings.ButtonFace;
    settings.BackColor = m_backColor;
    m_document.setBackgroundColour(m_backColor);
    m_surface.setBackColour(m_backColor);

    m_viewport = new QWidget(this);
    m_viewport->setMouseTracking(true);
    m_viewport->setFocusPolicy(Qt::StrongFocus);
    m_viewport->setAttribute(Qt::WA_OpaquePaintEvent);
    m_viewport->installEventFilter(this);

    m_vScroll = new QScrollBar(Qt::Vertical, this);
    m_hScroll = new QScrollBar(Qt::Horizontal, this);
    for (QScrollBar* bar : {m_vScroll, m_hScroll}) {
        bar->setSingleStep(SmallChange);
        bar->setRange(0, 0);
        bar->hide();
        connect(bar, &QScrollBar::valueChanged, this, &HTMLLabel::paintViewport);
        connect(bar, &QScrollBar::sliderMoved, this, &HTMLLabel::paintViewport);
    }

    m_clickTimer.setInterval(ClickDelayMs);
    connect(&m_clickTimer, &QTimer::timeout, this, &HTMLLabel::clickTimerTick);

    setAttribute(Qt::WA_OpaquePaintEvent);
    updateOwnBackground();
    arrange();
}

HTMLLabel::~HTMLLabel() {
    m_viewport->removeEventFilter(this);
}

void HTMLLabel::applyProgramSettings() {
    readStoredProperties(programLabelProperties());
}

void HTMLLabel::setAppearance(int value) {
    m_appearance = value;
    setBorderStyle(m_borderStyle);
}

void HTMLLabel::setBorderStyle(int value) {
    m_borderStyle = value;
    // A single line frame takes one pixel, a 3-D one two, on every side.
    const int frame = m_borderStyle == 1 ? (m_appearance == 1 ? 2 : 1) : 0;
    setContentsMargins(frame, frame, frame, frame);
    arrange();
    update();
}

void HTMLLabel::setBackColor(Colour colour) {
    colour = resolveSystemColour(colour, m_document.settings());
    m_backColor = colour;
    m_document.settings().BackColor = colour;
    m_document.setBackgroundColour(colour);
    m_surface.setBackColour(colour);
    if (m_document.elements().empty()) {
        m_surface.clear();
        paintViewport();
    } else {
        reassignDocument();
    }
    updateOwnBackground();
}

void HTMLLabel::setDefaultFontName(const QString& name) {
    m_document.settings().DefaultFontName = name;
    reassignDocument();
}

void HTMLLabel::setDefaultFontSize(double points) {
    // The size is a 32-bit float, as stored and read back.
    m_document.settings().DefaultFontSize = double(float(points));
    reassignDocument();
}

void HTMLLabel::reassignDocument() {
    if (!m_document.documentHTML().isEmpty())
        setDocumentHTML(m_document.documentHTML());
}

void HTMLLabel::setDocumentHTML(const QString& html) {
    QCoreApplication::processEvents();
    // The link focus stays at the same place in the link order, so a page
    // rebuilt by the link just followed (a ticked box) keeps it.
    const std::vector<int> before = focusableLinks();
    const auto focused = std::find(before.begin(), before.end(), m_focusedLink);
    const std::ptrdiff_t ordinal = focused == before.end() ? -1 : focused - before.begin();
    m_focusedLink = -1;
    m_document.setDocumentHTML(html);
    m_document.resetFont(m_surface);
    if (window()->isVisible())
        refresh(false, true);
    if (ordinal >= 0) {
        const std::vector<int> after = focusableLinks();
        if (std::size_t(ordinal) < after.size())
            m_focusedLink = after[std::size_t(ordinal)];
    }
    QCoreApplication::processEvents();
}

QImage HTMLLabel::answerLoadImage(const QString& source) {
    QImage image;
    emit loadImage(source, &image);
    return image;
}

bool HTMLLabel::canArrange() const {
    return height() > SmallestArrangedHeight && !window()->isMinimized();
}

void HTMLLabel::arrange() {
    if (!canArrange())
        return;
    const QRect area = contentsRect();
    if (enableScroll()) {
        const bool hVisible = !m_hScroll->isHidden();
        placeParts(hVisible ? area.height() - ScrollBarExtent : area.height());
        return;
    }
    // The 3-D look keeps two pixels of the control's size for its frame.
    const int frame = m_appearance == 1 ? 2 : 0;
    m_viewport->setGeometry(area.x(), area.y(), qMax(0, area.width() - frame),
                            qMax(0, area.height() - frame));
    m_vScroll->hide();
    m_hScroll->hide();
}

void HTMLLabel::placeParts(int viewportHeight) {
    const QRect area = contentsRect();
    const int barX = area.width() - ScrollBarExtent;
    viewportHeight = qMax(0, viewportHeight);
    m_vScroll->setGeometry(area.x() + barX, area.y(), ScrollBarExtent, viewportHeight);
    const int hWidth = m_vScroll->isHidden() ? area.width() : barX;
    m_hScroll->setGeometry(area.x(), area.y() + viewportHeight, qMax(0, hWidth), ScrollBarExtent);
    // The viewport never takes the strip of the vertical bar, shown or not.
    m_viewport->setGeometry(area.x(), area.y(), qMax(0, barX), viewportHeight);
}

void HTMLLabel::refresh(bool paintOnly, bool dontScroll) {
    Q_UNUSED(paintOnly)
    const ImageLoader loader = [this](const QString& source) { return answerLoadImage(source); };
    // A horizontal bar that appears takes its strip from the viewport; the page
    // is then laid out once more for the smaller viewport.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const bool hWasVisible = !m_hScroll->isHidden();
        arrange();
        layOutPage(m_document, m_surface, m_viewport->width(), m_viewport->height(), loader);
        updateOwnBackground();
        if (!enableScroll()) {
            // A new page starts at the top also without bars, which alone
            // could bring a position left from scrolling earlier back.
            if (!dontScroll) {
                m_vScroll->setValue(0);
                m_hScroll->setValue(0);
            }
            m_vScroll->hide();
            m_hScroll->hide();
            break;
        }
        updateScrollBars(dontScroll);
        if (!hWasVisible && !m_hScroll->isHidden() && attempt == 0)
            continue;
        if (!canArrange())
            break;
        if (m_hScroll->isHidden()) {
            // The viewport and the vertical bar reach down to the bottom.
            placeParts(contentsRect().height());
            if (hWasVisible)
                updateScrollBars(dontScroll);
        } else {
            placeParts(contentsRect().height() - ScrollBarExtent);
        }
        break;
    }
    paintViewport();
}

void HTMLLabel::updateScrollBars(bool dontScroll) {
    const bool empty = m_document.elements().empty();
    const int viewWidth = m_viewport->width();
    const int viewHeight = m_viewport->height();
    const int vMax = empty ? 0 : m_document.contentHeight() - viewHeight;
    const int hMax = empty ? 0 : m_document.contentWidth() - viewWidth;
    m_vScroll->setPageStep(qMax(1, viewHeight));
    m_hScroll->setPageStep(qMax(1, viewWidth));
    // A bar is shown exactly when it is enabled; its own flag decides, since
    // the host may have switched the whole control off meanwhile.
    const auto setBar = [dontScroll](QScrollBar* bar, int maximum) {
        const bool on = maximum > 0;
        bar->setEnabled(on);
        bar->setRange(0, on ? maximum : 0);
        if (on && !dontScroll)
            bar->setValue(0);
        bar->setHidden(!on);
    };
    setBar(m_vScroll, vMax);
    setBar(m_hScroll, hMax);
}

// Painted by the control itself rather than through its palette, so that the
// scroll bars keep the look of the application.
void HTMLLabel::updateOwnBackground() {
    if (m_ownBackground == m_surface.backColour())
        return;
    m_ownBackground = m_surface.backColour();
    update();
}

void HTMLLabel::paintViewport() {
    m_viewport->update();
}

void HTMLLabel::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    arrange();
}

void HTMLLabel::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.fillRect(event->rect(), QColor(redOf(m_ownBackground), greenOf(m_ownBackground),
                                           blueOf(m_ownBackground)));
    if (m_borderStyle != 1)
        return;
    QStyleOptionFrame option;
    option.initFrom(this);
    option.lineWidth = m_appearance == 1 ? 2 : 1;
    option.frameShape = QFrame::StyledPanel;
    option.state |= m_appearance == 1 ? QStyle::State_Sunken : QStyle::State_None;
    if (m_appearance == 1) {
        style()->drawPrimitive(QStyle::PE_Frame, &option, &painter, this);
    } else {
        painter.setPen(Qt::black);
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

} // namespace kelvorn::html
