// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/officerrecords.h"
#include "session/guildsession.h"
#include "session/updaterun.h"

#include <QStringList>

namespace kelvorn::session {

// What an import run did.
struct ImportReport : RunReport {
    QStringList imported; // full names of the characters taken over, in roster order
    UpdateReport update;  // the update run that followed (only when any were taken over)
    // Characters taken over or restored that are on the watch list (or whose
    // main character is), one line each in `warnings`.
    QList<core::WatchHit> watchHits;
};

// The import run, with or without a window: the roster fetched once, the
// guild's facts written, then its characters not yet stored taken over (all,
// or only those not inactive) and, when anything was taken over, the update
// run that fills in the new rows, both in one transaction: a run that fails
// or is killed at any point leaves the database as it was. A failed download
// imports nothing, writes no facts and reports failed with the German message
// that was told through the session's notice; so does a guild settings file
// that cannot take the facts (its line names the file), and a roster that
// lists no character at all while the guild has some (the broken-roster line).
// Afterwards the guild's notice of the run goes out (session/runnotice.h).
// The departed are judged by `decisions`, else by the session's.
ImportReport RunImport(GuildSession& session, bool all, DepartureDecisions* decisions = nullptr);

// The same over a roster text already fetched (an empty text imports nothing
// and reports failed, without a message).
ImportReport ImportFromRoster(GuildSession& session, const QString& rosterText, bool all,
                              DepartureDecisions* decisions = nullptr);

// The import command word remembered in the program settings file
// ("Settings"/"Import"); "IMPORT_ACTIVE" when none is stored.
QString StoredImportCommand(const core::GuildState& state);
// Remembers the last import command word (the German line naming the file
// when the write failed).
core::SettingsWrite RememberImportCommand(const core::GuildState& state, const QString& command);

} // namespace kelvorn::session
