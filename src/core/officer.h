// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/guildstate.h"

#include <QString>

namespace kelvorn::core {

// The officer this program acts for, as the history of a guild on a server
// records it: key "Officer" of section "Settings" in the program settings
// file, else the system user name.
QString OfficerName(const GuildState& state);

} // namespace kelvorn::core
