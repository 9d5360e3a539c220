// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/unattended.h"

#include "session/guildsession.h"

#include <QString>

namespace kelvorn::app {


// --export-csv FILE / --export-json FILE: writes the current guild's member
// list (with its export options) into the files given (an empty path writes
// nothing), without a window or a message box: a failure is one German line
// on standard error. ExitOk when every file was written, ExitFailed when no
// guild is chosen or a write failed.
int RunDataExport(session::GuildSession& session, const QString& csvPath, const QString& jsonPath);

} // namespace kelvorn::app
