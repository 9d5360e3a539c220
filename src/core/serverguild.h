// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/failurenotice.h"
#include "core/guildstate.h"
#include "core/pgconnection.h"

#include <QString>

#include <memory>

namespace kelvorn::core {

class GuildStore;
class PgGuildStore;

// The connection line of the current guild's server (section "Database",
// key "Connection" of the guild settings); empty for a guild kept in its
// local SQLite file.
QString GuildServerLine(const GuildState& state);

// "Daten auf dem Server host/db" for a guild on a server; empty otherwise.
QString GuildDataPlaceText(const GuildState& state);

// The one connection to the current guild's server and the guild's store on
// it, kept while the guild and its connection line stay the same. A server
// that cannot be reached (or refuses) gives no store and one German message,
// kept as failure() and told once through `notice` until the next reload;
// nothing is changed.
class ServerGuild final {
public:
    ServerGuild(const GuildState& state, const FailureNotice& notice);
    ~ServerGuild();
    ServerGuild(const ServerGuild&) = delete;
    ServerGuild& operator=(const ServerGuild&) = delete;

    // Null with failure() set when the server gives no store.
    GuildStore* store(const QString& connectionLine);
    QString failure() const { return m_failure; }
    // Drops the connection, so the next store() connects anew ("Neu laden").
    void reset();

private:
    const GuildState& m_state;
    const FailureNotice& m_notice;
    std::unique_ptr<PgConnection> m_connection;
    std::unique_ptr<PgGuildStore> m_store;
    QString m_guildName; // the guild and line the store belongs to
    QString m_line;
    QString m_failure;   // set while the last attempt failed
};

} // namespace kelvorn::core
