// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/pgguildmove.h"

#include "core/guilddatabase.h"
#include "core/pgguildschema.h"
#include "core/settings.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>

namespace kelvorn::core {
namespace {

// The flag picks the cast each value gets in the INSERT: true sends it as ::bigint, false as
// ::text, so a SQLite value of loose type reaches a typed PostgreSQL column.
struct Column {
    const char* name;
    bool number;
};

// Describes one table to copy: name is used both in the SQLite SELECT and the PostgreSQL INSERT,
// and columns are the target columns besides ID, in the order their placeholders are numbered.
struct Table {
    const char* name;
    bool keepId; // the source's ID goes along (history rows name their run by it)
    std::vector<Column> columns;
};

// The order here is the order of the INSERT's columns and placeholders; copyTable looks each name
// up in the source by letter-case-blind comparison and sends NULL for any that the source lacks.
std::vector<Column> memberColumns() {
    return {{"Name", false},   {"LastName", false},    {"Race", false}, {"Class", false},
            {"Level", true},   {"Rank", true},         {"RP", true},    {"MainChar", false},
            {"LastOn", false}, {"RosterLastOn", false}};
}

// A former member keeps the member's columns and adds when and how it left.
std::vector<Column> formerColumns() {
    std::vector<Column> columns = memberColumns();
    columns.push_back({"LeftAt", false});
    columns.push_back({"LeftHow", false});
    return columns;
}

// Built once on first use. copyTable skips a table that the source does not have, and the same
// list drives the row-count check in pgCopyGuild.
const std::vector<Table>& tables() {
    static const std::vector<Table> list = {
        {"tblMembers", false, memberColumns()},
        {"tblRanks", false, {{"ID", true}, {"Name", false}}},
        {"tblRuns",
         true,
         {{"Moment", false},
          {"Characters", true},
          {"ActiveChars", true},
          {"ActivePlayers", true},
          {"Joined", true},
          {"LeftGuild", true},
          {"LevelUps", true},
          {"RPGained", true}}},
        {"tblHistory",
         true,
         {{"Name", false},
          {"Moment", false},
          {"Kind", false},
          {"OldValue", false},
          {"NewValue", false},
          {"Run", true}}},
        {"tblFormer", true, formerColumns()},
        {"tblWatch", false, {{"Name", false}, {"Reason", false}, {"Moment", false}}},
    };
    return list;
}

// Rows per INSERT: few round trips, far below the server's parameter limit.
constexpr int kRowsPerStatement = 200;

// NOCASE lets the lookup match the table whatever the letter case of its stored name.
bool sourceHasTable(SqlConnection& source, const QString& table) {
    SqlQuery query(source,
                   QStringLiteral("SELECT 1 FROM sqlite_master WHERE type='table' AND name=? "
                                  "COLLATE NOCASE"),
                   {table});
    return query.next();
}

// Returns 0 for a table the source lacks, so it matches the empty table pgCreateGuild made on the
// server, and -1 when the count could not be read.
qint64 sourceCount(SqlConnection& source, const QString& table) {
    if (!sourceHasTable(source, table))
        return 0;
    SqlQuery query(source, QStringLiteral("SELECT COUNT(*) FROM ") + table);
    return query.next() ? query.value(0).toLongLong() : -1;
}

// Sends the gathered rows as one INSERT.
bool flush(PgConnection& target, const QString& head, const QString& rowShape, int columns,
           QVariantList& values) {
    // An empty batch sends nothing and counts as success, so the final flush after a table with a
    // multiple of 200 rows is harmless.
    if (values.isEmpty())
        return true;
    // The shape's placeholders carry a colon ("$2:") so each row can be renumbered; with 3
    // columns, row 1 turns $3:, $2:, $1: into $6, $5, $4. Counting down keeps a freshly written
    // number from matching a later, smaller one.
    const int rows = values.size() / columns;
    QString sql = head;
    for (int r = 0; r < rows; ++r) {
        QString row = rowShape;
        for (int c = columns; c >= 1; --c)
            row.replace(QStringLiteral("$%1:").arg(c),
                        QStringLiteral("$%1").arg(r * columns + c));
        sql += (r ? QStringLiteral(", ") : QString()) + row;
    }
    // The batch is cleared whether or not the INSERT succeeded; on failure the caller stops
    // copying.
    const bool ok = target.execute(sql, values);
    values.clear();
    return ok;
}

// Copies one table in batches and then, for a table that keeps its IDs, moves the server's
// sequence past them: with a largest ID of 57, setval(..., 58, false) makes the next insert get
// 58; an empty table starts at 1. The sequence is looked up by the lower-case name because
// unquoted names are folded.
bool copyTable(SqlConnection& source, PgConnection& target, const Table& table) {
    const QString name = QString::fromLatin1(table.name);
    if (!sourceHasTable(source, name))
        return true;
    // Reading in rowid order lets tables that do not keep their ID get server numbers in the
    // source's order.
    SqlQuery rows(source, QStringLiteral("SELECT * FROM ") + name + QStringLiteral(" ORDER BY rowid"));
    if (!rows.isValid())
        return false;
    // The source's column of each target column; older databases lack some.
    std::vector<int> at;
    QStringList targetColumns;
    QString shape = QStringLiteral("(");
    int count = 0;
    // The kept ID takes placeholder $1, so the listed columns start at $2; at and targetColumns
    // stay index-aligned with the placeholders.
    if (table.keepId) {
        at.push_back(-1);
        for (int i = 0; i < rows.columnCount(); ++i)
            if (rows.columnName(i).compare(QStringLiteral("ID"), Qt::CaseInsensitive) == 0)
                at.back() = i;
        targetColumns << QStringLiteral("ID");
        // For tblWatch, which keeps no ID, the shape ends up as "($1:::text, $2:::text,
        // $3:::text)".
        shape += QStringLiteral("$%1:::bigint").arg(++count);
    }
    for (const Column& column : table.columns) {
        at.push_back(-1);
        for (int i = 0; i < rows.columnCount(); ++i)
            if (rows.columnName(i).compare(QLatin1String(column.name), Qt::CaseInsensitive) == 0)
                at.back() = i;
        targetColumns << QString::fromLatin1(column.name);
        if (count > 0)
            shape += QStringLiteral(", ");
        ++count;
        shape += QStringLiteral("$%1:").arg(count) +
                 (column.number ? QStringLiteral("::bigint") : QStringLiteral("::text"));
    }
    shape += QLatin1Char(')');
    const QString head = QStringLiteral("INSERT INTO ") + name + QStringLiteral(" (") +
                         targetColumns.join(QStringLiteral(", ")) + QStringLiteral(") VALUES ");
    QVariantList values;
    // Each source row adds exactly count values (NULL for a column the source lacks); a batch goes
    // out once 200 rows have gathered, e.g. 2,600 values for tblFormer's 13 columns.
    while (rows.next()) {
        for (int column : at)
            values << (column >= 0 ? rows.value(column) : QVariant());
        if (values.size() >= kRowsPerStatement * count &&
            !flush(target, head, shape, count, values))
            return false;
    }
    // Sends the rows left over after the last full batch.
    if (!flush(target, head, shape, count, values))
        return false;
    // New rows after the copied ones get the next numbers.
    return !table.keepId ||
           target.execute(QStringLiteral("SELECT setval(pg_get_serial_sequence($1, 'id'), "
                                         "COALESCE(MAX(ID), 0) + 1, false) FROM ") +
                              name,
                          {name.toLower()});
}

} // namespace

// The caller's connection must be open; every server step between BEGIN and COMMIT runs in one
// transaction, so any failure rolls the new guild, its schema and its rows back together.
QString pgCopyGuild(SqlConnection& source, PgConnection& target, const QString& guildName,
                    const QString& officer) {
    // The catalog is ensured in its own transaction before this one begins, so its creation is not
    // undone by a failed copy.
    if (!pgEnsureCatalog(target))
        return target.errorText();
    const QString exists =
        QCoreApplication::translate("GuildMove", "Die Gilde %1 gibt es auf dem Datenbankserver %2 "
                                                 "schon; sie wird nicht noch einmal angelegt.")
            .arg(guildName, target.serverLabel());
    // A negative number means the lookup failed, positive means the name is taken (compared
    // letter-case-blind by the collation).
    const qint64 found = pgFindGuild(target, guildName);
    if (found < 0)
        return target.errorText();
    if (found > 0)
        return exists;

    // Rolls back before building the message, so every failure after BEGIN leaves the server as it
    // was.
    const auto failed = [&](const QString& reason) {
        target.rollback();
        return QCoreApplication::translate(
                   "GuildMove", "Die Gilde %1 wurde nicht auf den Datenbankserver %2 verschoben; "
                                "dort und hier bleibt alles, wie es war. %3")
            .arg(guildName, target.serverLabel(), reason);
    };
    if (!target.execute(QStringLiteral("BEGIN")))
        return target.errorText();
    // 23505 is the unique-name violation: another session registered the same name between the
    // lookup and this insert, which is reported as the guild already existing.
    if (pgCreateGuild(target, guildName, officer) <= 0)
        return target.sqlState() == QStringLiteral("23505") ? (target.rollback(), exists)
                                                            : failed(target.errorText());
    // The new guild's ten empty rank rows give way to the stored ones.
    if (!target.execute(QStringLiteral("DELETE FROM tblRanks")))
        return failed(target.errorText());
    // pgCreateGuild set the search path to the new guild's schema, so the unqualified table names
    // here land in it. When the server reports no text, the failure came from reading the source.
    for (const Table& table : tables())
        if (!copyTable(source, target, table))
            return failed(target.errorText().isEmpty() ? source.errorText()
                                                       : target.errorText());
    // The server count runs inside the still open transaction, so it sees the rows just copied.
    for (const Table& table : tables()) {
        const QString name = QString::fromLatin1(table.name);
        const qint64 local = sourceCount(source, name);
        PgQuery copied(target, QStringLiteral("SELECT COUNT(*) FROM ") + name);
        const qint64 remote = copied.next() ? copied.value(0).toLongLong() : -1;
        if (local != remote)
            return failed(QCoreApplication::translate(
                              "GuildMove", "In %1 stehen hier %2 Zeilen, auf dem Server %3.")
                              .arg(name)
                              .arg(local)
                              .arg(remote));
    }
    if (!target.execute(QStringLiteral("COMMIT")))
        return failed(target.errorText());
    return {};
}

// Checks run from cheapest to costliest: no guild chosen, already on a server, no local file,
// unreadable file, unreachable server; only then is anything copied.
QString moveGuildToServer(const GuildState& state, const QString& connectionLine,
                          const QString& officer) {
    const QString guild = state.guildName();
    if (guild.isEmpty())
        return QCoreApplication::translate("GuildMove", "Es ist keine Gilde gewählt.");
    const GuildSettings settings(state);
    const QString current = settings.value(GuildKey::DatabaseConnection);
    if (!current.isEmpty())
        return QCoreApplication::translate("GuildMove",
                                           "Die Gilde %1 liegt schon auf dem Datenbankserver %2.")
            .arg(guild, pgServerLabel(current));
    const QString path = GuildPaths(state).databaseFile();
    if (!QFileInfo::exists(path))
        return QCoreApplication::translate("GuildMove",
                                           "Die Gilde %1 hat hier keine Datenbank (%2).")
            .arg(guild, path);
    SqlConnection source;
    if (!source.openReadOnly(path))
        return QCoreApplication::translate(
                   "GuildMove", "Die Datenbank der Gilde %1 konnte nicht gelesen werden: %2")
            .arg(guild, source.errorTextGerman());
    PgConnection target;
    if (!target.open(connectionLine))
        return target.errorText();
    const QString copied = pgCopyGuild(source, target, guild, officer);
    if (!copied.isEmpty())
        return copied;
    // Stored only after the copy committed: if writing the setting fails, the guild exists on the
    // server while the settings still point to the local file.
    if (!settings.store(GuildKey::DatabaseConnection, connectionLine))
        return QCoreApplication::translate(
                   "GuildMove", "Die Gilde %1 ist auf den Datenbankserver %2 kopiert, aber die "
                                "Einstellungsdatei konnte nicht geschrieben werden; sie arbeitet "
                                "weiter mit der Datei hier.")
            .arg(guild, target.serverLabel());
    return {};
}

} // namespace kelvorn::core
