// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/settingkeys.h"

#include <iterator>

namespace kelvorn::core {
namespace {

// Builds a key from Latin-1 literals. When no default is given it is empty, so a missing key of
// that kind reads as an empty text.
SettingKey key(const char* section, const char* name, const char* defaultValue = "") {
    return {QString::fromLatin1(section), QString::fromLatin1(name),
            QString::fromLatin1(defaultValue)};
}

// In the order of ProgramKey.
const SettingKey kProgramKeys[] = {
    key("Settings", "Guild"),
    key("Settings", "URL"),
    key("Settings", "Herald"),
    key("Settings", "Language"),
    key("Settings", "Officer"),
    key("Settings", "TimeOut", "30"),
    key("Settings", "Import"),
    key("Settings", "Export", "1"),
    key("Window", "Left"),
    key("Window", "Top"),
    key("Window", "Width"),
    key("Window", "Height"),
    key("Window", "MemberListWidth"),
};
// The table is indexed by the enum's value, so each ProgramKey needs its row at the same position,
// and MemberListWidth must stay the last member; a member added without a row fails to compile
// here.
static_assert(std::size(kProgramKeys) == size_t(ProgramKey::MemberListWidth) + 1);

// In the order of GuildKey.
const SettingKey kGuildKeys[] = {
    key("Info", "TimeStamp"),
    key("Info", "Realm"),
    key("Info", "Server"),
    key("Info", "GuildRP"),
    key("Info", "ActiveMembers", "0"),
    key("Info", "ActiveChars", "0"),
    key("Info", "ContactURL"),
    key("Info", "WebsiteURL"),
    key("Info", "SShieldURL"),
    key("Info", "SEmblemURL"),
    key("Info", "Alliance"),
    key("Export", "Language"),
    key("Database", "Connection"),
    key("Update", "MaxLeaverPercent", "50"),
    key("Aufraeumen", "Wochen", "8"),
    key("Webhook", "Format"),
    key("Webhook", "Level"),
};
// The same check for GuildKey: WebhookLevel must stay last, and each member needs a row in enum
// order.
static_assert(std::size(kGuildKeys) == size_t(GuildKey::WebhookLevel) + 1);

// Options up to this one were there from the start and are on when missing;
// the later ones are off.
constexpr ExportOption kLastOptionOnWhenMissing = ExportOption::CompactPage;

} // namespace

// Indexes the table by the enum's value; the reference points into a static table and stays valid
// for the whole run.
const SettingKey& settingKey(ProgramKey key) {
    return kProgramKeys[size_t(key)];
}

const SettingKey& settingKey(GuildKey key) {
    return kGuildKeys[size_t(key)];
}

// Built anew on each call: the key is the option's number as decimal text. An option whose number
// is at or below that of CompactPage defaults to "1", any later one to "0".
SettingKey settingKey(ExportOption option) {
    return {QStringLiteral("Export"), QString::number(int(option)),
            int(option) <= int(kLastOptionOnWhenMissing) ? QStringLiteral("1")
                                                         : QStringLiteral("0")};
}

// For example, rank 3 gives section "Befoerderung", key "3" and an empty default.
SettingKey promotionDaysKey(int rank) {
    return {QStringLiteral("Befoerderung"), QString::number(rank), QString()};
}

} // namespace kelvorn::core
