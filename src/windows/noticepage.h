// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/guildstate.h"

#include <QString>

namespace kelvorn::windows {

// The info panel's page of the guild's chat notices: the address as scheme
// and host only, with links to enter or remove it; the body shape and the
// level-ups told, each a choice of links; "Test senden"; and `line` (the
// outcome of the last test or delivery) when not empty. Every value escaped.
QString NoticeSettingsPage(const core::GuildState& state, const QString& line);

} // namespace kelvorn::windows
