// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/exitstatus.h"
#include "app/standarderrordialogs.h"

#include "session/macrorun.h"

#include <QStringList>

namespace kelvorn::app {

// The end of an unattended run: every message of the run not yet written to
// standard error is written there as one line (a failed run without any
// message gets one German line), the summary line goes to standard output
// (not when `quiet` and the run succeeded), and both are appended to the
// guild's run log. `printedLines` are the messages already on standard
// error. The line of a notice that could not be delivered goes to standard
// error and the log too, without changing the status. ExitOk when the run and
// every message box stayed clear and the log was written, else ExitFailed.
int FinishUnattendedRun(const core::GuildState& state, const session::MacroReport& report,
                        const QStringList& printedLines, bool quiet = false);

// "auto" without a window: the macro on the session alone, for the guild
// already current (chosen on the command line or loaded). Without a guild it
// says so on standard error and fails, writing nothing.
int RunUnattended(session::GuildSession& session, const StandardErrorDialogs& dialogs,
                  bool quiet);

} // namespace kelvorn::app
