// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace kelvorn::app {

// Exit statuses of the program.
enum ExitStatus { ExitOk = 0, ExitFailed = 1, ExitUsage = 2 };

} // namespace kelvorn::app
