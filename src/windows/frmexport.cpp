// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/frmexport.h"

#include "core/commandwords.h"
#include "core/desktop.h"
#include "core/language.h"
#include "core/messages.h"
#include "core/settings.h"
#include "windows/settingswarning.h"
#include "export/exportpages.h"
#include "export/stylesheet.h"
#include "htmllabel/htmllabel.h"
#include "session/exportrun.h"
#include "windows/exportoptions.h"
#include "windows/picturestore.h"
#include "windows/twips.h"
#include "windows/waitoverlay.h"
#include "windows/windowreporting.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QScrollBar>

namespace kelvorn::windows {

using namespace core;

// The designed size becomes the minimum size, and the dialog is centred on the primary screen's
// available area. The page and the wait overlay are created before Wait(0) and ShowOptions, which
// both use them.
frmExport::frmExport(session::GuildSession& session, QWidget* parent)
    : QDialog(parent), m_session(session) {
    setObjectName(QStringLiteral("frmExport"));
    ReportInWindows(m_session);
    setWindowTitle(tr("Liste exportieren..."));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFont(QFont(QStringLiteral("Arial"), 9));
    // It can be made larger; its designed size is the least.
    resize(px(6090), px(5250));
    setMinimumSize(size());
    if (parent)
        setWindowIcon(parent->windowIcon());
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    auto* fraExport = new QGroupBox(this);
    m_fraExport = fraExport;
    fraExport->setObjectName(QStringLiteral("fraExport"));
    fraExport->setGeometry(twipRect(180, 135, 5730, 4920));
    m_htmExport = new html::HTMLLabel(fraExport);
    m_htmExport->setObjectName(QStringLiteral("htmExport"));
    m_htmExport->setGeometry(twipRect(15, 120, 5685, 4770));
    m_htmExport->applyProgramSettings();
    connect(m_htmExport, &html::HTMLLabel::hyperlinkClick, this, &frmExport::HyperlinkClick);
    // Every picture the page asks for, including the "1" and "0" box pictures, is answered by
    // ExportOptionPicture.
    connect(m_htmExport, &html::HTMLLabel::loadImage, this,
            [](const QString& source, QImage* image) { *image = ExportOptionPicture(source); });

    m_picWait = new WaitOverlay(this);
    m_picWait->label()->setText(
        tr("Einen Moment bitte, das Exportieren kann ein bisschen dauern..."));
    m_picWait->label()->setGeometry(twipRect(105, 240, 2370, 750));
    // The overlay is centred on the dialog here, and resizeEvent centres it again after every
    // resize.
    m_picWait->move((width() - m_picWait->width()) / 2, (height() - m_picWait->height()) / 2);

    Wait(0);
    ShowOptions(true);
}

// Any nonzero progress marks the dialog busy and disables the page, so no link can be clicked
// during an export. Zero ends that state. m_busy is what done, closeEvent and the Esc key check.
void frmExport::Wait(double progress) {
    m_busy = progress != 0;
    m_htmExport->setEnabled(progress == 0);
    m_picWait->showProgress(progress);
}

// The page is rebuilt from the stored options each time, so it always shows what was actually
// saved. processEvents lets the new page paint before a long step follows.
void frmExport::ShowOptions(bool keepScroll) {
    m_htmExport->setDocumentHTML(
        ExportDialogOptionsHTML(exporter::ReadExportOptions(m_session.state())));
    m_htmExport->refresh(true, true);
    if (!keepScroll)
        scrollToEnd();
    QCoreApplication::processEvents();
}

void frmExport::scrollToEnd() {
    QScrollBar* bar = m_htmExport->vScroll();
    // Its own flag: the whole label is disabled while an export runs.
    if (!bar->isEnabledTo(m_htmExport))
        return;
    bar->show();
    bar->setValue(bar->maximum());
}

void frmExport::HyperlinkClick(const QString& href) {
    GuildState& state = m_session.state();
    const exporter::ExportOptions options = exporter::ReadExportOptions(state);
    // Checked before the command: ticking box 16 itself does not yet count.
    const bool compactAfter = options.compactPage && href != commands::CreateCompact;
    bool closing = false;
    // CreateCompact keeps the current report so its results add to those of the command before it.
    // Every other command, CloseWindow included, starts from an empty report.
    if (href != commands::CreateCompact)
        m_lastReport = {};

    // A ticked box or a chosen page language changes a setting, not the pages.
    const bool setting = href.contains(QLatin1String("CHECK")) ||
                         href.startsWith(commands::PageLanguagePrefix);
    if (href.contains(QLatin1String("CHECK"))) {
        toggleOption(href);
    } else if (href.startsWith(commands::PageLanguagePrefix)) {
        choosePageLanguage(href.mid(commands::PageLanguagePrefix.size()));
    } else if (href == commands::ShowSingle || href == commands::PrintSingle) {
        const QString page = exporter::SinglePagePath(state);
        if (href == commands::ShowSingle)
            openOnDesktop(page, QString(), false);
        else
            desktop().print(page);
    } else if (href == commands::ShowSet || href == commands::PrintSet) {
        const QString page = session::FirstSetPagePath(state, options);
        if (href == commands::ShowSet)
            openOnDesktop(page, QString(), false);
        else
            desktop().print(page);
    } else if (href == commands::OpenFolder) {
        openOnDesktop(exporter::ExportFolder(state), QString(), true);
    } else if (href == commands::EditCss) {
        QString failure;
        // An empty path means the style sheet could not be prepared, and the failure text is
        // passed to the session instead. A found sheet opens with the guild folder as its working
        // folder.
        const QString path = exporter::StyleSheetForEditing(state, &failure);
        if (!path.isEmpty())
            openOnDesktop(path, GuildPaths(state).guildFolder(), false);
        else
            m_session.tell(failure);
    } else if (href == commands::RestoreCss) {
        restoreStyleSheet();
    } else if (href == commands::CreateCompact) {
        // The compact page's written files are appended to the report. A compact failure marks the
        // whole report failed, and the compact error replaces any earlier one.
        const session::ExportReport compact = session::ExportCompactPage(m_session, options);
        m_lastReport.written += compact.written;
        if (compact.failed) {
            m_lastReport.failed = true;
            m_lastReport.error = compact.error;
        }
        Wait(0);
    } else if (href == commands::CloseWindow) {
        closing = true;
    } else if (session::IsExportCommand(href)) {
        // The command is stored as the last export, in its repeated form, before the run. A failed
        // store only warns and the run goes on. ShowOptions(false) rebuilds the page, and that
        // rebuilt page becomes the base of the result page.
        warnUnlessStored(state, session::StoreLastExportCommand(
                                    state, session::RepeatedExportCommand(href)));
        ShowOptions(false);
        runExport(href, m_htmExport->documentHTML(), options);
    }
    // A word that is none of these comes from no page of the dialog: nothing.

    // A ticked box (or a chosen language) keeps the page where it is; every
    // other command shows its result at the end.
    if (isVisible() && !closing && !setting)
        scrollToEnd();
    if (compactAfter) {
        // The compact page that follows a setting leaves the page where it was.
        const int kept = m_htmExport->vScroll()->value();
        // The nested call has CreateCompact as its href, so its own compactAfter is false and the
        // recursion stops after one level.
        HyperlinkClick(commands::CreateCompact);
        if (setting)
            m_htmExport->vScroll()->setValue(kept);
    }
    // Last: a dialog that deletes itself on closing is not touched after.
    if (closing)
        close();
}

// While busy, every attempt to accept or reject the dialog is dropped without notice.
void frmExport::done(int result) {
    // Not while an export runs: the run lets events through and still needs
    // the dialog; the page's close link works again when it is done.
    if (m_busy)
        return;
    QDialog::done(result);
}

void frmExport::keyPressEvent(QKeyEvent* event) {
    // Esc with no modifiers goes through the close link's own path. While busy it is consumed, so
    // QDialog never gets it to reject the dialog.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        if (!m_busy)
            HyperlinkClick(commands::CloseWindow);
        return;
    }
    QDialog::keyPressEvent(event);
}

