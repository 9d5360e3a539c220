// SPDX-License-Identifier: GPL-3.0-or-later
#include "roster/downloadevents.h"

#include "roster/downloader.h"

namespace kelvorn::roster {
namespace {

const QString kWaitTag = QStringLiteral("WAIT");

} // namespace

DownloadEventRouter::DownloadEventRouter(WaitingWindow& mainWindow, QObject* parent)
    : QObject(parent), m_mainWindow(mainWindow) {
}

void DownloadEventRouter::connectTo(const Downloader& downloader) {
    // The signal carries seven values; the lambda takes only the first two, which Qt's connect
    // allows.
    connect(&downloader, &Downloader::TransferProgress, this,
            [this](qint64 bytes, qint64 bytesTotal) { onTransferProgress(bytes, bytesTotal); });
    connect(&downloader, &Downloader::TransferComplete, this,
            &DownloadEventRouter::onTransferComplete);
    connect(&downloader, &Downloader::TransferFailed, this, &DownloadEventRouter::onTransferFailed);
}

void DownloadEventRouter::onTransferProgress(qint64 bytes, qint64 bytesTotal) {
    // An unknown or zero total fills no bar and avoids dividing by zero.
    if (bytesTotal <= 0)
        return;
    const double fraction = double(bytes) / double(bytesTotal);
    // Only one overlay gets the progress: the shown guild chooser first, then the shown import
    // dialog, else the main window.
    if (shown(m_guildChooser))
        m_guildChooser->Wait(fraction);
    else if (shown(m_importDialog))
        m_importDialog->Wait(fraction);
    else
        m_mainWindow.Wait(fraction);
}

WaitingWindow* DownloadEventRouter::finishingWindow() const {
    if (shown(m_guildChooser) && m_guildChooser->tag() == kWaitTag)
        return m_guildChooser;
    if (shown(m_importDialog) && m_importDialog->tag() == kWaitTag)
        return m_importDialog;
    // The main window counts only when neither dialog is on screen; a shown dialog without the tag
    // yields nullptr, so its bar is left as it is.
    if (!shown(m_guildChooser) && !shown(m_importDialog))
        return &m_mainWindow;
    return nullptr;
}

void DownloadEventRouter::onTransferComplete() {
    if (WaitingWindow* window = finishingWindow())
        window->Wait(1);
}

void DownloadEventRouter::onTransferFailed() {
    if (WaitingWindow* window = finishingWindow())
        window->Wait(0);

    // Dialogs that exist but are not on screen are closed and discarded.
    for (WaitingWindow** dialog : {&m_guildChooser, &m_importDialog}) {
        if (*dialog && !(*dialog)->isVisible()) {
            WaitingWindow* discarded = *dialog;
            *dialog = nullptr;
            discarded->discard();
        }
    }
}

} // namespace kelvorn::roster
