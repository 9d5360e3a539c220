// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/guildstore.h"

#include <QString>

namespace kelvorn::windows {

// "(kein Mainchar)" and every main character (MainChar exactly one blank)
// except the character itself, identified by the first word of charName.
QString MainCharListHTML(core::GuildStore& store, const QString& charName);

} // namespace kelvorn::windows
