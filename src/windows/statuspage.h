// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/guildstate.h"
#include "core/guildstore.h"

#include <QString>

namespace kelvorn::windows {

// The complete document of the status panel: the no-guild sentence, or the
// guild's pieces with its links, counts and time stamp; ends with "<br>".
// Names and texts from the settings files are escaped. A null connection
// (no guild, or a file that could not be opened) counts no active mains.
// `noticeLine`, the line of a notice that could not be delivered, closes the
// status when not empty.
QString StatusPageHTML(const core::GuildState& state, core::GuildStore* storeOrNull,
                       const QString& noticeLine = QString());

// Characters whose MainChar is a single blank or empty and whose LastOn does
// not contain "tiv". A null LastOn is not counted (NOT NULL LIKE is NULL).
int ActiveMainCharCount(core::GuildStore& store);

} // namespace kelvorn::windows
