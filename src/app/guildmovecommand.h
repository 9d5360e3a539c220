// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/exitstatus.h"

#include "session/guildsession.h"

#include <QString>

namespace kelvorn::app {

// --move-guild-to URI: copies the current guild to the PostgreSQL server of
// that connection line and switches its settings there. ExitOk with one line
// on standard output when moved; ExitFailed with one German line on standard
// error when not (no guild chosen, server unreachable, guild already there),
// and nothing changed then.
int RunGuildMove(session::GuildSession& session, const QString& connectionLine);

} // namespace kelvorn::app
