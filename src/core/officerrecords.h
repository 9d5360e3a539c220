// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QVariant>

// The values of the officer's dashboard the guild store reads and writes: the
// snapshot of each run and the watch list "Nicht wieder aufnehmen". Plain
// values, free of any database type.
namespace kelvorn::core {

// What the guild looked like after a committed update or import run. A value
// that cannot be known (a run of an older version, which recorded no counts)
// is an invalid QVariant; known ones hold whole numbers.
struct RunSnapshot {
    qint64 run = 0;
    QString moment; // ISO 8601 local time of the run
    QVariant characters;    // characters in the member list after the run
    QVariant activeChars;   // of them with an active last login
    QVariant activePlayers; // main characters whose player has an active character
    QVariant joined;        // taken over or come back from the roster
    QVariant left;          // removed because the roster no longer listed them
    QVariant levelUps;      // levels gained (a gain of two levels counts two)
    QVariant realmPoints;   // realm points gained (losses subtracted)
};

// A marked player: an officer does not want it back.
struct WatchEntry {
    QString name; // the marked player (a main character's name, as stored)
    QString reason;
    QString moment; // when it was marked, ISO 8601 local time
};

// A character a run took over (or restored) that is marked, or whose main
// character is marked.
struct WatchHit {
    QString character;
    QString player; // the marked name (the character itself or its main character)
    QString reason;
};

// "Achtung: Bob ist wieder in der Gilde (gesperrt: Grund)"; with the player
// named when the hit is an alt of a marked main character.
QString WatchWarningLine(const WatchHit& hit);

// Levels and realm points a character gained.
struct Gains {
    qint64 levels = 0, realmPoints = 0;
};

} // namespace kelvorn::core
