// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/commandline.h"

namespace kelvorn::app {

// The program that shows the windows (kelvorn-window) takes over this
// process with the same arguments, so `kelvorn` itself never loads the
// window libraries: a run without a window starts without them. It is looked
// for where the installation puts it (`fromBin`, relative to this program's
// folder), then beside this program (the build folder). Returns only when it
// could not be started: ExitFailed, with one German line on standard error.
int HandOverToWindowProgram(int& argc, char** argv, const CommandLine& line, const char* fromBin);

} // namespace kelvorn::app