// If the desktop opens the path, nothing more happens. If it fails and the path does not exist,
// nothing is said either. Only a failure on an existing file or folder shows the warning with the
// path in native separators.
void frmExport::openOnDesktop(const QString& path, const QString& workingFolder, bool folder) {
    // A page that was never written opens nothing, and says nothing either.
    if (desktop().open(path, workingFolder) || !QFileInfo::exists(path))
        return;
    showWarning((folder ? tr("Es wurde kein Programm gefunden, das den Ordner öffnen "
                             "kann. Bitte öffnen Sie ihn von Hand:")
                        : tr("Es wurde kein Programm gefunden, das die Datei öffnen "
                             "kann. Bitte öffnen Sie sie von Hand:")) +
                QStringLiteral("\r\n\r\n") + QDir::toNativeSeparators(path));
}

void frmExport::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // The method returns early until all three children exist.
    if (!m_fraExport || !m_htmExport || !m_picWait)
        return;
    // The frame and the page keep their designed margins and take the rest.
    m_fraExport->setGeometry(px(180), px(135), width() - px(180) - px(180),
                             height() - px(135) - px(195));
    m_htmExport->setGeometry(px(15), px(120), m_fraExport->width() - px(15) - px(30),
                             m_fraExport->height() - px(120) - px(30));
    m_picWait->move((width() - m_picWait->width()) / 2, (height() - m_picWait->height()) / 2);
    if (isVisible())
        m_htmExport->refresh(true, true);
}

