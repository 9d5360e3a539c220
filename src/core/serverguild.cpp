// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/serverguild.h"

#include "core/officer.h"
#include "core/pgguildmove.h"
#include "core/pgguildstore.h"
#include "core/settings.h"

#include <QCoreApplication>

namespace kelvorn::core {

QString GuildServerLine(const GuildState& state) {
    // Without a guild name the settings are not read at all. An empty result means the guild keeps
    // its data off the server.
    if (state.guildName().isEmpty())
        return {};
    return GuildSettings(state).value(GuildKey::DatabaseConnection).trimmed();
}

QString GuildDataPlaceText(const GuildState& state) {
    const QString line = GuildServerLine(state);
    return line.isEmpty() ? QString()
                          : QCoreApplication::translate("ServerGuild", "Daten auf dem Server %1")
                                .arg(pgServerLabel(line));
}

ServerGuild::ServerGuild(const GuildState& state, const FailureNotice& notice)
    : m_state(state), m_notice(notice) {}

ServerGuild::~ServerGuild() = default;

void ServerGuild::reset() {
    // The store holds a reference to the connection, so it must be destroyed before the connection
    // it refers to.
    m_store.reset();
    m_connection.reset();
    m_guildName.clear();
    m_line.clear();
    m_failure.clear();
}

GuildStore* ServerGuild::store(const QString& connectionLine) {
    const QString guild = m_state.guildName();
    // The guild name compares case-insensitively but the connection line exactly. An empty guild
    // name never counts as the same guild.
    const bool same = m_guildName.compare(guild, Qt::CaseInsensitive) == 0 &&
                      m_line == connectionLine && !m_guildName.isEmpty();
    // The open store is reused only while its connection is alive. A lost connection falls through
    // to reset and a fresh open.
    if (same && m_store && !m_connection->connectionLost())
        return m_store.get();
    // A failure is told once; the program goes on without the guild's data
    // until "Neu laden" or another guild.
    if (same && !m_failure.isEmpty())
        return nullptr;
    reset();
    m_guildName = guild;
    m_line = connectionLine;
    auto connection = std::make_unique<PgConnection>();
    QString error;
    if (connection->open(connectionLine))
        m_store = PgGuildStore::open(*connection, guild, OfficerName(m_state), false, &error);
    else
        error = connection->errorText();
    // The error text comes from whichever step failed. It is remembered in m_failure, so the
    // notice fires once until the guild or line changes.
    if (!m_store) {
        m_failure = QCoreApplication::translate(
                        "ServerGuild", "Die Daten der Gilde %1 sind nicht erreichbar; es wurde "
                                       "nichts geändert. %2")
                        .arg(guild, error);
        if (m_notice)
            m_notice(m_failure);
        return nullptr;
    }
    // The connection is kept only on success. On failure it is destroyed when the local pointer
    // goes out of scope.
    m_connection = std::move(connection);
    return m_store.get();
}

} // namespace kelvorn::core
