// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/failurenotice.h"
#include "core/guilddatabase.h"
#include "core/settings.h"
#include "core/guildstate.h"
#include "notify/webhookdelivery.h"
#include "roster/downloader.h"
#include "roster/downloadevents.h"
#include "roster/rosterrequests.h"
#include "session/departures.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

namespace kelvorn::exporter {
class StatisticsCache;
}

namespace kelvorn::session {

// What a run did, for the windows, the unattended run and its log.
struct RunReport {
    bool failed = false;
    // German lines, one per message the run gave (whoever was told of them).
    QStringList messages;
    // The run its changes were recorded under in the history; 0 for none.
    qint64 run = 0;
    // One German line when the guild's notice of the run could not be
    // delivered (it is kept for the next run). It never fails the run.
    QString notice;
    // German lines that warn without the run failing (a watched player back
    // in the guild); the unattended run prints and logs them, its status
    // stays as it is.
    QStringList warnings;
};

// The guild session: owns the program's state (the current guild, its roster
// address), the guild database connection, the downloader with the roster
// requests over it, and the handlers of its events. Windows show it and
// forward clicks; the unattended run drives it without a window. What fails
// comes back in the runs' reports; how a person hears of it, and who decides
// about departed characters, the caller chooses (setFailureNotice,
// setDepartureDecisions).

class GuildSession final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(GuildSession)
public:
    explicit GuildSession(const QString& homeFolder, QObject* parent = nullptr);
    ~GuildSession() override;

    core::GuildState& state() { return m_state; }
    const core::GuildState& state() const { return m_state; }
    core::GuildDatabase& database() { return m_database; }
    // Null while no guild is chosen or its file cannot be opened.
    core::SqlConnection* connection() { return m_database.GetConnection(); }
    // The guild's store over that connection; null when connection() is.
    core::GuildStore* store() { return m_database.GetStore(); }

    // mvrDownload, the roster requests over it, and the handlers of its events.
    roster::Downloader& downloader() { return m_downloader; }
    roster::RosterRequests& rosterRequests() { return m_rosterRequests; }
    roster::DownloadEventRouter& downloadEvents() { return m_downloadEvents; }

    // The statistics block of the last export, reused by the other pages of
    // a set; kept for the whole run.
    exporter::StatisticsCache& statistics() { return *m_statistics; }

    // Whether changes are recorded in the history and removed characters kept
    // as former members. On; switched off only to measure what recording costs.
    bool recordsHistory() const { return m_recordsHistory; }
    void setRecordsHistory(bool on) { m_recordsHistory = on; }

    // How the guild's notices are delivered (tries, time); from the
    // environment unless set.
    notify::DeliveryLimits& noticeLimits() { return m_noticeLimits; }
    // The line of the last run's failed notice delivery; empty once a notice
    // went out or there was nothing to send.
    QString noticeLine() const { return m_noticeLine; }
    void setNoticeLine(const QString& line) { m_noticeLine = line; }
    // Whether each committed run records its snapshot (counts of characters,
    // active players, joins, departures) in tblRuns. On; switched off only to
    // measure what the snapshot costs.
    bool recordsSnapshots() const { return m_recordsSnapshots; }
    void setRecordsSnapshots(bool on) { m_recordsSnapshots = on; }

    // The moment a run records (and the officer's lists count from): the
    // clock unless set, so tests can drive runs over simulated days. A null
    // moment goes back to the clock.
    QDateTime runMoment() const;
    void setRunMoment(const QDateTime& moment) { m_runMoment = moment; }

    // How a person hears of a failure the session or its runs meet (a failed
    // download, database opening or write, an export that stopped): the
    // window shows a box, the command line prints a line. None by default:
    // the reports carry every message regardless.
    void setFailureNotice(core::FailureNotice notice) { m_notice = std::move(notice); }
    const core::FailureNotice& failureNotice() const { return m_notice; }
    // Tells `message` through the notice, when one is set.
    void tell(const QString& message) const {
        if (m_notice)
            m_notice(message);
    }

    // Who decides about departed characters in runs whose caller passes no
    // decisions (not owned; nullptr goes back to the default): the window
    // asks a person; by default the unattended rules answer.
    void setDepartureDecisions(DepartureDecisions* decisions) { m_decisions = decisions; }
    DepartureDecisions& departureDecisions() {
        return m_decisions ? *m_decisions : m_unattended;
    }

    // The main window's overlay for download progress; null without a window.
    void setMainWindow(roster::WaitingWindow* window) { m_mainWindow.target = window; }

    // Start-up: the stored guild name and roster address of the program
    // settings file. True when either is missing, so a guild must be chosen.
    bool loadStoredGuild();
    // Writes the current guild name and roster address into the program
    // settings file; the German line naming the file when that failed.
    core::SettingsWrite storeGuild();
    // Shut-down: stores the guild name and roster address, removes the local
    // roster copies, and tells how storing went (for the caller to report).
    // Runs once; later calls do nothing.
    core::SettingsWrite shutDown();

private:
    // Forwards to the main window while one is set, else does nothing.
    class MainWindowSlot final : public roster::WaitingWindow {
    public:
        void Wait(double progress) override {
            if (target)
                target->Wait(progress);
        }
        bool isVisible() const override { return target && target->isVisible(); }
        QString tag() const override { return QString(); }
        void discard() override {}
        roster::WaitingWindow* target = nullptr;
    };

    core::GuildState m_state;
    core::FailureNotice m_notice;
    core::GuildDatabase m_database{m_state};
    roster::Downloader m_downloader;
    roster::RosterRequests m_rosterRequests{m_state, m_downloader};
    MainWindowSlot m_mainWindow;
    roster::DownloadEventRouter m_downloadEvents{m_mainWindow};
    UnattendedDepartures m_unattended;
    DepartureDecisions* m_decisions = nullptr;
    std::unique_ptr<exporter::StatisticsCache> m_statistics;
    bool m_shutDown = false;
    bool m_recordsHistory = true;
    notify::DeliveryLimits m_noticeLimits = notify::DeliveryLimitsFromEnvironment();
    QString m_noticeLine;
    bool m_recordsSnapshots = true;
    QDateTime m_runMoment;
};

} // namespace kelvorn::session
