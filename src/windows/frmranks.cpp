// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/frmranks.h"

#include "core/members.h"
#include "core/messages.h"
#include "htmllabel/htmllabel.h"
#include "windows/commandlineedit.h"
#include "windows/ranks.h"
#include "windows/twips.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace kelvorn::windows {
using namespace core;

// Only a reference to the store is kept, so the store must outlive the dialog.
frmRanks::frmRanks(GuildStore& store, QWidget* parent) : QDialog(parent), m_store(store) {
    setObjectName(QStringLiteral("frmRanks"));
    setWindowTitle(tr("Gildenränge"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFont(QFont(QStringLiteral("Arial"), 9));
    setFixedSize(px(6075), px(5250));
    // The dialog borrows the icon only when it has an owner.
    if (parent)
        setWindowIcon(parent->windowIcon());
    // Centred on the screen; a placed dialog is not moved over its owner.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    auto* fraRanks = new QGroupBox(this);
    fraRanks->setObjectName(QStringLiteral("fraRanks"));
    fraRanks->setGeometry(twipRect(180, 135, 5730, 4920));
    m_htmRanks = new html::HTMLLabel(fraRanks);
    m_htmRanks->setObjectName(QStringLiteral("htmRanks"));
    m_htmRanks->setGeometry(twipRect(15, 120, 5685, 4770));
    m_htmRanks->applyProgramSettings();
    m_txtEdit = new CommandLineEdit(fraRanks);
    m_txtEdit->setObjectName(QStringLiteral("txtEdit"));
    m_txtEdit->setStyleSheet(QStringLiteral("background: white;"));
    m_txtEdit->setGeometry(twipRect(1860, 255, 2580, 330));
    // The box stays hidden until a rank link is clicked.
    m_txtEdit->hide();

    connect(m_htmRanks, &html::HTMLLabel::hyperlinkClick, this, &frmRanks::htmRanks_HyperlinkClick);
    connect(m_htmRanks, &html::HTMLLabel::mouseMove, this, &frmRanks::htmRanks_MouseMove);
    connect(m_txtEdit, &CommandLineEdit::enterPressed, this, &frmRanks::txtEditEnter);
    connect(m_txtEdit, &CommandLineEdit::escapePressed, this, &frmRanks::txtEditEscape);
    connect(m_txtEdit, &CommandLineEdit::focusLost, this, &frmRanks::txtEditFocusLost);
    LoadRanks();
}

void frmRanks::LoadRanks() {
    m_htmRanks->setDocumentHTML(RanksHTML(m_store));
    m_htmRanks->refresh();
}

void frmRanks::htmRanks_MouseMove(int, int, float, float y) {
    // Kept in twips for the next click. For example, 240.5 becomes 240 and 241.5 becomes 242.
    m_lastMouseY = int(std::nearbyint(y)); // halves to even
}

void frmRanks::htmRanks_HyperlinkClick(const QString& href) {
    // The box gets the rank's current title, fully selected, so typing replaces it.
    m_txtEdit->setText(RankTitle(m_store, href));
    m_txtEdit->selectAll();
    const int labelWidth = m_htmRanks->width();
    // If the label is 380 px wide, the box starts at x 114 with width 228. Its top is the last
    // mouse y, and its height is unchanged.
    m_txtEdit->setGeometry(int(labelWidth * 0.3), px(m_lastMouseY), int(labelWidth * 0.6),
                           m_txtEdit->height());
    // The clicked target is remembered, so Enter stores under that rank even if the mouse has
    // moved since.
    m_editTag = href;
    m_txtEdit->show();
    m_txtEdit->raise();
    m_txtEdit->setFocus(Qt::OtherFocusReason);
}

void frmRanks::txtEditEnter() {
    // The box is hidden before storing. Focus lost to the warning box then finds it invisible and
    // does not store a second time.
    m_txtEdit->hide();
    if (!StoreRankTitle(m_store, m_editTag, m_txtEdit->text()))
        showWarning(
            tr("Der Rangtitel wurde nicht gespeichert.\r\n\r\n%1").arg(m_store.errorText()));
    // The list is reloaded whether or not the store succeeded, so it shows what the store holds.
    LoadRanks();
}

void frmRanks::done(int result) {
    // Closing the dialog while a title is being edited stores nothing.
    m_txtEdit->hide();
    QDialog::done(result);
}

void frmRanks::txtEditEscape() {
    // The text is not stored; the next click overwrites it through setText.
    m_txtEdit->hide();
}

void frmRanks::txtEditFocusLost() {
    // Losing focus counts as Enter only while the box is shown; after Enter, Escape or done it
    // does nothing.
    if (m_txtEdit->isVisible())
        txtEditEnter();
}

} // namespace kelvorn::windows
