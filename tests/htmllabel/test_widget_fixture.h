// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "htmllabel/htmllabel.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace kelvorn::html::test {

// A shown host window holding a label with the program's settings and the
// fixed metrics (a character 8 px wide, a line 16 + 2 px high at size 10).
// The control is 317 x 200: a 300 x 200 viewport beside the 17 px bar strip.
class LabelFixture : public ::testing::Test {
protected:
    void SetUp() override {
        host = std::make_unique<QWidget>();
        host->resize(400, 300);
        label = new HTMLLabel(host.get(), QtSurface::Metrics::Fixed);
        label->applyProgramSettings();
        label->setGeometry(0, 0, 317, 200);
        host->show();
        QCoreApplication::processEvents();
    }

    void show(const QString& html) {
        label->setDocumentHTML(html);
        label->refresh();
    }

    // n lines of text, each a word of its own.
    static QString lines(int n) {
        QString html;
        for (int i = 0; i < n; ++i)
            html += QStringLiteral("Zeile%1<br>").arg(i);
        return html;
    }

    const HTMLElement& element(int index) const {
        return label->document().elements().at(size_t(index));
    }

    int firstOfType(TagKind tagType) const {
        const auto& elements = label->document().elements();
        for (size_t i = 0; i < elements.size(); ++i) {
            if (elements[i].TagType == tagType)
                return int(i);
        }
        return -1;
    }

    // The middle of a link's rectangle, in viewport pixels.
    QPointF centre(const HTMLElement& link) const {
        return QPointF((link.Left + link.Right) / 2.0 - label->hScroll()->value(),
                       (link.Top + link.Bottom) / 2.0 - label->vScroll()->value());
    }

    void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QKeyEvent event(QEvent::KeyPress, key, modifiers);
        QCoreApplication::sendEvent(label->viewport(), &event);
    }

    void release(const QPointF& at, Qt::MouseButton button = Qt::LeftButton) {
        QMouseEvent event(QEvent::MouseButtonRelease, at, label->viewport()->mapToGlobal(at),
                          button, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(label->viewport(), &event);
    }

    void move(const QPointF& at, Qt::MouseButtons buttons = Qt::NoButton,
              Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QMouseEvent event(QEvent::MouseMove, at, label->viewport()->mapToGlobal(at), Qt::NoButton,
                          buttons, modifiers);
        QCoreApplication::sendEvent(label->viewport(), &event);
    }

    std::unique_ptr<QWidget> host;
    HTMLLabel* label = nullptr;
};

} // namespace kelvorn::html::test
