// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/messages.h"
#include "session/departures.h"
#include "session/guildsession.h"

namespace kelvorn::testing {

// What the windows install on a session, over the installed dialogs (the
// scripted double in tests): failures in a box and departed characters
// asked about, both unless the program runs silently, when the unattended
// rules answer.
class DialogDepartures final : public QObject, public session::DepartureDecisions {
public:
    // Kept by the session, which it serves.
    explicit DialogDepartures(session::GuildSession& session)
        : QObject(&session), m_state(session.state()) {}
    core::MessageAnswer removeDeparted(const QString& question) override {
        if (m_state.silentMode())
            return m_unattended.removeDeparted(question);
        return core::userDialogs().ask(question, core::MessageButtons::YesNoCancel,
                                       core::MessageIcon::Question);
    }
    bool handOverAlts(const QString& question) override {
        if (m_state.silentMode())
            return m_unattended.handOverAlts(question);
        return core::userDialogs().ask(question, core::MessageButtons::YesNo,
                                       core::MessageIcon::Warning) == core::MessageAnswer::Yes;
    }
    BrokenRoster brokenRoster(const QString& question) override {
        if (m_state.silentMode())
            return m_unattended.brokenRoster(question);
        return core::userDialogs().ask(question, core::MessageButtons::YesNoDefaultNo,
                                       core::MessageIcon::Warning) == core::MessageAnswer::Yes
                   ? BrokenRoster::Remove
                   : BrokenRoster::KeepAll;
    }

private:
    const core::GuildState& m_state;
    session::UnattendedDepartures m_unattended;
};

// Installs both on `session`.
inline void ReportThroughDialogs(session::GuildSession& session) {
    const core::GuildState& state = session.state();
    session.setFailureNotice([&state](const QString& message) {
        if (!state.silentMode())
            core::showWarning(message);
    });
    session.setDepartureDecisions(new DialogDepartures(session));
}

} // namespace kelvorn::testing
