#pragma once

#include "session/macrorun.h"

#include <QStringList>

namespace kelvorn::app {

// Exit statuses of the program.
enum ExitStatus { ExitOk = 0, ExitFailed = 1, ExitUsage = 2 };

// The end of an unattended run: every message of the run not yet written to
// standard error is written there as one line (a failed run without any
// message gets one German line), the summary line goes to standard output,
// and both are appended to the guild's run log. `printedLines` are the
// messages already on standard error. The line of a notice that could not be
// delivered goes to standard error and the log too, without changing the
// status. ExitOk when the run and every message box stayed clear, else
// ExitFailed.
int FinishUnattendedRun(const core::GuildState& state, const session::MacroReport& report,
                        const QStringList& printedLines);

} // namespace kelvorn::app
