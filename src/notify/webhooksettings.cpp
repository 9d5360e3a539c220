// SPDX-License-Identifier: GPL-3.0-or-later
#include "notify/webhooksettings.h"

#include "core/settings.h"

namespace kelvorn::notify {
namespace {

// Values are trimmed and lowercased before comparing, so " Data " reads like "data".
QString guildValue(const core::GuildState& state, core::GuildKey key) {
    return core::GuildSettings(state).value(key).trimmed().toLower();
}

} // namespace

// Starts from the defaults, and only the exact values "data" and "50" change them; "chat", "all",
// empty or unknown text keep the default.
WebhookSettings ReadWebhookSettings(const core::GuildState& state) {
    WebhookSettings settings;
    if (guildValue(state, core::GuildKey::WebhookFormat) == QLatin1String("data"))
        settings.shape = BodyShape::Data;
    if (guildValue(state, core::GuildKey::WebhookLevel) == QLatin1String("50"))
        settings.levels = LevelChoice::Only50;
    return settings;
}

// The stored strings are the lowercase forms ReadWebhookSettings compares against, so a stored
// choice reads back unchanged.
core::SettingsWrite StoreBodyShape(const core::GuildState& state, BodyShape shape) {
    return core::GuildSettings(state).store(
        core::GuildKey::WebhookFormat,
        shape == BodyShape::Data ? QStringLiteral("data") : QStringLiteral("chat"));
}

core::SettingsWrite StoreLevelChoice(const core::GuildState& state, LevelChoice levels) {
    return core::GuildSettings(state).store(
        core::GuildKey::WebhookLevel,
        levels == LevelChoice::Only50 ? QStringLiteral("50") : QStringLiteral("all"));
}

} // namespace kelvorn::notify
