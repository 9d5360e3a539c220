#pragma once

#include "core/sqlite.h"

#include <QList>
#include <QString>

// The watch list "Nicht wieder aufnehmen" (table tblWatch): players an officer
// does not want back, each with a reason. The roster stays the truth: a run
// still takes a marked character over, and says so.
namespace kelvorn::core {

struct WatchEntry {
    QString name;   // the marked player (a main character's name, as stored)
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

// "Achtung: Bob ist wieder in der Gilde (gesperrt: Grund)"; with the player
// named when the hit is an alt of a marked main character.
QString WatchWarningLine(const WatchHit& hit);

} // namespace kelvorn::core
