// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "roster/downloadevents.h"
#include "session/importrun.h"

#include <QWidget>

class QGroupBox;

namespace kelvorn::html {
class HTMLLabel;
}

namespace kelvorn::windows {

class WaitOverlay;

// The import dialog: takes the roster's characters that are not stored yet
// into the guild, the active ones or all. Shown without blocking; a macro
// drives it by calling HyperlinkClick with the stored command word and then
// "CLOSE_WINDOW". It tells the main window what to do through its signals.
class frmImport final : public QWidget {
    Q_OBJECT
public:
    explicit frmImport(session::GuildSession& session, QWidget* parent = nullptr);
    ~frmImport() override;

    // 0 enables the label and hides the overlay; above 0 disables only the
    // label and shows the overlay with the bar at that fraction.
    void Wait(double progress);
    // The start page with its three command links.
    void ShowImportPage();
    // "IMPORT_ACTIVE", "IMPORT_ALL", "CLOSE_WINDOW", or the name of an
    // imported character (shown in the main window; the dialog stays open).
    void HyperlinkClick(const QString& href);

    // "WAIT" while an import runs, otherwise empty.
    QString tag() const { return m_tag; }
    // What the last import did (also for a macro that drives the dialog).
    const session::ImportReport& lastReport() const { return m_lastReport; }

    html::HTMLLabel* htmImport() const { return m_htmImport; }
    QGroupBox* fraImport() const { return m_fraImport; }
    WaitOverlay* waitOverlay() const { return m_picWait; }

signals:
    // A character's link was clicked: the main window's member list shows it.
    void characterClicked(const QString& name);
    // Characters were taken over: the member list is rebuilt, the info panel emptied.
    void membersChanged();
    // Any click was handled, closing included: the status page is rebuilt.
    void clickHandled();

protected:
    void closeEvent(QCloseEvent* event) override;
    // Escape closes the dialog as its close link does.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void runImport(const QString& command);

    // The dialog as the download events see it.
    class WaitTarget final : public roster::WaitingWindow {
    public:
        explicit WaitTarget(frmImport& dialog) : m_dialog(dialog) {}
        void Wait(double progress) override { m_dialog.Wait(progress); }
        bool isVisible() const override { return m_dialog.isVisible(); }
        QString tag() const override { return m_dialog.tag(); }
        void discard() override;

    private:
        frmImport& m_dialog;
    };

    session::GuildSession& m_session;
    WaitTarget m_waitTarget{*this};
    QString m_tag;
    session::ImportReport m_lastReport;
    QGroupBox* m_fraImport = nullptr;
    html::HTMLLabel* m_htmImport = nullptr;
    WaitOverlay* m_picWait = nullptr;
};

} // namespace kelvorn::windows
