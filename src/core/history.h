// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/guildrecords.h"
#include "core/sqlite.h"

#include <QDateTime>
#include <QList>
#include <QString>

// The change history of a guild's characters (table tblHistory) and the runs
// that recorded them (tblRuns). Events are written in the caller's
// transaction together with the change they describe.
namespace kelvorn::core {

// Creates tblHistory, tblRuns and tblFormer with their indexes when missing,
// so a database of an older version gains them; the member and rank tables
// are not touched.
bool EnsureHistoryTables(SqlConnection& connection);

// The word a kind is stored as in tblHistory ("joined", "rp", ...), and the
// kind of a stored word (Joined for a word no kind has). Both engines store
// the same words.
QString HistoryKindWord(HistoryKind kind);
HistoryKind HistoryKindOfWord(const QString& word);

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

RunSummary LastRunSummary(SqlConnection& connection);

// Adds one recorded event of the last run to its summary (both engines read
// the same rows).
void CountRunEvent(RunSummary& summary, const QString& kindWord, qint64 oldValue,
                   qint64 newValue);
void CountRunEvent(RunSummary& summary, HistoryKind kind, qint64 oldValue, qint64 newValue);

} // namespace kelvorn::core
