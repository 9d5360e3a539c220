// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/exportoptions.h"

#include <QString>

namespace kelvorn::core {

// The keys of the program settings file (kelvorn.ini).
enum class ProgramKey {
    Guild,           // Settings/Guild: the guild last chosen
    GuildURL,        // Settings/URL: its roster address
    Herald,          // Settings/Herald: the roster service's base address
    Language,        // Settings/Language: "de" or "en", set by hand only
    Officer,         // Settings/Officer: the name history entries carry
    DownloadTimeOut, // Settings/TimeOut: seconds
    LastImport,      // Settings/Import: the last import command
    LastExport,      // Settings/Export: the last export command
    WindowLeft,      // Window/Left, Top, Width, Height, MemberListWidth
    WindowTop,
    WindowWidth,
    WindowHeight,
    MemberListWidth,
};

// The keys of a guild's settings file, besides the numbered export options
// and the promotion days (families of keys, see below).
enum class GuildKey {
    TimeStamp, // Info/...: the roster's facts of the guild
    Realm,
    Server,
    GuildRP,
    ActiveMembers,
    ActiveChars,
    ContactURL,
    WebsiteURL,
    ShieldURL,
    EmblemURL,
    Alliance,
    PageLanguage,       // Export/Language
    DatabaseConnection, // Database/Connection: the guild's server, if any
    MaxLeaverPercent,   // Update/MaxLeaverPercent
    CleanupWeeks,       // Aufraeumen/Wochen
    WebhookFormat,      // Webhook/Format
    WebhookLevel,       // Webhook/Level
};

// Where a key is stored and what it reads as when missing. This table is the
// one place that holds the defaults.
struct SettingKey {
    QString section;
    QString key;
    QString defaultValue;
};

const SettingKey& settingKey(ProgramKey key);
const SettingKey& settingKey(GuildKey key);
// Export/"1" to "18"; 1 to 16 are "1" when missing, 17 and 18 "0".
SettingKey settingKey(ExportOption option);
// Befoerderung/"<rank>": days until a promotion is due at that rank.
SettingKey promotionDaysKey(int rank);

} // namespace kelvorn::core
