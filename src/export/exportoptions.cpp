// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/exportpages.h"

namespace kelvorn::exporter {

// Builds a settings view over the chosen guild's state on each call, so callers read the options
// once and pass the result on.
ExportOptions ReadExportOptions(const core::GuildState& state) {
    return core::GuildSettings(state).exportOptions();
}

// Stores the language's code under the PageLanguage key; the returned write tells the caller how
// it went.
core::SettingsWrite StorePageLanguage(const core::GuildState& state, core::Language language) {
    return core::GuildSettings(state).store(core::GuildKey::PageLanguage,
                                            core::languageCode(language));
}

} // namespace kelvorn::exporter
