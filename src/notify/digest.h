// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/guildstore.h"
#include "notify/webhooksettings.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QVariant>

// The digest of a run: what the guild's chat hears of it. Built from the
// changes the run recorded in the history; kept as data until delivered.
namespace kelvorn::notify {

enum class DigestKind { Joined, Left, Returned, LevelUp, RankChanged, WatchHit };

struct DigestEvent {
    DigestKind kind = DigestKind::Joined;
    QString name;
    QString moment;                     // ISO 8601 local time of the run, as the history keeps it
    QString mainCharacter;              // Left: the main character of an alt; empty for a main
    int oldLevel = 0, newLevel = 0;     // LevelUp
    QVariant oldRank, newRank;          // RankChanged: numbers, invalid when unknown
    QString oldRankTitle, newRankTitle; // RankChanged: empty without a title
    QString player, reason;             // WatchHit: the marked player and why

    bool operator==(const DigestEvent& other) const;
};

// A character the watch list names that came back with the run.
struct WatchHit {
    QString name;   // the character in the roster
    QString player; // the marked player (its main character)
    QString reason;
};

// The events of one committed run, in the order recorded: joins, leaves with
// their main character, returns of former members, level-ups (every one, or
// only those reaching 50), rank changes with their titles; then the watch-list
// hits. Other recorded changes (realm points, class, race, last name) are not
// told.
QList<DigestEvent> RunDigest(core::GuildStore& store, qint64 run, LevelChoice levels,
                             const QList<WatchHit>& watchHits);

// An event as the data shape writes it, with English keys and a "type"; and
// back (for the kept digest). An object of an unknown type reads as nothing.
QJsonObject EventJson(const DigestEvent& event);
bool EventFromJson(const QJsonObject& object, DigestEvent& event);

} // namespace kelvorn::notify
