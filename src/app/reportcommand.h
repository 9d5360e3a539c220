// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/unattended.h"

#include "session/guildsession.h"

#include <QString>

namespace kelvorn::app {

// --report LIST: writes the officer's list of the current guild to standard
// output, without a window or a message box. ExitOk when written,
// ExitFailed (one German line on standard error) when no guild is chosen or
// its database cannot be opened. The word is one OfficerReportFromWord knows.
int RunOfficerReport(session::GuildSession& session, const QString& word);

} // namespace kelvorn::app
