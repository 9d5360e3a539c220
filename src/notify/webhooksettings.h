// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/guildstate.h"
#include "core/settings.h"

// The guild's choices for its notices, in section "Webhook" of the guild
// settings file (the address itself never goes there).
namespace kelvorn::notify {

// The body shape: chat ({"content": text}, as the common chat services take
// it) or data (the guild and typed events, for bots).
enum class BodyShape { Chat, Data };
// Which level-ups are told: every one, or only reaching level 50.
enum class LevelChoice { Every, Only50 };

struct WebhookSettings {
    BodyShape shape = BodyShape::Chat;
    LevelChoice levels = LevelChoice::Every;
};

// Key "Format" ("chat" or "data") and key "Level" ("all" or "50"); a missing
// or unknown value reads as the default (chat, every level).
WebhookSettings ReadWebhookSettings(const core::GuildState& state);
// The German line naming the file when the guild settings file could not be
// written.
core::SettingsWrite StoreBodyShape(const core::GuildState& state, BodyShape shape);
core::SettingsWrite StoreLevelChoice(const core::GuildState& state, LevelChoice levels);

} // namespace kelvorn::notify
