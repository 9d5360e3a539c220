#include "core/guilddatabase.h"

#include "core/history.h"
#include "core/messages.h"
#include "core/settings.h"
#include "core/sqltransaction.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace kelvorn::core {

QString guildDatabasePath(const GuildState& state) {
    // Only the extension: a guild or home folder whose name holds ".ini"
    // keeps the database beside the settings file.
    const QString settings = GetFilePath(state, GuildSettingsFile);
    const QString extension = QStringLiteral(".ini");
    if (!settings.endsWith(extension, Qt::CaseInsensitive))
        return settings + QStringLiteral(".sqlite");
    return settings.chopped(extension.size()) + QStringLiteral(".sqlite");
}

namespace {

// All or nothing, so a run stopped half-way never leaves a database short of
// a table.
bool createTables(SqlConnection& connection) {
    bool ok = connection.execute(QStringLiteral("BEGIN"));
    ok = ok && connection.execute(QStringLiteral(
                   "CREATE TABLE tblMembers ([Name] text(50) COLLATE NOCASE, "
                   "LastName text(50) COLLATE NOCASE, Race text(50) COLLATE NOCASE, "
                   "[Class] text(50) COLLATE NOCASE, [Level] long, Rank long, RP long, "
                   "MainChar text(50) COLLATE NOCASE, LastOn text(50) COLLATE NOCASE)"));
    ok = ok && connection.execute(QStringLiteral(
                   "CREATE TABLE tblRanks ([ID] long, [Name] text(50) COLLATE NOCASE)"));
    for (int n = 0; ok && n <= 9; ++n)
        ok = connection.execute(QStringLiteral("INSERT INTO tblRANKS ([ID]) VALUES (?)"), {n});
    ok = ok && connection.execute(QStringLiteral("COMMIT"));
    if (!ok)
        connection.execute(QStringLiteral("ROLLBACK"));
    return ok;
}

bool hasNoTables(SqlConnection& connection) {
    SqlQuery tables(connection, QStringLiteral("SELECT name FROM sqlite_master WHERE type=?"),
                    {QStringLiteral("table")});
    return tables.isValid() && !tables.next();
}

// Earlier versions built the NOCASE indexes in the program's German order,
// which SQLite's own tools take for damage ("row missing from index") and
// which a REINDEX by any other tool would undo. They are rebuilt once in
// SQLite's order; user_version 1 records that it is done.
constexpr int kIndexesInSqliteOrder = 1;

void rebuildTextIndexes(SqlConnection& connection) {
    {
        SqlQuery version(connection, QStringLiteral("PRAGMA user_version"));
        if (!version.next() || version.value(0).toInt() >= kIndexesInSqliteOrder)
            return;
    }
    // A read-only file stays as it is; its lookups still work, by the table.
    SqlTransaction transaction(connection);
    if (transaction.isActive() && connection.execute(QStringLiteral("REINDEX NOCASE")) &&
        connection.execute(QStringLiteral("PRAGMA user_version=%1").arg(kIndexesInSqliteOrder)))
        transaction.commit();
}

} // namespace

bool CreateDatabase(const QString& path) {
    if (path.isEmpty())
        return false;
    if (!QFileInfo::exists(path))
        MakeFolder(QFileInfo(path).absolutePath());
    SqlConnection connection;
    return connection.open(path, true) && createTables(connection);
}

SqlConnection* GuildDatabase::GetConnection() {
    const QString guild = m_state.guildName();
    if (guild.isEmpty())
        return nullptr;
    if (m_connection && m_guildName.compare(guild, Qt::CaseInsensitive) == 0)
        return m_connection.get();
    if (m_failedGuildName.compare(guild, Qt::CaseInsensitive) == 0 && !m_failedGuildName.isEmpty())
        return nullptr;

    m_connection.reset();
    m_guildName = guild;
    const QString path = guildDatabasePath(m_state);
    if (!QFileInfo::exists(path))
        CreateDatabase(path);
    auto connection = std::make_unique<SqlConnection>();
    if (!connection->open(path, false)) {
        m_failedGuildName = guild;
        if (connection->isLocked()) {
            if (!m_state.silentMode())
                showWarning(
                    QStringLiteral("Die Datenbank der Gilde %1 wird gerade von einem "
                                   "anderen Programm benutzt und ist gesperrt. Sie bleibt "
                                   "unverändert; bitte später noch einmal versuchen.\r\n\r\n%2")
                        .arg(guild, QDir::toNativeSeparators(path)));
            return nullptr;
        }
        if (!m_state.silentMode())
            showWarning(QStringLiteral("Die Datenbank der Gilde %1 konnte nicht geöffnet werden:"
                                       "\r\n\r\n%2\r\n\r\n%3")
                            .arg(guild, QDir::toNativeSeparators(path),
                                 connection->errorTextGerman()));
        return nullptr;
    }
    // A database without tables is what a creation cut short leaves; it is
    // completed rather than used empty.
    if (hasNoTables(*connection))
        createTables(*connection);
    // A database of an older version gains the history tables; the member
    // and rank tables stay as they are. Without them (a read-only file) the
    // first change that records its history fails and is reported then.
    EnsureHistoryTables(*connection);
    rebuildTextIndexes(*connection);
    m_failedGuildName.clear();
    m_connection = std::move(connection);
    return m_connection.get();
}

QVariant LookupValue(const QString& field, const QString& table, SqlConnection* connection,
                     const QString& condition, const QVariantList& values,
                     const QVariant& defaultValue) {
    if (!connection)
        return defaultValue;
    QString sql = QStringLiteral("SELECT [") + field + QStringLiteral("] FROM ") + table;
    QString rest = condition;
    const int where = rest.indexOf(QStringLiteral("WHERE "), 0, Qt::CaseInsensitive);
    if (where >= 0)
        rest = rest.mid(where + 6);
    if (!rest.isEmpty())
        sql += QStringLiteral(" WHERE ") + rest;
    SqlQuery query(*connection, sql, values);
    if (!query.next())
        return defaultValue;
    const QVariant value = query.value(0);
    return value.isValid() ? value : defaultValue;
}

} // namespace kelvorn::core
