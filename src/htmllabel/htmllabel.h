// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "htmllabel/htmldocument.h"
#include "htmllabel/qtsurface.h"

#include <QImage>
#include <QPointer>
#include <QTimer>
#include <QVariantMap>
#include <QWidget>

class QPainter;
class QScrollBar;
class QWheelEvent;

namespace kelvorn::html {

// The program's HTML display control: a viewport onto the laid-out page, two
// scroll bars, hover feedback and hyperlink events.
//
// Events (signals):
// - hyperlinkClick(href): raised by the click timer (100 ms after a click on a
//   link), never inside the mouse event.
// - loadImage(source, image): raised during layout for every IMG and the
//   background picture. The host answers synchronously by setting *image (or
//   leaving it null); connect it with a direct connection (the default within
//   the window thread). The host must not change the document from it.
// - mouseMove(button, shift, x, y): every mouse move over the viewport; x and y
//   in twips (15 per pixel) relative to the viewport; button 1 left, 2 right,
//   4 middle; shift 1 Shift, 2 Ctrl, 4 Alt.
//
// Host calls: a link "FN:name(args)" runs the Q_INVOKABLE method `name` of the
// window holding the label with up to eight QString arguments.
class HTMLLabel final : public QWidget {
    Q_OBJECT

public:
    // Metrics::Fixed lays pages out with the fixed test metrics (tests).
    explicit HTMLLabel(QWidget* parent = nullptr,
                       QtSurface::Metrics metrics = QtSurface::Metrics::Font);
    ~HTMLLabel() override;
    Q_DISABLE_COPY_MOVE(HTMLLabel)

    // The settings every label of the program has: 3-D, no border, background
    // 16121855, anchors, scrolling and underlined links on, tooltips off,
    // "Arial" 10, padding 4, spacing 2. Stores the values only.
    void applyProgramSettings();

    // Properties; see the table of the control's properties.
    int appearance() const { return m_appearance; }
    void setAppearance(int value);
    int borderStyle() const { return m_borderStyle; }
    void setBorderStyle(int value);
    Colour backColor() const { return m_backColor; }
    void setBackColor(Colour colour);
    bool enableAnchors() const { return m_document.settings().EnableAnchors; }
    void setEnableAnchors(bool on) { m_document.settings().EnableAnchors = on; }
    bool enableScroll() const { return m_document.settings().EnableScroll; }
    void setEnableScroll(bool on) { m_document.settings().EnableScroll = on; }
    bool enableTooltips() const { return m_enableTooltips; }
    void setEnableTooltips(bool on) { m_enableTooltips = on; }
    QString defaultFontName() const { return m_document.settings().DefaultFontName; }
    void setDefaultFontName(const QString& name);
    double defaultFontSize() const { return m_document.settings().DefaultFontSize; }
    void setDefaultFontSize(double points);
    bool underlineLinks() const { return m_document.settings().UnderlineLinks; }
    void setUnderlineLinks(bool on) { m_document.settings().UnderlineLinks = on; }
    int defaultPadding() const { return m_document.settings().DefaultPadding; }
    void setDefaultPadding(int pixels) { m_document.settings().DefaultPadding = pixels; }
    int defaultSpacing() const { return m_document.settings().DefaultSpacing; }
    void setDefaultSpacing(int pixels) { m_document.settings().DefaultSpacing = pixels; }

    // Yields to the event loop before and after parsing; refreshes keeping the
    // scroll position when the host window is visible.
    void setDocumentHTML(const QString& html);
    QString documentHTML() const { return m_document.documentHTML(); }
    QString documentTitle() const { return m_document.documentTitle(); }
    static QString version() { return QStringLiteral("0.3.0"); }

    QScrollBar* vScroll() const { return m_vScroll; }
    QScrollBar* hScroll() const { return m_hScroll; }
    QWidget* viewport() const { return m_viewport; }

    // Lays the page out again and shows it. `paintOnly` has no effect; with
    // `dontScroll` the scroll positions stay, otherwise both go back to 0.
    void refresh(bool paintOnly = false, bool dontScroll = false);

    // The eleven stored values under their names; reading takes the
    // read-back default for a missing key and re-parses nothing.
    QVariantMap storedProperties() const;
    void readStoredProperties(const QVariantMap& values);

    const HtmlDocument& document() const { return m_document; }
    const QtSurface& surface() const { return m_surface; }
    // The click timer's delay (100 ms); settable for tests.
    void setClickDelay(int milliseconds) { m_clickTimer.setInterval(milliseconds); }
    QString pendingHref() const { return m_pendingHref; }
    // Whether the click timer is still to tick; once it is idle no click
    // made so far can raise hyperlinkClick any more (tests wait for this).
    bool clickPending() const { return m_clickTimer.isActive(); }
    // The link that Tab and Shift+Tab moved the keyboard focus to (its
    // element index), or -1. Enter follows it as a click would; the viewport
    // draws a focus frame around it while it has the focus.
    int focusedLink() const { return m_focusedLink; }

signals:
    void hyperlinkClick(const QString& href);
    void loadImage(const QString& source, QImage* image);
    void mouseMove(int button, int shift, float x, float y);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool canArrange() const;
    void arrange();
    void placeParts(int viewportHeight);
    void updateScrollBars(bool dontScroll);
    void paintViewport();
    void updateOwnBackground();
    void reassignDocument();
    QImage answerLoadImage(const QString& source);
    int linkAt(const QPointF& point, bool forClick) const;

    void handleKey(QKeyEvent* event);
    void handleWheel(QWheelEvent* event);
    // Moves the link focus one link on; false (and no focus) past either end.
    bool moveLinkFocus(bool forward);
    // The links that can take the focus: placed ones with a target.
    std::vector<int> focusableLinks() const;
    void scrollIntoView(const HTMLElement& element);
    void followLink(int index);
    void paintFocusFrame(QPainter& painter);
    void handleMouseMove(QMouseEvent* event);
    void handleMouseUp(QMouseEvent* event);
    void jumpTo(const QString& id);
    void clickTimerTick();

    HtmlDocument m_document;
    QtSurface m_surface;
    QWidget* m_viewport = nullptr;
    QScrollBar* m_vScroll = nullptr;
    QScrollBar* m_hScroll = nullptr;
    QTimer m_clickTimer;
    QImage m_viewImage; // the viewport's copy of the surface, 96 dpi
    QString m_pendingHref;
    int m_appearance = 1;
    int m_borderStyle = 0;
    Colour m_backColor;
    Colour m_ownBackground = 0xFFFFFFFFu; // what the strip beside the viewport shows
    bool m_enableTooltips = false;
    int m_focusedLink = -1;
};

} // namespace kelvorn::html
