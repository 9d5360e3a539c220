// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/pgconnection.h"

#include <QString>

// The layout of guilds on a PostgreSQL server. One database holds any number
// of guilds: the catalog table public.kelvorn_guilds names them, and each has
// a schema of its own ("guild_" and its number) with the tables of a guild
// database. Text columns use the collation public.kelvorn_text: German (ICU),
// letter case ignored, the comparison SQLite's NOCASE gets in this program.
namespace kelvorn::core {

// The schema of the guild of that number.
QString pgGuildSchema(qint64 guildId);

// Creates the collation and the catalog table when missing (serialised, so
// two officers starting at once both succeed). False with the connection's
// errorText() on failure.
bool pgEnsureCatalog(PgConnection& connection);

// The number of the guild of that name (letter case ignored); 0 when the
// server holds no such guild, -1 when the lookup failed.
qint64 pgFindGuild(PgConnection& connection, const QString& guildName);

// Registers a new guild and creates its schema, tables and the ten rank rows,
// in the caller's transaction. Its number, or 0 on failure.
qint64 pgCreateGuild(PgConnection& connection, const QString& guildName, const QString& officer);

// Makes the guild's schema the one the connection's statements name (the
// search path), for the rest of the session.
bool pgUseGuild(PgConnection& connection, qint64 guildId);

// The tables of a guild, in the order the move copies them.
const QStringList& pgGuildTables();

} // namespace kelvorn::core
