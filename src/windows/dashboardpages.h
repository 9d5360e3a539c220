// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/guildtrend.h"
#include "core/guildstore.h"

#include <QDateTime>
#include <QMap>
#include <QString>

// The officer's pages in the info panel: the trend ("Entwicklung"), whom to
// clean up ("Aufräumen"), whom to promote ("Beförderungen") and whom not to
// take back ("Nicht wieder aufnehmen"). Every value is escaped; names link
// through NameLinkTarget, as in every panel.
namespace kelvorn::windows {

// The source of the chart picture the trend page shows; the window answers
// the label's request for it with the chart drawn at the panel's width.
inline const QString kTrendPictureSource = QStringLiteral("%TREND%");

// The trend page for a range: the range links and the chart picture.
QString TrendPage(core::TrendRange range);

QString CleanupPage(core::GuildStore& store, int idleWeeks, const QDateTime& now);

// With no days set, the page says how to set them.
QString PromotionsPage(core::GuildStore& store, const QMap<int, int>& daysPerRank,
                       const QDateTime& now);

QString WatchListPage(core::GuildStore& store);

// The info panel's line about the watch list for a character: the mark of its
// player (its main character, or itself) with the link to lift it, or the
// link to set one; empty text for a name that is not stored.
QString WatchPiece(core::GuildStore& store, const QString& name);

// The status page's links to the four pages.
QString DashboardLinks(core::GuildStore& store);

} // namespace kelvorn::windows
