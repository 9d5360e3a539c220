// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/guildstate.h"

#include <QString>

namespace kelvorn::roster {

// The guild's own facts from the opening tag of the roster's guild element
// into section "Info" of the guild settings file, in this order: TimeStamp,
// Realm, GuildRP, ActiveMembers, ActiveChars, ContactURL, WebsiteURL,
// SShieldURL, SEmblemURL, Alliance. Attribute names match in any letter case;
// a missing attribute writes its key empty; values are decoded XML text.
// Without a guild element (an empty text after a failed download) nothing is
// written and the earlier values stay.
enum class GuildInfoResult { Written, NoGuildElement, WriteFailed };
// A failed write has been reported by the settings layer (its German line in
// `failure` when given); the rest is skipped.
GuildInfoResult UpdateGuildInfo(const core::GuildState& state, const QString& roster,
                                QString* failure = nullptr);

} // namespace kelvorn::roster
