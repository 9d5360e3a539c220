// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/officerrecords.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

// The guild's trend ("Entwicklung"): one point per day from the run snapshots.
namespace kelvorn::core {

enum class TrendRange { Days30, Year, All };

struct TrendDay {
    QDate day;
    // Of the day's last run; invalid when that run could not know them (a gap).
    QVariant activePlayers, activeChars;
    // Summed over the day's runs; invalid when none of them knows it.
    QVariant joined, left;
};

// The days with a run within the range ending `today` (30 days and a year
// count back from it, today included), oldest first.
QList<TrendDay> GuildTrend(const QList<RunSnapshot>& runs, TrendRange range, const QDate& today);

// The range's command word suffix and German name ("30 Tage", "1 Jahr", "Alles").
QString TrendRangeKey(TrendRange range);
QString TrendRangeName(TrendRange range);
TrendRange TrendRangeFromKey(const QString& key);

// German axis texts: "13.12." for a day of the current year span, "13.12.26"
// otherwise; numbers grouped "1.234".
QString TrendDayText(const QDate& day, bool withYear);

// A round upper end for a value axis (at least 1) and its step.
struct TrendAxis {
    int top = 1;
    int step = 1;
};
TrendAxis TrendValueAxis(int largest);

} // namespace kelvorn::core
