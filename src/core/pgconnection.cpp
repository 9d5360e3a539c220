// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/pgconnection.h"

#include <libpq-fe.h>

#include <QByteArray>
#include <QCoreApplication>

#include <vector>

namespace kelvorn::core {
namespace {

// Seconds passed as connect_timeout by every later open. setConnectTimeout changes it for all
// connections at once.
int g_connectTimeout = 10;

// Type numbers of the catalog (pg_type), fixed since PostgreSQL's first releases.
constexpr Oid kBool = 16, kInt8 = 20, kInt2 = 21, kInt4 = 23, kOid = 26, kFloat4 = 700,
              kFloat8 = 701, kNumeric = 1700;

// The options of a connection line, or none when libpq cannot read it.
struct ConnectionOptions {
    // Stays false when PQconninfoParse rejects the line, and the other fields are then empty.
    bool readable = false;
    QString host, database, user;
    // Only whether a password is present is kept; its value is never copied.
    bool hasPassword = false;
};

ConnectionOptions parseLine(const QString& line) {
    ConnectionOptions result;
    char* error = nullptr;
    PQconninfoOption* options = PQconninfoParse(line.toUtf8().constData(), &error);
    // An unparsable line gives back only readable = false. libpq's own error text is freed unread.
    if (!options) {
        PQfreemem(error);
        return result;
    }
    result.readable = true;
    // The option table ends with an entry whose keyword is null.
    for (PQconninfoOption* o = options; o->keyword; ++o) {
        // Empty values are skipped, so "host=" counts as no host.
        if (!o->val || !*o->val)
            continue;
        const QByteArray keyword(o->keyword);
        const QString value = QString::fromUtf8(o->val);
        // host overrides hostaddr, and hostaddr fills in only while no host has been seen.
        if (keyword == "host" || (keyword == "hostaddr" && result.host.isEmpty()))
            result.host = value;
        else if (keyword == "dbname")
            result.database = value;
        else if (keyword == "user")
            result.user = value;
        else if (keyword == "password")
            result.hasPassword = true;
    }
    // All values were copied into QStrings, so the table can be freed here.
    PQconninfoFree(options);
    return result;
}

// The part of libpq's text that says what went wrong, on one line.
QString libpqReason(const char* message) {
    // Only the first line is kept. Then the text before "failed: " and a leading "FATAL:" are
    // dropped, so "… failed: FATAL:  no such database" gives "no such database".
    QString text = QString::fromUtf8(message).trimmed();
    text = text.section(QLatin1Char('\n'), 0, 0).trimmed();
    const int failed = text.indexOf(QStringLiteral("failed: "));
    // 8 is the length of "failed: ".
    if (failed >= 0)
        text = text.mid(failed + 8).trimmed();
    if (text.startsWith(QStringLiteral("FATAL:")))
        text = text.mid(6).trimmed();
    return text;
}

// A notice processor that drops every notice.
void ignoreNotice(void*, const char*) {}

} // namespace

QString pgServerLabel(const QString& connectionLine) {
    const ConnectionOptions options = parseLine(connectionLine);
    // A missing host shows as localhost. For example, "dbname=guild" gives "localhost/guild", and
    // an unreadable line gives "localhost/".
    const QString host = options.host.isEmpty() ? QStringLiteral("localhost") : options.host;
    return host + QLatin1Char('/') + options.database;
}

QString pgConnectionLineRefusal(const QString& connectionLine) {
    const ConnectionOptions options = parseLine(connectionLine);
    // Checks in order: empty or unreadable, password, user, database. A blank line is refused here
    // even though libpq would read it.
    if (connectionLine.trimmed().isEmpty() || !options.readable)
        return QCoreApplication::translate("PgConnection",
                                           "Die Verbindungszeile „%1“ ist keine gültige "
                                           "PostgreSQL-Verbindungsangabe.")
            .arg(connectionLine);
    if (options.hasPassword)
        return QCoreApplication::translate(
            "PgConnection", "Die Verbindungszeile enthält ein Kennwort. Kennwörter gehören "
                            "nicht in die Einstellungsdatei, sondern in ~/.pgpass "
                            "(oder die Datei aus PGPASSFILE).");
    if (!options.user.isEmpty())
        return QCoreApplication::translate(
            "PgConnection", "Die Verbindungszeile nennt einen Benutzer. Der Benutzer kommt aus "
                            "PGUSER oder dem Anmeldenamen, nicht aus der Einstellungsdatei.");
    if (options.database.isEmpty())
        return QCoreApplication::translate("PgConnection",
                                           "Die Verbindungszeile „%1“ nennt keine Datenbank.")
            .arg(pgServerLabel(connectionLine));
    return {};
}

void PgConnection::setConnectTimeout(int seconds) {
    g_connectTimeout = seconds;
}

PgConnection::~PgConnection() {
    close();
}

void PgConnection::close() {
    if (m_conn)
        PQfinish(m_conn);
    m_conn = nullptr;
}

bool PgConnection::open(const QString& connectionLine) {
    // A new open always drops the earlier connection and its failure state, so a failed open
    // leaves no connection behind.
    close();
    m_label = pgServerLabel(connectionLine);
    m_sqlState.clear();
    m_lost = false;
    // A refused line returns before the server is contacted, with the refusal as the error text.
    m_error = pgConnectionLineRefusal(connectionLine);
    if (!m_error.isEmpty())
        return false;

    // Ours first: the line's own settings (expanded from dbname) come later
    // and win, except the text encoding, which is set again below.
    const QByteArray timeout = QByteArray::number(g_connectTimeout);
    const QByteArray line = connectionLine.toUtf8();
    // The 1 passed as expand_dbname below makes libpq read the whole line given as dbname as a
    // connection string.
    const char* keywords[] = {"connect_timeout", "application_name", "client_encoding", "dbname",
                              nullptr};
    const char* values[] = {timeout.constData(), "kelvorn", "UTF8", line.constData(), nullptr};
    PGconn* conn = PQconnectdbParams(keywords, values, 1);
    // libpq returns no object only when it cannot even allocate one.
    if (!conn) {
        m_error = QCoreApplication::translate(
                      "PgConnection", "Für die Verbindung zum Datenbankserver %1 fehlt Speicher.")
                      .arg(m_label);
        return false;
    }
    if (PQstatus(conn) != CONNECTION_OK) {
        // PQuser gives the user libpq settled on, so the message names who was refused.
        if (PQconnectionNeedsPassword(conn))
            m_error =
                QCoreApplication::translate(
                    "PgConnection", "Für die Anmeldung am Datenbankserver %1 als %2 fehlt das "
                                    "Kennwort (in ~/.pgpass oder der Datei aus PGPASSFILE "
                                    "eintragen).")
                    .arg(m_label, QString::fromUtf8(PQuser(conn)));
        else
            m_error =
                QCoreApplication::translate(
                    "PgConnection", "Der Datenbankserver %1 ist nicht erreichbar oder lehnt die "
                                    "Verbindung ab (%2).")
                    .arg(m_label, libpqReason(PQerrorMessage(conn)));
        // A failed connection object must still be finished to free it.
        PQfinish(conn);
        return false;
    }
    // The line's own client_encoding would win over ours, so UTF-8 is set again after connecting.
    if (PQsetClientEncoding(conn, "UTF8") != 0) {
        m_error = QCoreApplication::translate(
                      "PgConnection", "Der Datenbankserver %1 kann keinen UTF-8-Text liefern.")
                      .arg(m_label);
        PQfinish(conn);
        return false;
    }
    // Notices (a table that already exists) are no failure and go nowhere.
    PQsetNoticeProcessor(conn, ignoreNotice, nullptr);
    // Only a connection that passed every check is kept.
    m_conn = conn;
    m_error.clear();
    return true;
}

pg_result* PgConnection::run(const QString& sql, const QVariantList& values) {
    // Each statement starts with a clean SQLSTATE and lost flag, so they describe only this call.
    m_sqlState.clear();
    m_lost = false;
    if (!m_conn) {
        m_error =
            QCoreApplication::translate("PgConnection", "Keine Verbindung zum Datenbankserver %1.")
                .arg(m_label);
        return nullptr;
    }
    std::vector<QByteArray> texts;
    texts.reserve(size_t(values.size()));
    std::vector<const char*> parameters;
    for (const QVariant& value : values) {
        // An invalid or null QVariant becomes SQL NULL through a null pointer. An empty entry
        // still goes into texts so both vectors stay index-aligned.
        if (!value.isValid() || value.isNull()) {
            texts.emplace_back();
            parameters.push_back(nullptr);
            continue;
        }
        switch (value.typeId()) {
        case QMetaType::Bool:
            // Sent as the text "1" or "0".
            texts.push_back(value.toBool() ? QByteArrayLiteral("1") : QByteArrayLiteral("0"));
            break;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
            // All integer types are sent as decimal text via toLongLong.
            texts.push_back(QByteArray::number(value.toLongLong()));
            break;
        case QMetaType::Double:
            // 17 significant digits let a double come back as the same value.
            texts.push_back(QByteArray::number(value.toDouble(), 'g', 17));
            break;
        default:
            // Every other type is sent as its QVariant::toString text in UTF-8.
            texts.push_back(value.toString().toUtf8());
        }
        parameters.push_back(texts.back().constData());
    }
    // The pointers above stay valid: texts was reserved and never grows past it.
    PGresult* result = PQexecParams(m_conn, sql.toUtf8().constData(), int(parameters.size()),
                                    nullptr, parameters.data(), nullptr, nullptr, 0);
    // A missing result counts as a fatal error and goes through setFailure.
    const ExecStatusType status = result ? PQresultStatus(result) : PGRES_FATAL_ERROR;
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) {
        m_error.clear();
        return result;
    }
    // setFailure reads the error fields before the result is cleared.
    setFailure(result);
    PQclear(result);
    return nullptr;
}

