// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/officerrecords.h"
#include "core/sqlite.h"

#include <QList>
#include <QString>

// The SQLite side of the watch list "Nicht wieder aufnehmen" (table
// tblWatch). Only the SQLite guild store calls these; everyone else goes
// through GuildStore.
namespace kelvorn::core {

// Creates tblWatch when missing.
bool EnsureWatchTable(SqlConnection& connection);

// Marks a player (any letter case finds an earlier mark, which gets the new
// reason); false when the name is empty or a statement failed.
bool MarkPlayer(SqlConnection& connection, const QString& name, const QString& reason,
                const QString& moment);
bool UnmarkPlayer(SqlConnection& connection, const QString& name);

// The mark of that name (any letter case); an empty name when there is none.
WatchEntry WatchMark(SqlConnection& connection, const QString& name);

// Every mark, by name.
QList<WatchEntry> WatchList(SqlConnection& connection);

// The characters that run took over or restored that are marked or whose main
// character is marked, in the order they were recorded.
QList<WatchHit> WatchHitsOfRun(SqlConnection& connection, qint64 run);

} // namespace kelvorn::core
