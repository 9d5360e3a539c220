// SPDX-License-Identifier: GPL-3.0-or-later
#include "notify/webhooksettings.h"

#include "core/settings.h"

namespace kelvorn::notify {
namespace {

const QString kSection = QStringLiteral("Webhook");
const QString kFormatKey = QStringLiteral("Format");
const QString kLevelKey = QStringLiteral("Level");

QString guildValue(const core::GuildState& state, const QString& key) {
    return core::GetIniValue(state, kSection, key, QString(), QString()).trimmed().toLower();
}

} // namespace

WebhookSettings ReadWebhookSettings(const core::GuildState& state) {
    WebhookSettings settings;
    if (guildValue(state, kFormatKey) == QLatin1String("data"))
        settings.shape = BodyShape::Data;
    if (guildValue(state, kLevelKey) == QLatin1String("50"))
        settings.levels = LevelChoice::Only50;
    return settings;
}

bool StoreBodyShape(const core::GuildState& state, BodyShape shape) {
    return core::SetIniValue(
        state, kSection, kFormatKey,
        shape == BodyShape::Data ? QStringLiteral("data") : QStringLiteral("chat"), QString());
}

bool StoreLevelChoice(const core::GuildState& state, LevelChoice levels) {
    return core::SetIniValue(
        state, kSection, kLevelKey,
        levels == LevelChoice::Only50 ? QStringLiteral("50") : QStringLiteral("all"), QString());
}

} // namespace kelvorn::notify
