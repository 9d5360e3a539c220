// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/desktop.h"

class QPrinter;

namespace kelvorn::windows {

// The desktop services on Qt: a file or folder opens through
// QDesktopServices with a local file URL (never a command line); a page is
// printed after the print dialog. Without a display nobody could answer that
// dialog, so printing is skipped with one German line on standard error.
class QtDesktop final : public core::DesktopServices {
public:
    bool open(const QString& path, const QString& workingFolder) override;
    bool print(const QString& path) override;
};

// Prints an exported page (a Windows-1252 file) with a Qt document onto the
// printer as it is set up; false when the file cannot be read.
bool PrintPage(const QString& path, QPrinter& printer);

} // namespace kelvorn::windows
