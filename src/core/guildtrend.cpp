// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/guildtrend.h"

#include "core/vocabulary.h"

#include <QCoreApplication>
#include <QDateTime>

namespace kelvorn::core {
namespace {

// An invalid QVariant stands for an unknown count. The sum stays unknown until a run gives a
// value, and from then on adds whole numbers: unknown, 3, unknown, 2 gives 5.
QVariant added(const QVariant& sum, const QVariant& value) {
    if (!value.isValid())
        return sum;
    return sum.isValid() ? QVariant(sum.toLongLong() + value.toLongLong())
                         : QVariant(value.toLongLong());
}

// The first day counts today as part of the range, so 30 days begin today minus 29, and a year
// begins the day after the same day a year ago. All gives an invalid date, which GuildTrend reads
// as no lower bound.
QDate firstDay(TrendRange range, const QDate& today) {
    switch (range) {
    case TrendRange::Days30:
        return today.addDays(-29);
    case TrendRange::Year:
        return today.addYears(-1).addDays(1);
    case TrendRange::All:
        break;
    }
    return {};
}

} // namespace

// Runs of one day must lie next to each other, as in the oldest-first list, because a run only
// merges with the last point. Runs with an unreadable moment, before the range or after today are
// left out.
QList<TrendDay> GuildTrend(const QList<RunSnapshot>& runs, TrendRange range, const QDate& today) {
    const QDate from = firstDay(range, today);
    QList<TrendDay> days;
    for (const RunSnapshot& run : runs) {
        const QDate day = QDateTime::fromString(run.moment, Qt::ISODate).date();
        if (!day.isValid() || (from.isValid() && day < from) || day > today)
            continue;
        if (days.isEmpty() || days.last().day != day)
            days.append({day, {}, {}, {}, {}});
        TrendDay& point = days.last();
        // Runs come oldest first: the day's last run gives the counts.
        point.activePlayers = run.activePlayers;
        point.activeChars = run.activeChars;
        point.joined = added(point.joined, run.joined);
        point.left = added(point.left, run.left);
    }
    return days;
}

QString TrendRangeKey(TrendRange range) {
    switch (range) {
    case TrendRange::Days30:
        return QStringLiteral("30");
    case TrendRange::Year:
        return QStringLiteral("365");
    case TrendRange::All:
        break;
    }
    return QStringLiteral("ALL");
}

QString TrendRangeName(TrendRange range) {
    switch (range) {
    case TrendRange::Days30:
        return QCoreApplication::translate("GuildTrend", "30 Tage");
    case TrendRange::Year:
        return QCoreApplication::translate("GuildTrend", "1 Jahr");
    case TrendRange::All:
        break;
    }
    return QCoreApplication::translate("GuildTrend", "Alles");
}

// Any key other than "30" and "365", the empty one included, gives All.
TrendRange TrendRangeFromKey(const QString& key) {
    if (key == QLatin1String("30"))
        return TrendRange::Days30;
    if (key == QLatin1String("365"))
        return TrendRange::Year;
    return TrendRange::All;
}

QString TrendDayText(const QDate& day, bool withYear) {
    return germanLocale().toString(day, withYear ? QStringLiteral("dd.MM.yy")
                                                 : QStringLiteral("dd.MM."));
}

// Tries steps 1, 2, 5, 10, 20, 50 and so on, and takes the first step whose top (the largest
// rounded up to a whole step) needs at most five steps. Largest 7 gives step 2 and top 8; largest
// 23 gives step 5 and top 25; 0 counts as 1 and gives top 1.
TrendAxis TrendValueAxis(int largest) {
    if (largest < 1)
        largest = 1;
    // Steps of 1, 2, 5 times a power of ten, about four to a chart.
    int power = 1;
    while (true) {
        for (int factor : {1, 2, 5}) {
            const int step = factor * power;
            const int top = (largest + step - 1) / step * step;
            if (top / step <= 5)
                return {top, step};
        }
        power *= 10;
    }
}

} // namespace kelvorn::core
