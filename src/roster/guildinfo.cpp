// SPDX-License-Identifier: GPL-3.0-or-later
#include "roster/guildinfo.h"

#include "core/settings.h"
#include "roster/xmlscan.h"
#include "roster/xmltext.h"

namespace kelvorn::roster {
namespace {

struct InfoKey {
    const char* attribute;
    const char* key;
};

constexpr InfoKey kInfoKeys[] = {
    {"TimeStamp", "TimeStamp"},     {"realm", "Realm"},
    {"guildrp", "GuildRP"},         {"activemembers", "ActiveMembers"},
    {"activechars", "ActiveChars"}, {"contacturl", "ContactURL"},
    {"websiteurl", "WebsiteURL"},   {"sshield", "SShieldURL"},
    {"semblem", "SEmblemURL"},      {"alliance", "Alliance"},
};

} // namespace

GuildInfoResult UpdateGuildInfo(const core::GuildState& state, const QString& roster,
                                QString* failure) {
    const QString openingTag = GetXmlOpeningTag(roster, QStringLiteral("guild name"));
    if (openingTag.isEmpty())
        return GuildInfoResult::NoGuildElement;
    const QString file = core::GetFilePath(state, core::GuildSettingsFile);
    for (const InfoKey& row : kInfoKeys) {
        const QString value = DecodeXmlText(
            GetXmlAttribute(openingTag, QString::fromLatin1(row.attribute), QString(), true));
        if (!core::SetIniValue(state, QStringLiteral("Info"), QString::fromLatin1(row.key), value,
                               file, failure))
            return GuildInfoResult::WriteFailed;
    }
    return GuildInfoResult::Written;
}

} // namespace kelvorn::roster
