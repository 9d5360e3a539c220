// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>

namespace kelvorn::app {

// The program's own icon (a shield with a K) in every size it is built in.
QIcon applicationIcon();

// Makes the icon the window icon of the whole program, so the main window and
// every dialog carry it without setting it themselves, and names the desktop
// entry (the AppStream id + ".desktop") so that desktops match the windows to
// it. Needs the QGuiApplication.
void useApplicationIcon();

} // namespace kelvorn::app
