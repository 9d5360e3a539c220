// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/commandline.h"

#include <QByteArray>

namespace kelvorn::app {

// The program that shows the windows (kelvorn-window) takes over this
// process with the same arguments, so `kelvorn` itself never loads the
// window libraries: a run without a window starts without them. It is looked
// for where the installation puts it (`fromBin`, relative to this program's
// folder), then beside this program (the build folder). Returns only when it
// could not be started: ExitFailed, with one German line on standard error.
int HandOverToWindowProgram(int& argc, char** argv, const CommandLine& line, const char* fromBin);

// The C library's tunables the window program starts with, given the ones
// already set (empty when none): its heap on transparent huge pages, unless
// the caller chose for that tunable already. A guild of thousands of
// characters builds its member list in tens of megabytes; with small pages
// faulting them in costs as much as building it.
QByteArray WindowProgramTunables(const QByteArray& current);

} // namespace kelvorn::app
