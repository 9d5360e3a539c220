// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/guilddatabase.h"

#include "core/history.h"
#include "core/settings.h"
#include "core/sqliteguildstore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace kelvorn::core {

QString guildDatabasePath(const GuildState& state) {
    return GuildPaths(state).databaseFile();
}

bool CreateDatabase(const QString& path) {
    if (path.isEmpty())
        return false;
    // The folder is made only when the file does not exist yet.
    if (!QFileInfo::exists(path))
        MakeFolder(QFileInfo(path).absolutePath());
    SqlConnection connection;
    // False when opening the file or preparing its schema fails.
    return connection.open(path, true) && SqliteGuildStore(connection).prepareSchema();
}

SqlConnection* GuildDatabase::GetConnection() {
    const QString guild = m_state.guildName();
    // No guild chosen: no connection.
    if (guild.isEmpty())
        return nullptr;
    // The connection is cached per guild name, compared in any letter case.
    if (m_connection && m_guildName.compare(guild, Qt::CaseInsensitive) == 0)
        return m_connection.get();
    // A guild that already failed is neither tried again nor reported again until reload() or
    // until another guild opens.
    if (m_failedGuildName.compare(guild, Qt::CaseInsensitive) == 0 && !m_failedGuildName.isEmpty())
        return nullptr;

    // The store is released before the connection, because it was built on that connection.
    m_store.reset();
    m_connection.reset();
    m_guildName = guild;
    const QString path = guildDatabasePath(m_state);
    if (!QFileInfo::exists(path))
        CreateDatabase(path);
    auto connection = std::make_unique<SqlConnection>();
    if (!connection->open(path, false)) {
        m_failedGuildName = guild;
        m_failure =
            connection->isLocked()
                ? QCoreApplication::translate(
                      "Database", "Die Datenbank der Gilde %1 wird gerade von einem "
                                  "anderen Programm benutzt und ist gesperrt. Sie bleibt "
                                  "unverändert; bitte später noch einmal versuchen.\r\n\r\n%2")
                      .arg(guild, QDir::toNativeSeparators(path))
                : QCoreApplication::translate(
                      "Database", "Die Datenbank der Gilde %1 konnte nicht geöffnet werden:"
                                  "\r\n\r\n%2\r\n\r\n%3")
                      .arg(guild, QDir::toNativeSeparators(path), connection->errorText());
        if (m_notice)
            m_notice(m_failure);
        return nullptr;
    }
    // Without what it lacks (a read-only file) the first change that needs
    // it fails and is reported then.
    auto store = std::make_unique<SqliteGuildStore>(*connection);
    store->prepareSchema();
    m_failedGuildName.clear();
    m_failure.clear();
    // The store holds the connection object itself, so moving the owning pointer leaves it valid.
    m_connection = std::move(connection);
    m_store = std::move(store);
    return m_connection.get();
}

GuildStore* GuildDatabase::GetStore() {
    const QString line = GuildServerLine(m_state);
    // A guild on a database server never opens a local file.
    if (!line.isEmpty())
        return m_server.store(line);
    return GetConnection() ? m_store.get() : nullptr;
}

QString GuildDatabase::openFailure() const {
    if (isOnServer())
        return m_server.failure();
    // A stored failure counts only while it belongs to the current guild.
    return m_failedGuildName.compare(m_state.guildName(), Qt::CaseInsensitive) == 0 &&
                   !m_failedGuildName.isEmpty()
               ? m_failure
               : QString();
}

void GuildDatabase::reload() {
    // Everything is cleared, so the next request opens anew and also retries a guild that failed.
    m_server.reset();
    m_store.reset();
    m_connection.reset();
    m_guildName.clear();
    m_failedGuildName.clear();
    m_failure.clear();
}

QVariant LookupValue(const QString& field, const QString& table, SqlConnection* connection,
                     const QString& condition, const QVariantList& values,
                     const QVariant& defaultValue) {
    // No connection: the default value.
    if (!connection)
        return defaultValue;
    QString sql = QStringLiteral("SELECT [") + field + QStringLiteral("] FROM ") + table;
    QString rest = condition;
    // Whatever follows the first "WHERE " is used, e.g. "WHERE Name=?" gives "Name=?"; any text
    // before it is dropped.
    const int where = rest.indexOf(QStringLiteral("WHERE "), 0, Qt::CaseInsensitive);
    if (where >= 0)
        rest = rest.mid(where + 6);
    // An empty condition adds no WHERE, and the first row of the table answers.
    if (!rest.isEmpty())
        sql += QStringLiteral(" WHERE ") + rest;
    SqlQuery query(*connection, sql, values);
    if (!query.next())
        return defaultValue;
    const QVariant value = query.value(0);
    // An invalid value gives the default as well.
    return value.isValid() ? value : defaultValue;
}

} // namespace kelvorn::core