// Closing is refused while an export runs, the same rule done() follows.
void frmExport::closeEvent(QCloseEvent* event) {
    if (m_busy) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void frmExport::runExport(const QString& command, const QString& optionsPage,
                          const exporter::ExportOptions& options) {
    // The progress callback drives Wait, which keeps the page disabled until the final Wait(0).
    // The result page is built on optionsPage, the document shown just before the run. A data save
    // is recognised through RepeatedExportCommand mapping the command to CreateData.
    m_lastReport =
        session::RunExportCommand(m_session, command, options, [this](double p) { Wait(p); });
    const session::ExportReport& report = m_lastReport;
    const bool set = command == commands::CreateSet || command == commands::CreateFullSet;
    const bool dataSaved = session::RepeatedExportCommand(command) == commands::CreateData;
    m_htmExport->setDocumentHTML(report.failed ? ExportFailedHTML(optionsPage, report.error)
                                 : dataSaved   ? ExportDataResultHTML(optionsPage, report.written)
                                               : ExportResultHTML(optionsPage, set));
    m_htmExport->refresh(true, true);
    Wait(0);
    emit exportFinished(report.failed);
}

// The href is expected as a prefix, a dash and a number. With no dash the option stays 0 and
// isNumber stays false, so nothing is stored. optionsStored is emitted only when the store
// succeeded, yet the page is always redrawn with its scroll position kept.
void frmExport::toggleOption(const QString& href) {
    const int dash = href.indexOf(QLatin1Char('-'));
    bool isNumber = false;
    const int option = dash < 0 ? 0 : href.mid(dash + 1).toInt(&isNumber);
    if (isNumber && warnUnlessStored(m_session.state(),
                                     session::StoreExportOption(
                                         m_session.state(), option,
                                         !href.contains(QLatin1String("UNCHECK")))))
        emit optionsStored();
    ShowOptions(true);
}

void frmExport::choosePageLanguage(const QString& code) {
    // A code that is no language comes from no page of the dialog: nothing.
    if (const std::optional<Language> language = parseLanguage(code)) {
        // optionsStored is emitted only when the new language was actually stored. Otherwise
        // warnUnlessStored has already warned.
        if (warnUnlessStored(m_session.state(),
                             exporter::StorePageLanguage(m_session.state(), *language)))
            emit optionsStored();
    }
    ShowOptions(true);
}

void frmExport::restoreStyleSheet() {
    // Anything other than OK leaves the style sheet untouched. A failed restore is reported only
    // when it came with a non-empty failure text.
    if (userDialogs().ask(exporter::RestoreStyleSheetQuestion(), MessageButtons::OkCancel,
                          MessageIcon::Warning) != MessageAnswer::Ok)
        return;
    QString failure;
    if (!exporter::RestoreStyleSheet(m_session.state(), &failure) && !failure.isEmpty())
        m_session.tell(failure);
}

} // namespace kelvorn::windows
