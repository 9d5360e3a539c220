// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/sessionend.h"

#include "core/messages.h"

namespace kelvorn::app {

void EndSession(session::GuildSession& session) {
    const core::SettingsWrite stored = session.shutDown();
    // A SettingsWrite that tests false carries its error text, shown by showWarning.
    if (!stored && !session.state().silentMode())
        core::showWarning(stored.error);
}

} // namespace kelvorn::app
