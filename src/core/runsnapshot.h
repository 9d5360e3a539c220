#pragma once

#include "core/sqlite.h"

#include <QList>
#include <QString>
#include <QVariant>

// What the guild looked like after each committed update or import run: added
// columns of tblRuns. A value that cannot be known (a run of an older version,
// which recorded no counts) is NULL, read as an invalid QVariant.
namespace kelvorn::core {

struct RunSnapshot {
    qint64 run = 0;
    QString moment; // ISO 8601 local time of the run
    // Each an int, or invalid when unknown.
    QVariant characters;    // characters in the member list after the run
    QVariant activeChars;   // of them with an active last login
    QVariant activePlayers; // main characters whose player has an active character
    QVariant joined;        // taken over or come back from the roster
    QVariant left;          // removed because the roster no longer listed them
    QVariant levelUps;      // level gains (a gain of two levels counts two)
    QVariant realmPoints;   // realm points gained (losses subtracted)
};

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

} // namespace kelvorn::core
