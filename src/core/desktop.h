// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace kelvorn::core {

// The desktop's services for exported pages: opening a file or folder with
// the program the desktop chooses for it, and printing a page. The program
// installs a Qt implementation; tests install one that records the requests.
class DesktopServices {
public:
    virtual ~DesktopServices() = default;
    // Opens a file or folder; `workingFolder` may be empty. False when
    // nothing could be opened (callers ignore it).
    virtual bool open(const QString& path, const QString& workingFolder) = 0;
    // Prints an exported page. False when nothing was printed.
    virtual bool print(const QString& path) = 0;
};

// The installed services; without one, every request does nothing and fails.
DesktopServices& desktop();
// Installs services (not owned); nullptr restores the doing-nothing default.
void setDesktop(DesktopServices* services);

} // namespace kelvorn::core
