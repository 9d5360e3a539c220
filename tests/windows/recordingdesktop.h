// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/desktop.h"

#include <QStringList>

namespace kelvorn::windows::testing {

// Records what would have been opened or printed, and opens nothing.
class RecordingDesktop final : public core::DesktopServices {
public:
    QStringList opened;
    QStringList workingFolders;
    QStringList printed;
    bool opens = true; // false: as if no program could open anything
    bool open(const QString& path, const QString& workingFolder) override {
        opened << path;
        workingFolders << workingFolder;
        return opens;
    }
    bool print(const QString& path) override {
        printed << path;
        return true;
    }
};

} // namespace kelvorn::windows::testing
