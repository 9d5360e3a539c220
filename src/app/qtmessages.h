// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace kelvorn::app {

// From here on Qt's own notes (debug, info and warnings, such as
// "QStandardPaths: XDG_RUNTIME_DIR not set" under cron) are dropped, so a
// window-free command's standard error holds only its German lines; critical
// and fatal messages still go there.
void keepOnlyCriticalQtMessages();

} // namespace kelvorn::app
