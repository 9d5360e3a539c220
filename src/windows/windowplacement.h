// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/guildstate.h"
#include "core/settings.h"

#include <QMargins>
#include <QRect>

#include <optional>

namespace kelvorn::windows {

// Where the main window was: its inner geometry in logical pixels and the
// width of the member list, as kept in section "Window" of kelvorn.ini.
struct WindowPlacement {
    QRect geometry;
    int memberListWidth = 0; // 0: the designed width
};

// The stored placement; none when missing or unreadable.
std::optional<WindowPlacement> ReadWindowPlacement(const core::GuildState& state);
// Stores the placement; the German line naming the file when it could not
// be written.
core::SettingsWrite StoreWindowPlacement(const core::GuildState& state,
                                         const WindowPlacement& placement);

// The inner geometry for a window wanted at `wanted` whose frame adds `frame`
// around it: shrunk to fit `available` (the screen without its panels) and
// moved onto it, so that the title bar is always on the screen.
QRect FitIntoScreen(const QRect& wanted, const QRect& available, const QMargins& frame);

} // namespace kelvorn::windows
