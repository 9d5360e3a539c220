// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "roster/downloadevents.h"
#include "roster/rosterrequests.h"
#include "session/guildsession.h"

#include <QWidget>

class QCloseEvent;
class QComboBox;
class QLabel;
class QPushButton;

namespace kelvorn::windows {

class WaitOverlay;

// The guild chooser: a server from the roster service's server list, a
// realm, then a guild of that realm's guild list. Picking a guild makes it
// the current guild at once; OK or the window frame only close the dialog.
class frmGetURL final : public QWidget {
    Q_OBJECT
public:
    explicit frmGetURL(session::GuildSession& session, QWidget* parent = nullptr);
    ~frmGetURL() override;

    // Shows the dialog (not modal) and fills the server list.
    void InitializeForm();
    // 0 enables the dialog and hides the overlay; above 0 disables it and
    // shows the overlay with the bar at that fraction.
    void Wait(double progress);
    // "WAIT" while the guild list is fetched, otherwise empty.
    QString tag() const { return m_tag; }

    void cboServers_Click();
    void cboRealm_Click();
    void cboGuilds_Click();

    QLabel* lblDesc(int index) const { return m_lblDesc[index]; }
    QComboBox* cboServers() const { return m_cboServers; }
    QComboBox* cboRealm() const { return m_cboRealm; }
    QComboBox* cboGuilds() const { return m_cboGuilds; }
    QPushButton* cmdOK() const { return m_cmdOK; }
    WaitOverlay* picWait() const { return m_picWait; }

signals:
    // A guild was picked and stored; the main window runs its change
    // handling once more.
    void guildChosen();

protected:
    // Closing cancels the chooser's own running download: nobody waits for
    // it any more, so it ends without a message.
    void closeEvent(QCloseEvent* event) override;

private:
    // The dialog as the roster requests and the download events see it.
    class Adapter final : public roster::WaitingWindow, public roster::ServerRealmChoice {
    public:
        explicit Adapter(frmGetURL& dialog) : m_dialog(dialog) {}
        void Wait(double progress) override { m_dialog.Wait(progress); }
        bool isVisible() const override { return m_dialog.isVisible(); }
        QString tag() const override { return m_dialog.tag(); }
        void discard() override { m_dialog.close(); }
        QString serverText() const override;
        QString realmText() const override;

    private:
        frmGetURL& m_dialog;
    };

    QComboBox* addList(const QRect& geometry, const char* name);
    // Runs one roster request of the dialog; false when the dialog was closed
    // meanwhile (it may then be gone: the caller must not touch it).
    template <typename Request>
    bool fetch(Request request);

    session::GuildSession& m_session;
    Adapter m_adapter{*this};
    QString m_tag;
    bool m_fetching = false;
    bool m_closed = false;
    QLabel* m_lblDesc[4] = {};
    QComboBox* m_cboServers = nullptr;
    QComboBox* m_cboRealm = nullptr;
    QComboBox* m_cboGuilds = nullptr;
    QPushButton* m_cmdOK = nullptr;
    WaitOverlay* m_picWait = nullptr;
};

// Adds an entry to a drop-down list at its place in alphabetical order
// (German collation, letter case ignored; equal names after the ones there)
// and returns its index.
int AddSorted(QComboBox* list, const QString& text, const QVariant& data = QVariant());

} // namespace kelvorn::windows
