// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/guildstore.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

// The officer's lists drawn from the member table and its history: whom to
// clean up ("Aufräumen") and whom to promote ("Beförderungen").
namespace kelvorn::core {

// A player (a main character with its alts) to look at for the cleanup.
struct IdlePlayer {
    QString mainChar;
    QStringList alts;  // in storage order
    QString rankTitle; // the main character's rank title, else its number
    // Newest level, realm point, join or return event over all its
    // characters (ISO 8601); empty when none is recorded.
    QString lastChange;
    QString lastLogin; // the freshest last login over all its characters (German)
    bool inactive = false; // the freshest last login is inactive
};

// Players whose freshest last login is inactive, or whose characters gained
// no level and no realm points for `idleWeeks` weeks before `now` (judged only
// once the history reaches that far back), longest idle first: no change
// recorded, then the oldest last change; then by name.
QList<IdlePlayer> CleanupList(GuildStore& store, int idleWeeks, const QDateTime& now);

// A character whose rank has not changed for at least the days set for it.
struct PromotionCandidate {
    QString name;
    int rank = 0;
    QString rankTitle; // the title, else the number
    QString since;     // the last rank change, else when it was first recorded (ISO 8601)
    qint64 days = 0;   // days from `since` to now
    qint64 levelsGained = 0;
    qint64 realmPointsGained = 0;
};

// Characters whose rank number has a day count in `daysPerRank` and has not
// changed for at least that many days, longest waiting first, then by name;
// with the levels and realm points gained since. A character of which the
// history knows nothing waits since the first run.
QList<PromotionCandidate> PromotionList(GuildStore& store,
                                        const QMap<int, int>& daysPerRank, const QDateTime& now);

} // namespace kelvorn::core