void PgConnection::setFailure(pg_result* result) {
    // A dropped connection takes precedence over the statement's own error. m_lost lets callers
    // tell the two apart, and no SQLSTATE is kept then.
    if (PQstatus(m_conn) == CONNECTION_BAD) {
        m_lost = true;
        m_error = QCoreApplication::translate(
                      "PgConnection", "Die Verbindung zum Datenbankserver %1 ist abgebrochen.")
                      .arg(m_label);
        return;
    }
    const char* state = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
    const char* primary = result ? PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
    // Empty text when libpq gave no SQLSTATE.
    m_sqlState = QString::fromLatin1(state ? state : "");
    m_error =
        QCoreApplication::translate("PgConnection",
                                    "Der Datenbankserver %1 meldet einen Fehler: %2")
            .arg(m_label, QString::fromUtf8(primary ? primary : PQerrorMessage(m_conn)).trimmed());
}

bool PgConnection::execute(const QString& sql, const QVariantList& values) {
    PGresult* result = run(sql, values);
    if (!result)
        return false;
    // PQcmdTuples gives the affected row count as text, so "UPDATE 3" gives 3. It is empty for
    // commands without a count, which gives 0.
    m_changedRows = QByteArray(PQcmdTuples(result)).toLongLong();
    PQclear(result);
    return true;
}

