// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>

namespace kelvorn::roster {

class Downloader;

// A window with a wait overlay: the main window, the guild chooser, the
// import dialog.
class WaitingWindow {
public:
    // 0 hides the overlay and enables the window; above 0 shows the bar at
    // that fraction.
    virtual void Wait(double progress) = 0;
    virtual bool isVisible() const = 0;
    // "WAIT" while the dialog runs a request whose end should fill its bar.
    virtual QString tag() const = 0;
    // Closes and discards the window (only asked of the two dialogs).
    virtual void discard() = 0;

protected:
    ~WaitingWindow() = default;
};

// The main window's handlers of the downloader's three events: progress goes
// to the overlay of whichever window waits; at a failure the overlay ends and
// dialogs left off screen are discarded. The failure itself comes back to the
// requester as a value, which tells a person of it.
class DownloadEventRouter final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DownloadEventRouter)
public:
    explicit DownloadEventRouter(WaitingWindow& mainWindow, QObject* parent = nullptr);

    // The dialogs while they exist (not owned); nullptr when closed. The router
    // forgets a dialog it discards.
    void setGuildChooser(WaitingWindow* dialog) { m_guildChooser = dialog; }
    void setImportDialog(WaitingWindow* dialog) { m_importDialog = dialog; }
    WaitingWindow* guildChooser() const { return m_guildChooser; }
    WaitingWindow* importDialog() const { return m_importDialog; }

    // Connects the three events of `downloader` to the handlers below.
    void connectTo(const Downloader& downloader);

    void onTransferProgress(qint64 bytes, qint64 bytesTotal);
    void onTransferComplete();
    void onTransferFailed();

private:
    // The window whose overlay the end of a transfer concerns; nullptr when a
    // dialog is on screen without waiting.
    WaitingWindow* finishingWindow() const;
    bool shown(const WaitingWindow* window) const { return window && window->isVisible(); }

    WaitingWindow& m_mainWindow;
    WaitingWindow* m_guildChooser = nullptr;
    WaitingWindow* m_importDialog = nullptr;
};

} // namespace kelvorn::roster
