// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/frmimport.h"

#include "core/commandwords.h"
#include "core/messages.h"
#include "windows/settingswarning.h"
#include "htmllabel/htmllabel.h"
#include "windows/importpage.h"
#include "windows/twips.h"
#include "windows/waitoverlay.h"
#include "windows/windowreporting.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>

namespace kelvorn::windows {
using namespace core;

frmImport::frmImport(session::GuildSession& session, QWidget* parent)
    : QWidget(parent, Qt::Dialog), m_session(session) {
    setObjectName(QStringLiteral("frmImport"));
    ReportInWindows(m_session);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("Importieren..."));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFont(QFont(QStringLiteral("Arial"), 9));
    setFixedSize(px(6075), px(5250));

    m_fraImport = new QGroupBox(this);
    m_fraImport->setObjectName(QStringLiteral("fraImport"));
    m_fraImport->setGeometry(twipRect(180, 135, 5730, 4920));
    m_htmImport = new html::HTMLLabel(m_fraImport);
    m_htmImport->setObjectName(QStringLiteral("htmImport"));
    m_htmImport->setGeometry(twipRect(15, 120, 5685, 4770));
    m_htmImport->applyProgramSettings();
    connect(m_htmImport, &html::HTMLLabel::hyperlinkClick, this, &frmImport::HyperlinkClick);

    m_picWait = new WaitOverlay(m_fraImport, WaitOverlay::Layout::InFrame);
    // "Abbrechen" ends the roster download; the import then fails and takes nothing over.
    m_picWait->offerCancel();
    connect(m_picWait, &WaitOverlay::cancelRequested, this,
            [this] { m_session.downloader().CancelTransfer(); });
    m_picWait->move((width() - m_picWait->width()) / 2, (height() - m_picWait->height()) / 2);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    m_session.downloadEvents().setImportDialog(&m_waitTarget);
    Wait(0);
    ShowImportPage();
}

frmImport::~frmImport() {
    if (m_session.downloadEvents().importDialog() == &m_waitTarget)
        m_session.downloadEvents().setImportDialog(nullptr);
}

void frmImport::WaitTarget::discard() {
    m_dialog.hide();
    m_dialog.close();
}

void frmImport::Wait(double progress) {
    m_htmImport->setEnabled(progress == 0);
    m_picWait->showProgress(progress);
}

void frmImport::ShowImportPage() {
    m_htmImport->setDocumentHTML(ImportStartPage());
    m_htmImport->refresh();
    QCoreApplication::processEvents();
}

void frmImport::HyperlinkClick(const QString& href) {
    if (href == commands::ImportActive || href == commands::ImportAll) {
        runImport(href);
    } else if (href == commands::CloseWindow) {
        hide();
        close();
    } else {
        emit characterClicked(href);
    }
    emit clickHandled();
}

void frmImport::runImport(const QString& command) {
    m_tag = commands::WaitTag;
    Wait(0.001);
    warnUnlessStored(m_session.state(), session::RememberImportCommand(m_session.state(), command));
    ShowImportPage();
    m_lastReport = session::RunImport(m_session, command == commands::ImportAll);
    if (!m_lastReport.imported.isEmpty())
        emit membersChanged();
    // The label holds the start page set above (kept in its own normalised
    // form); the result goes below the page as it was built.
    m_htmImport->setDocumentHTML(
        ImportResultPage(ImportStartPage(), m_lastReport.imported, m_lastReport.failed));
    m_htmImport->refresh();
    Wait(0);
    m_tag.clear();
    // A marked player back in the guild; while silent the run's report
    // carries the lines to standard error and the run log instead.
    if (!m_lastReport.warnings.isEmpty() && !m_session.state().silentMode())
        showWarning(m_lastReport.warnings.join(QStringLiteral("\r\n")));
}

void frmImport::keyPressEvent(QKeyEvent* event) {
    if (event->key() != Qt::Key_Escape || event->modifiers() != Qt::NoModifier) {
        QWidget::keyPressEvent(event);
        return;
    }
    if (m_tag != commands::WaitTag)
        HyperlinkClick(commands::CloseWindow);
    event->accept();
}

void frmImport::closeEvent(QCloseEvent* event) {
    // Closed by its frame while an import runs, the dialog would be gone
    // under the run; it closes once the run is over.
    if (m_tag == commands::WaitTag) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

} // namespace kelvorn::windows
