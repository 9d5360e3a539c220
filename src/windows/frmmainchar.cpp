// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/frmmainchar.h"

#include "core/members.h"
#include "core/messages.h"
#include "core/namelinks.h"
#include "htmllabel/htmllabel.h"
#include "windows/mainchar.h"
#include "windows/twips.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>

namespace kelvorn::windows {
using namespace core;

// A parentless Qt::Dialog window is top-level. Because of WA_DeleteOnClose, every path that calls
// close() (Escape or a link click) ends the widget's life, so a caller must not use its pointer
// afterwards.
frmMainChar::frmMainChar(session::GuildSession& session)
    : QWidget(nullptr, Qt::Dialog), m_session(session) {
    setObjectName(QStringLiteral("frmMainChar"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("Hauptchar auswählen"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFont(QFont(QStringLiteral("Arial"), 9));
    // The size and the geometries below are in twips, turned into pixels by px and twipRect.
    setFixedSize(px(4335), px(6195));

    m_lblCaption = new QLabel(this);
    m_lblCaption->setObjectName(QStringLiteral("lblCaption"));
    m_lblCaption->setGeometry(twipRect(165, 120, 3975, 585));
    m_lblCaption->setWordWrap(true);
    m_lblCaption->setTextFormat(Qt::PlainText);
    auto* frame = new QGroupBox(this);
    frame->setGeometry(twipRect(180, 675, 3975, 5340));
    m_htmMainChar = new html::HTMLLabel(frame);
    m_htmMainChar->setObjectName(QStringLiteral("htmMainChar"));
    m_htmMainChar->setGeometry(twipRect(15, 120, 3930, 5175));
    m_htmMainChar->applyProgramSettings();
    connect(m_htmMainChar, &html::HTMLLabel::hyperlinkClick, this,
            &frmMainChar::htmMainChar_HyperlinkClick);
}

QString frmMainChar::firstWord() const {
    // This is built from m_charName, so it names the character the chooser was opened for, not the
    // main character clicked.
    return LinkedCharacterName(m_charName);
}

void frmMainChar::InitializeForm(const QString& strCharName) {
    m_charName = strCharName;
    LoadMainCharList();
    // The caption takes the name through NameFromLinkTarget, while m_charName keeps strCharName
    // unchanged for the list and for storing the choice.
    m_lblCaption->setText(MainCharQuestion(NameFromLinkTarget(strCharName)));
    // With no primary screen the window keeps its default position.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    // show() returns at once; the result arrives later through mainCharChosen.
    show();
}

void frmMainChar::LoadMainCharList() {
    GuildStore* store = m_session.store();
    // Without a store the label keeps its current document, which is empty on the first call.
    if (!store)
        return;
    m_htmMainChar->setDocumentHTML(MainCharListHTML(*store, m_charName));
    m_htmMainChar->refresh();
}

void frmMainChar::keyPressEvent(QKeyEvent* event) {
    // Only a bare Escape closes the chooser; Escape with a modifier goes on to QWidget.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void frmMainChar::htmMainChar_HyperlinkClick(const QString& href) {
    GuildStore* store = m_session.store();
    // With no store nothing is stored and no warning appears. A failed store shows the warning,
    // but the signal is still sent and the window still closes.
    if (store && !StoreMainCharChoice(*store, m_charName, href))
        showWarning(tr("Der Hauptchar wurde nicht gespeichert.\r\n\r\n%1").arg(store->errorText()));
    emit mainCharChosen(firstWord());
    close();
}

} // namespace kelvorn::windows
