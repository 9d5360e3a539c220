// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/failurenotice.h"
#include "core/guildstate.h"
#include "core/serverguild.h"
#include "core/sqlite.h"
#include "core/sqliteguildstore.h"

#include <QString>
#include <QVariant>

#include <memory>

namespace kelvorn::core {

// The database file of the current guild (GuildPaths::databaseFile).
QString guildDatabasePath(const GuildState& state);

// Creates a new guild database with its two tables and the ten rank rows.
bool CreateDatabase(const QString& path);

// The one open connection to the current guild's database. It follows the
// guild name at each call and is kept until the guild changes.
class GuildDatabase final {
public:
    explicit GuildDatabase(const GuildState& state) : m_state(state) {}

    // How a person hears of a failed opening (the owner's choice; none by
    // default). The failure is also kept as openFailure().
    void setFailureNotice(FailureNotice notice) { m_notice = std::move(notice); }

    // Null while no guild is chosen, or when the file cannot be opened or
    // stays locked by another process beyond the busy time-out (then one
    // German message for that guild, kept as openFailure() and told once
    // through the notice; the file is left untouched).
    SqlConnection* GetConnection();
    // The current guild's store: on its server when the guild settings name
    // one (section "Database", key "Connection"; see serverguild.h), else
    // over the SQLite connection above. Null while no guild is chosen or its
    // data cannot be reached (its German message kept and told once, as
    // above; nothing is changed).
    GuildStore* GetStore();
    // The German message of the last opening that failed, while the current
    // guild's data cannot be reached; empty otherwise.
    QString openFailure() const;
    // Whether the current guild's data lives on a server.
    bool isOnServer() const { return !GuildServerLine(m_state).isEmpty(); }
    // Drops every connection, so the next GetStore() opens anew ("Neu laden").
    void reload();

private:
    const GuildState& m_state;
    FailureNotice m_notice;
    ServerGuild m_server{m_state, m_notice};
    std::unique_ptr<SqlConnection> m_connection;
    std::unique_ptr<SqliteGuildStore> m_store; // over m_connection
    QString m_guildName;                       // the name the connection belongs to
    QString m_failedGuildName;                 // the name whose file could not be opened
    QString m_failure;                         // and why
};

// "SELECT [field] FROM table [WHERE condition]": the first row's first column,
// or the default when there is no row or the value is null. The condition may
// begin with "WHERE "; its values are bound ("?" placeholders).
QVariant LookupValue(const QString& field, const QString& table, SqlConnection* connection,
                     const QString& condition, const QVariantList& values,
                     const QVariant& defaultValue);

} // namespace kelvorn::core
