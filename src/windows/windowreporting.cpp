// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/windowreporting.h"

#include "core/messages.h"

namespace kelvorn::windows {
using namespace core;

// Connects a GuildSession to the window dialogs: failures go to a warning box, and departure
// questions go to a WindowDepartures object. Each of the three answers checks the state's silent
// mode at the moment it is asked, so the same object either asks a person or defers to
// UnattendedDepartures as the mode changes. The object is a child of the session, and
// ReportInWindows looks for it among the session's direct children before creating one.
WindowDepartures::WindowDepartures(session::GuildSession& session)
    : QObject(&session), m_state(session.state()) {}

MessageAnswer WindowDepartures::removeDeparted(const QString& question) {
    if (m_state.silentMode())
        return m_unattended.removeDeparted(question);
    return userDialogs().ask(question, MessageButtons::YesNoCancel, MessageIcon::Question);
}

bool WindowDepartures::handOverAlts(const QString& question) {
    if (m_state.silentMode())
        return m_unattended.handOverAlts(question);
    // Cancel is not offered here; only Yes hands the alts over.
    return userDialogs().ask(question, MessageButtons::YesNo, MessageIcon::Warning) ==
           MessageAnswer::Yes;
}

WindowDepartures::BrokenRoster WindowDepartures::brokenRoster(const QString& question) {
    if (m_state.silentMode())
        return m_unattended.brokenRoster(question);
    // The default button is No, and any answer but Yes keeps every character.
    return userDialogs().ask(question, MessageButtons::YesNoDefaultNo, MessageIcon::Warning) ==
                   MessageAnswer::Yes
               ? BrokenRoster::Remove
               : BrokenRoster::KeepAll;
}

void ReportInWindows(session::GuildSession& session) {
    const GuildState& state = session.state();
    session.setFailureNotice([&state](const QString& message) {
        if (!state.silentMode())
            showWarning(message);
    });
    // Reusing an existing direct child keeps repeated calls from adding further WindowDepartures
    // objects to the session.
    auto* decisions = session.findChild<WindowDepartures*>(QString(), Qt::FindDirectChildrenOnly);
    if (!decisions)
        decisions = new WindowDepartures(session);
    session.setDepartureDecisions(decisions);
}

} // namespace kelvorn::windows
