// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace kelvorn::app {

// Names the program for Qt (name and version). No display name is set: the
// window system would append it to every caption ("Hauptchar auswählen -
// DAoC Kelvorn"), and each window already carries its own full caption.
void nameApplication(const QString& version);

} // namespace kelvorn::app
