// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/guildstate.h"
#include "core/messages.h"
#include "core/settings.h"

namespace kelvorn::windows {

// A settings file that could not be written is told in a box, as every
// warning of the windows is; a silent run keeps quiet. True when stored.
inline bool warnUnlessStored(const core::GuildState& state, const core::SettingsWrite& written) {
    if (!written && !written.error.isEmpty() && !state.silentMode())
        core::showWarning(written.error);
    return written.ok;
}

} // namespace kelvorn::windows
