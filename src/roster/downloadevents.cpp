// SPDX-License-Identifier: GPL-3.0-or-later
#include "roster/downloadevents.h"

#include "core/guildstate.h"
#include "core/messages.h"
#include "roster/downloader.h"

#include <QCoreApplication>

namespace kelvorn::roster {
namespace {

const QString kWaitTag = QStringLiteral("WAIT");

} // namespace

DownloadEventRouter::DownloadEventRouter(const core::GuildState& state, WaitingWindow& mainWindow,
                                         QObject* parent)
    : QObject(parent), m_state(state), m_mainWindow(mainWindow) {
}

void DownloadEventRouter::connectTo(const Downloader& downloader) {
    connect(&downloader, &Downloader::TransferProgress, this,
            [this](qint64 bytes, qint64 bytesTotal) { onTransferProgress(bytes, bytesTotal); });
    connect(&downloader, &Downloader::TransferComplete, this,
            &DownloadEventRouter::onTransferComplete);
    connect(&downloader, &Downloader::TransferError, this, &DownloadEventRouter::onTransferError);
}

void DownloadEventRouter::onTransferProgress(qint64 bytes, qint64 bytesTotal) {
    if (bytesTotal <= 0)
        return;
    const double fraction = double(bytes) / double(bytesTotal);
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
    if (!shown(m_guildChooser) && !shown(m_importDialog))
        return &m_mainWindow;
    return nullptr;
}

void DownloadEventRouter::onTransferComplete() {
    if (WaitingWindow* window = finishingWindow())
        window->Wait(1);
}

QString DownloadEventRouter::errorMessage(const QString& description, int code) {
    return QCoreApplication::translate("Download", "Fehler beim Downloaden!\r\n\r\n%1: %2")
        .arg(QString::number(code), description);
}

void DownloadEventRouter::onTransferError(const QString& description, int code,
                                          const QString& /*url*/) {
    if (!m_state.silentMode())
        core::showWarning(errorMessage(description, code));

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
