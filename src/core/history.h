#pragma once

#include "core/sqlite.h"

#include <QDateTime>
#include <QList>
#include <QString>

// The change history of a guild's characters (table tblHistory) and the runs
// that recorded them (tblRuns). Events are written in the caller's
// transaction together with the change they describe.
namespace kelvorn::core {

enum class HistoryKind {
    Joined,   // taken over by the import or added by hand
    Left,     // removed by the update run (no longer in the roster)
    Deleted,  // deleted by hand
    Restored, // moved back from the former members
    Level,    // a change found by the update run, with old and new value
    Rank,
    RealmPoints,
    Class,
    Race,
    LastName,
};

// How a joined or restored event came about (its new value).
inline const QString kByImport = QStringLiteral("import");
inline const QString kByHand = QStringLiteral("hand");

struct HistoryEvent {
    QString name;
    QString moment; // ISO 8601 local time, "yyyy-MM-ddTHH:mm:ss"
    HistoryKind kind = HistoryKind::Joined;
    QString oldValue, newValue;
};

// How the operations below record what they change. Off only for measuring
// what recording costs: then nothing is recorded and a removed character is
// deleted instead of moved to the former members.
struct HistoryContext {
    bool enabled = true;
    qint64 run = 0; // the run the events belong to; 0 for changes by hand
    QString moment; // the moment written; empty: the time of each event
    QString momentOrNow() const;
};

// ISO 8601 local time of a moment, to the second.
QString HistoryMoment(const QDateTime& moment);
// "13.12.2026 03:05" of a stored moment (the stored text when unreadable).
QString HistoryMomentText(const QString& moment);

// Creates tblHistory, tblRuns and tblFormer with their indexes when missing,
// so a database of an older version gains them; the member and rank tables
// are not touched.
bool EnsureHistoryTables(SqlConnection& connection);

// A new run (update or import) at that moment; its number, 0 on failure.
qint64 StartRun(SqlConnection& connection, const QString& moment);

bool RecordEvent(SqlConnection& connection, const HistoryEvent& event, qint64 run);

// The events of one character (any letter case), newest first; limit < 0: all.
QList<HistoryEvent> CharacterHistory(SqlConnection& connection, const QString& name, int limit);
int CharacterHistoryCount(SqlConnection& connection, const QString& name);
// Whether any event is recorded at all.
bool HasHistory(SqlConnection& connection);

// The events one run recorded, in the order they were recorded.
QList<HistoryEvent> RunEvents(SqlConnection& connection, qint64 run);

// Every event from that moment on, newest first.
QList<HistoryEvent> EventsSince(SqlConnection& connection, const QString& moment);

// What the last update or import run recorded.
struct RunSummary {
    bool exists = false; // false before the first run
    QString moment;
    int joined = 0, restored = 0, left = 0, levelUps = 0, rankChanges = 0;
};
RunSummary LastRunSummary(SqlConnection& connection);

} // namespace kelvorn::core
