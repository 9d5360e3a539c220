// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/history.h"
#include "roster/rosterindex.h"
#include "session/departures.h"
#include "session/guildsession.h"
#include "session/leaverguard.h"

namespace kelvorn::session {

// What an update run did.
struct UpdateReport : RunReport {
    int updated = 0;        // rows of characters the roster lists, written
    int removed = 0;        // characters the roster no longer lists, deleted
    bool cancelled = false; // Cancel ended the run; later rows were not looked at
    LeaverCount count;      // stored characters and how many the roster lists
    // The roster looked broken and nobody was removed: answered No, or by the
    // unattended rules (then the run failed, with its German line in the
    // messages).
    bool guarded = false;
};

// The update run over a roster already fetched: every stored character the
// roster lists gets its last name, race, class, level, realm points, rank and
// German last login; a row without a name is skipped. For a character the
// roster no longer lists the decisions are asked (Yes/No/Cancel; Yes by the
// unattended rules): Yes deletes it, handing its alts to the first of them
// after the deletion's own question (also Yes by those rules), No keeps it,
// Cancel ends the run. All changes go into the database in one
// transaction with their history rows (changes of last name, race, class,
// level, rank and realm points; removals as former members), committed at the
// end or at Cancel. An empty roster changes nothing and asks nothing.
// A roster that looks broken (LooksBroken) removes nobody: with a window the
// user is warned and asked first (default No); by the unattended rules the
// run removes nobody and fails with one German line.
// `run` is the run the history rows belong to (the import's); 0 starts one.
// The departed are judged by `decisions`; without them, by the session's
// (GuildSession::departureDecisions).
UpdateReport UpdateCharacters(GuildSession& session, const roster::RosterIndex& roster,
                              qint64 run = 0, DepartureDecisions* decisions = nullptr);

// The update run's rows, questions and history inside a transaction the
// caller holds (an import's, so the import and its update are one change):
// false when a write failed; the caller then rolls everything back.
bool UpdateWithinTransaction(GuildSession& session, core::GuildStore& store,
                             const roster::RosterIndex& roster, const core::HistoryContext& history,
                             UpdateReport& report, DepartureDecisions* decisions = nullptr);

// The guild's facts of the roster into the guild settings file; false when a
// write failed, with the German line naming the file in `failure` (the
// settings layer has reported it as it does).
bool WriteGuildInfo(GuildSession& session, const QString& roster, QString* failure = nullptr);

// The "UPDATE" command's run: the roster fetched once, the update run on it,
// then the guild's facts into the guild settings file. A failed download
// changes nothing, deletes nothing and reports failed with the one German
// message that was told through the session's notice. Afterwards the guild's
// notice of the run goes out (session/runnotice.h).
UpdateReport RunUpdate(GuildSession& session, DepartureDecisions* decisions = nullptr);

} // namespace kelvorn::session
