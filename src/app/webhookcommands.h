// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/commandline.h"
#include "app/exitstatus.h"
#include "core/guildstate.h"

#include <cstdio>

namespace kelvorn::app {

// --set-webhook -: reads the current guild's webhook address from `input`
// (standard input, so it stays out of the shell history and the process
// list) and stores it in its private file. Standard output gets one German
// line naming the address as scheme and host only; a refusal or failure is one
// German line on standard error. ExitOk, else ExitFailed (also without a guild).
int SetWebhookFromInput(const core::GuildState& state, std::FILE* input);

// --clear-webhook: removes the current guild's address and any kept digest.
int ClearWebhookCommand(const core::GuildState& state);

// Whichever of the two the command line asks for (--set-webhook when both),
// the address read from standard input.
int ChangeWebhook(const core::GuildState& state, const CommandLine& line);

} // namespace kelvorn::app
