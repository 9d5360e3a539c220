// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/guildstate.h"
#include "core/pgconnection.h"
#include "core/sqlite.h"

#include <QString>

namespace kelvorn::core {

// GuildKey::DatabaseConnection (section "Database", key "Connection") puts a
// guild on a server: a libpq connection line without user or password.

// Copies every table of a guild's SQLite database (members, rank titles,
// runs, history, former members) into a new guild of that name on the
// server, in one transaction: the row counts of both sides are compared
// before it commits. Empty text on success; otherwise the German reason,
// and the server is left as it was. A guild of that name that already exists
// on the server is refused. The SQLite side is only read.
QString pgCopyGuild(SqlConnection& source, PgConnection& target, const QString& guildName,
                    const QString& officer);

// Moves the current guild to the server of that connection line: opens its
// local database read-only, copies it (above), and only then writes the line
// into the guild settings, so from now on the guild lives on the server. The
// local file stays where it was, untouched. Empty text on success, else the
// German reason (nothing changed).
QString moveGuildToServer(const GuildState& state, const QString& connectionLine,
                          const QString& officer);

} // namespace kelvorn::core
