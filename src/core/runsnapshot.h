// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/officerrecords.h"
#include "core/sqlite.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// The SQLite side of the run snapshots: added columns of tblRuns. Only the
// SQLite guild store calls these; everyone else goes through GuildStore.
namespace kelvorn::core {

// Adds the snapshot columns to tblRuns when missing. Runs recorded before
// gain joined, left, level-ups and realm points from their history rows (a
// run's history is whole, so a run without such rows counts 0); the counts of
// characters stay empty, since they cannot be known.
bool EnsureSnapshotColumns(SqlConnection& connection);

// Fills the snapshot of that run from the member table as it stands and the
// run's history rows, in the caller's transaction. Called again after the
// update run that follows an import, it counts both.
bool RecordRunSnapshot(SqlConnection& connection, qint64 run);

// Every run, oldest first.
QList<RunSnapshot> RunSnapshots(SqlConnection& connection);

// The moment of the first run, empty before any.
QString FirstRunMoment(SqlConnection& connection);

// Case-folded name -> the newest (or oldest) moment of its events of those
// kinds (the stored words: "level", "rp", "joined", ...).
QHash<QString, QString> EventMomentsByName(SqlConnection& connection, const QStringList& kinds,
                                           bool newest);

// The levels and realm points a character gained from that moment on.
Gains GainsSince(SqlConnection& connection, const QString& name, const QString& moment);

} // namespace kelvorn::core
