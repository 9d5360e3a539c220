// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "session/exportrun.h"
#include "session/guildsession.h"

#include <QDialog>

namespace kelvorn::html {
class HTMLLabel;
}

namespace kelvorn::windows {

class WaitOverlay;

// The export dialog: the export options of the guild as check boxes, and
// links that export a single page, a set, a full set, show, print or open
// them, and edit or restore the style sheet. The main window opens it
// modally; the macro shows it without blocking and calls HyperlinkClick.
// It keeps nothing between clicks: options are read anew at every click.
// (The dialog is where options change; a click here is not a page build.)
class frmExport final : public QDialog {
    Q_OBJECT
public:
    explicit frmExport(session::GuildSession& session, QWidget* parent = nullptr);

    // 0 enables the page and hides the overlay; above 0 disables the page and
    // shows the overlay with the bar at that fraction.
    void Wait(double progress);
    // Rebuilds the options page; without keepScroll the view goes to the end.
    void ShowOptions(bool keepScroll);
    // Runs a command word of the page; returns when it is done.
    void HyperlinkClick(const QString& href);

    // What the last command wrote: an export command's pages with the compact
    // page that followed it (also for a macro that drives the dialog).
    const session::ExportReport& lastReport() const { return m_lastReport; }

    html::HTMLLabel* htmExport() const { return m_htmExport; }
    WaitOverlay* picWait() const { return m_picWait; }

signals:
    // An export command ran (pages written or not); the main window's status
    // page may now offer to repeat it.
    void exportFinished(bool failed);
    // An export option or the page language was stored.
    void optionsStored();

protected:
    void done(int result) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // Escape closes the dialog as its close link does.
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Runs an export command with the options read for this click.
    void runExport(const QString& command, const QString& resultPage,
                   const exporter::ExportOptions& options);
    void toggleOption(const QString& href);
    void choosePageLanguage(const QString& code);
    void restoreStyleSheet();
    void scrollToEnd();
    // Opens a page, the export folder or the style sheet with the desktop's
    // program; when none opens an existing one, a message names it so it can
    // be opened by hand.
    void openOnDesktop(const QString& path, const QString& workingFolder, bool folder);

    session::GuildSession& m_session;
    QWidget* m_fraExport = nullptr;
    html::HTMLLabel* m_htmExport = nullptr;
    WaitOverlay* m_picWait = nullptr;
    bool m_busy = false; // between Wait above 0 and Wait(0)
    session::ExportReport m_lastReport;
};

} // namespace kelvorn::windows
