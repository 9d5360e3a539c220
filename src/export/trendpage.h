// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/guildstate.h"
#include "core/guildstore.h"
#include "export/exportpages.h"

#include <QDate>
#include <QString>

// The exported trend page (export option 18, "Entwicklung der Gilde"):
// "<page base name>_entwicklung.htm" with the chart of the last 30 days, the
// last year and all runs as inline SVG, and the link to it that every member
// page carries under its statistics while the option is on.
namespace kelvorn::exporter {

QString TrendPagePath(const core::GuildState& state);

// The link line under the statistics, in the page language.
QString TrendPageLink(const core::GuildState& state, core::Language language);

// Writes the page from the guild's run snapshots, `today` ending the ranges,
// in the page language.
PageWriteResult ExportTrendPage(const core::GuildState& state, core::GuildStore* store,
                                const QDate& today,
                                core::Language language = core::Language::German);

} // namespace kelvorn::exporter
