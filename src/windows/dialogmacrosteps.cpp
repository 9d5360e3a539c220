// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/dialogmacrosteps.h"

#include "core/commandwords.h"
#include "windows/frmexport.h"
#include "windows/frmimport.h"
#include "windows/frmmain.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThread>

namespace kelvorn::windows {
using namespace core;

// processEvents runs first so the last result is painted before the thread sleeps. A pause of zero
// or less skips the sleep entirely.
void DialogMacroSteps::pause() {
    QCoreApplication::processEvents();
    if (m_window.macroPause() > 0)
        QThread::msleep(static_cast<unsigned long>(m_window.macroPause()));
}

session::ImportReport DialogMacroSteps::runImport(const QString& command) {
    m_window.RunImport();
    // A download error may discard the dialog under the run.
    QPointer<frmImport> dialog = m_window.importDialog();
    dialog->HyperlinkClick(command);
    session::ImportReport report;
    if (dialog)
        report = dialog->lastReport();
    pause();
    if (dialog)
        dialog->HyperlinkClick(commands::CloseWindow);
    return report;
}

session::ExportReport DialogMacroSteps::runExport(const QString& command) {
    frmExport* dialog = m_window.exportDialog();
    if (!dialog->isVisible())
        dialog->show();
    dialog->HyperlinkClick(command);
    // The report has to be read before the close click. frmExport::HyperlinkClick empties
    // m_lastReport for every command except CreateCompact, and that includes CloseWindow.
    const session::ExportReport report = dialog->lastReport();
    dialog->HyperlinkClick(commands::CloseWindow);
    pause();
    return report;
}

} // namespace kelvorn::windows
