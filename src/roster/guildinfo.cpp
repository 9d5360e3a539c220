// SPDX-License-Identifier: GPL-3.0-or-later
#include "roster/guildinfo.h"

#include "core/settings.h"
#include "roster/xmlscan.h"
#include "roster/xmltext.h"

namespace kelvorn::roster {
namespace {

struct InfoKey {
    const char* attribute;
    core::GuildKey key;
};

// The row order is the order in which the values reach store, and the loop below reads and writes
// any new row like the others.
constexpr InfoKey kInfoKeys[] = {
    {"TimeStamp", core::GuildKey::TimeStamp},
    {"realm", core::GuildKey::Realm},
    {"guildrp", core::GuildKey::GuildRP},
    {"activemembers", core::GuildKey::ActiveMembers},
    {"activechars", core::GuildKey::ActiveChars},
    {"contacturl", core::GuildKey::ContactURL},
    {"websiteurl", core::GuildKey::WebsiteURL},
    {"sshield", core::GuildKey::ShieldURL},
    {"semblem", core::GuildKey::EmblemURL},
    {"alliance", core::GuildKey::Alliance},
};

} // namespace

GuildInfoResult UpdateGuildInfo(const core::GuildState& state, const QString& roster,
                                QString* failure) {
    QString openingTag = GetXmlElement(roster, QStringLiteral("guild name"), true, true);
    // Only the opening tag up to its first '>' is kept, so attributes of nested elements such as
    // characters are never taken for guild attributes. Without any '>' the text becomes empty and
    // counts as no guild element.
    const qsizetype tagEnd = openingTag.indexOf(QLatin1Char('>'));
    openingTag.truncate(tagEnd < 0 ? 0 : tagEnd + 1);
    if (openingTag.isEmpty())
        return GuildInfoResult::NoGuildElement;
    // All ten values are collected first and written in one store call, so either the whole set
    // goes to the settings layer or, without a guild element, none of it does.
    std::vector<std::pair<core::GuildKey, QString>> values;
    for (const InfoKey& row : kInfoKeys)
        values.emplace_back(row.key, DecodeXmlText(GetXmlAttribute(
                                         openingTag, QString::fromLatin1(row.attribute),
                                         QString(), true)));
    const core::SettingsWrite written = core::GuildSettings(state).store(values);
    if (written)
        return GuildInfoResult::Written;
    // failure is touched only on a failed write, and only when it is given.
    if (failure)
        *failure = written.error;
    return GuildInfoResult::WriteFailed;
}

} // namespace kelvorn::roster
