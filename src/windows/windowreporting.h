// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "session/departures.h"
#include "session/guildsession.h"

#include <QObject>

namespace kelvorn::windows {

// The window's way with departed characters: a person is asked through the
// message and question dialogs; while the program runs silently (the
// unattended run shown in the window) the unattended rules answer.
class WindowDepartures final : public QObject, public session::DepartureDecisions {
    Q_OBJECT
public:
    explicit WindowDepartures(session::GuildSession& session);

    core::MessageAnswer removeDeparted(const QString& question) override;
    bool handOverAlts(const QString& question) override;
    BrokenRoster brokenRoster(const QString& question) override;

private:
    const core::GuildState& m_state;
    session::UnattendedDepartures m_unattended;
};

// Makes the session report as the windows do: a failure in a warning box
// (none while silent), departed characters judged by WindowDepartures. Every
// window over the session calls it; once is enough, more do no harm.
void ReportInWindows(session::GuildSession& session);

} // namespace kelvorn::windows
