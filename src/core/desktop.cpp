// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/desktop.h"

namespace kelvorn::core {
namespace {

// Used whenever no services are installed: both requests do nothing and report failure.
class NoDesktop final : public DesktopServices {
public:
    bool open(const QString&, const QString&) override { return false; }
    bool print(const QString&) override { return false; }
};

NoDesktop g_none;
DesktopServices* g_installed = nullptr;

} // namespace

DesktopServices& desktop() {
    // Chosen on each call, so the installed object must outlive its use.
    return g_installed ? *g_installed : g_none;
}

void setDesktop(DesktopServices* services) {
    g_installed = services;
}

} // namespace kelvorn::core
