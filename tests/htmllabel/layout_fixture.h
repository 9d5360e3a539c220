// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A page laid out as the label does it: the measuring pass, the surface
// enlarged to the content, then the drawing pass, on the fixed-metric
// surface (size 10: 8 px a character, 16 px a line, line height 18).
#include "htmllabel/fixedmetricsurface.h"
#include "htmllabel/htmldocument.h"

#include <QImage>

#include <string>

namespace kelvorn::html::testing {

class LaidOutPage {
public:
    explicit LaidOutPage(const QString& html, int width = 400, int height = 300)
        : m_surface(width, height) {
        LabelSettings& s = m_doc.settings();
        s.EnableAnchors = true;
        s.EnableScroll = true;
        s.UnderlineLinks = true;
        s.DefaultFontName = QStringLiteral("Arial");
        s.DefaultFontSize = 10;
        s.DefaultPadding = 4;
        s.DefaultSpacing = 2;
        s.BackColor = 16121855;
        m_doc.setDocumentHTML(html);
        const ImageLoader loader = [this](const QString& source) {
            m_requests << source;
            if (source == QLatin1String("green"))
                return picture(10);
            if (source == QLatin1String("big"))
                return picture(12);
            return QImage();
        };
        m_doc.layout(m_surface, LayoutPass::Measuring, width, height, loader);
        m_surface.resize(qMax(width, m_doc.contentWidth()), qMax(height, m_doc.contentHeight()));
        m_doc.layout(m_surface, LayoutPass::Drawing, width, height, loader);
    }

    HtmlDocument& doc() { return m_doc; }
    const FixedMetricSurface& surface() const { return m_surface; }
    const QStringList& imageRequests() const { return m_requests; }

    // The first element written exactly so (tags) or holding the text.
    const HTMLElement& element(const QString& text, int occurrence = 0) const {
        for (const HTMLElement& e : m_doc.elements()) {
            if (e.Text == text && occurrence-- == 0)
                return e;
        }
        static HTMLElement none;
        return none;
    }

    // Every text drawn, as "text@x,y" joined by spaces ("_" for a space).
    std::string texts() const {
        QStringList parts;
        for (const auto& t : m_surface.texts()) {
            QString shown = t.text;
            shown.replace(QLatin1Char(' '), QLatin1Char('_'));
            parts << QStringLiteral("%1@%2,%3").arg(shown).arg(t.x).arg(t.y);
        }
        return parts.join(QLatin1Char(' ')).toStdString();
    }

    std::string lines() const {
        QStringList parts;
        for (const auto& l : m_surface.lines())
            parts << QStringLiteral("%1,%2-%3,%4").arg(l.x1).arg(l.y1).arg(l.x2).arg(l.y2);
        return parts.join(QLatin1Char(' ')).toStdString();
    }

    static std::string rect(const HTMLElement& e) {
        return QStringLiteral("%1,%2-%3,%4")
            .arg(e.Left)
            .arg(e.Top)
            .arg(e.Right)
            .arg(e.Bottom)
            .toStdString();
    }

private:
    static QImage picture(int size) {
        QImage image(size, size, QImage::Format_RGB32);
        image.fill(Qt::green);
        return image;
    }

    HtmlDocument m_doc;
    FixedMetricSurface m_surface;
    QStringList m_requests;
};

} // namespace kelvorn::html::testing
