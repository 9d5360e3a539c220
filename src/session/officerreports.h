// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/guildstate.h"
#include "core/guildstore.h"

#include <QDateTime>
#include <QMap>
#include <QString>

// The officer's lists as text for the command line: a German header line and
// one tab-separated line per row (tabs and line breaks inside a value become
// blanks, so every row stays one line).
namespace kelvorn::session {

enum class OfficerReport { Inactive, Promotions, Watch };

// "inactive", "promotions", "watch"; false for any other word.
bool OfficerReportFromWord(const QString& word, OfficerReport* report);

// Weeks without a level or realm points after which a player is listed for
// the cleanup: section "Aufraeumen", key "Wochen" of the guild settings file
// (default 8; a value that is no whole number above 0 reads as the default).
int CleanupWeeks(const core::GuildState& state);

// Days per rank number before a character is listed for promotion: section
// "Befoerderung", keys "0" to "9" of the guild settings file; ranks without a
// whole number above 0 are left out.
QMap<int, int> PromotionDays(const core::GuildState& state);

// What the promotion list says when no rank has its days set.
QString PromotionDaysHint();

// The list as text, every line ending with "\n".
QString OfficerReportText(OfficerReport report, const core::GuildState& state,
                          core::GuildStore& store, const QDateTime& now);

} // namespace kelvorn::session