// Saves and restores the failure state around ROLLBACK, so the caller reports the statement that
// failed, not the outcome of the rollback.
void PgConnection::rollback() {
    const QString error = m_error;
    const QString state = m_sqlState;
    const bool lost = m_lost;
    execute(QStringLiteral("ROLLBACK"));
    m_error = error;
    m_sqlState = state;
    m_lost = lost;
}

PgQuery::PgQuery(PgConnection& connection, const QString& sql, const QVariantList& values)
    : m_result(connection.run(sql, values)) {}

PgQuery::~PgQuery() {
    if (m_result)
        PQclear(m_result);
}

// Advances one row and refuses to pass the last one. value() returns nothing while m_row is
// negative, so next() comes before reading.
bool PgQuery::next() {
    if (!m_result || m_row + 1 >= PQntuples(m_result))
        return false;
    ++m_row;
    return true;
}

int PgQuery::rowCount() const {
    return m_result ? PQntuples(m_result) : 0;
}

int PgQuery::columnCount() const {
    return m_result ? PQnfields(m_result) : 0;
}

QString PgQuery::columnName(int column) const {
    return m_result ? QString::fromUtf8(PQfname(m_result, column)) : QString();
}

QVariant PgQuery::value(int column) const {
    // A null result, no current row, a column out of range or an SQL NULL all give an invalid
    // QVariant.
    if (!m_result || m_row < 0 || column < 0 || column >= columnCount() ||
        PQgetisnull(m_result, m_row, column))
        return {};
    const char* text = PQgetvalue(m_result, m_row, column);
    switch (PQftype(m_result, column)) {
    case kInt2:
    case kInt4:
    case kInt8:
    case kOid:
        // All integer types and oid come back as qint64.
        return QVariant(QByteArray(text).toLongLong());
    case kFloat4:
    case kFloat8:
    case kNumeric:
        // float4, float8 and numeric come back as a double.
        return QVariant(QByteArray(text).toDouble());
    case kBool:
        // PostgreSQL's text form of a boolean is "t" or "f".
        return QVariant(text[0] == 't');
    default:
        // The length comes from PQgetlength rather than from the terminating zero.
        return QVariant(QString::fromUtf8(text, PQgetlength(m_result, m_row, column)));
    }
}

// Returns the first column whose name matches in any letter case, or an invalid QVariant for an
// unknown name.
QVariant PgQuery::value(const QString& name) const {
    for (int i = 0; i < columnCount(); ++i)
        if (columnName(i).compare(name, Qt::CaseInsensitive) == 0)
            return value(i);
    return {};
}

} // namespace kelvorn::core
