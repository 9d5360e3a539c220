// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/guildstore.h"

#include <QDateTime>
#include <QString>

// The pages of the change history and the former members. Every name and
// value is escaped; names link through NameLinkTarget, as in every panel, so
// a name cannot act as a command.
namespace kelvorn::windows {

// The German text of one event without its moment and name
// ("Level von 49 auf 50", "hat die Gilde verlassen").
QString HistoryEventText(const core::HistoryEvent& event);

// The info panel's "Verlauf" block under a character's facts: its newest 20
// events and, when there are more, a link to all of them. Empty text when the
// character has no events.
QString HistoryBlock(core::GuildStore& store, const QString& name);

// Every event of a character, newest first.
QString CharacterHistoryPage(core::GuildStore& store, const QString& name);

// The events of the 30 days before `now`, newest first. Realm point changes,
// which every active character has nearly every day, are only counted here;
// each character's Verlauf lists them.
QString RecentEventsPage(core::GuildStore& store, const QDateTime& now);

// The former members with their "wiederherstellen" links.
QString FormerMembersPage(core::GuildStore& store);

// The status page's history piece: what the last run recorded, the link to
// the events page, and the link to the former members while there are any.
// Empty text before the first run with no former members, so the page of a
// guild without history is as it always was.
QString HistoryStatusPiece(core::GuildStore& store);

} // namespace kelvorn::windows
