// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/sqlite.h"

#include <QCollator>
#include <QCoreApplication>
#include <QFile>
#include <QLocale>

#include <sqlite3.h>

namespace kelvorn::core {

// Case-insensitive comparison for every text: "Ä" equals "ä", as the names
// of the roster are matched without regard to case; umlauts sort beside
// their base letters, as a German reader expects.
const QCollator& textCollator() {
    static const QCollator collator = [] {
        QCollator c(QLocale(QLocale::German, QLocale::Germany));
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    return collator;
}

namespace {

QString fromUtf8(const void* text, int bytes) {
    return QString::fromUtf8(static_cast<const char*>(text), bytes);
}

int compareIgnoringCase(void*, int lengthA, const void* a, int lengthB, const void* b) {
    const int result = textCollator().compare(fromUtf8(a, lengthA), fromUtf8(b, lengthB));
    return result < 0 ? -1 : (result > 0 ? 1 : 0);
}

bool likeMatches(const QString& pattern, int p, const QString& text, int t) {
    while (p < pattern.size()) {
        const QChar pc = pattern[p];
        if (pc == QLatin1Char('%')) {
            while (p < pattern.size() && pattern[p] == QLatin1Char('%'))
                ++p;
            if (p == pattern.size())
                return true;
            for (int start = t; start <= text.size(); ++start)
                if (likeMatches(pattern, p, text, start))
                    return true;
            return false;
        }
        if (t >= text.size())
            return false;
        if (pc != QLatin1Char('_') && pc.toCaseFolded() != text[t].toCaseFolded())
            return false;
        ++p;
        ++t;
    }
    return t == text.size();
}

void likeFunction(sqlite3_context* context, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const auto text = [](sqlite3_value* v) {
        return fromUtf8(sqlite3_value_text(v), sqlite3_value_bytes(v));
    };
    sqlite3_result_int(context, likeMatches(text(argv[0]), 0, text(argv[1]), 0) ? 1 : 0);
}

void installTextRules(sqlite3* db) {
    // A name of its own, never SQLite's NOCASE: the guild tables declare
    // their text columns NOCASE, and their indexes must stay in the order
    // every other SQLite tool reads them in. Statements that compare or sort
    // text as a person would name this one.
    sqlite3_create_collation(db, kGermanCollation, SQLITE_UTF8, nullptr, compareIgnoringCase);
    sqlite3_create_function(db, "like", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                            likeFunction, nullptr, nullptr);
}

void bindValue(sqlite3_stmt* stmt, int index, const QVariant& value) {
    if (!value.isValid() || value.isNull()) {
        sqlite3_bind_null(stmt, index);
        return;
    }
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::Bool:
        sqlite3_bind_int64(stmt, index, value.toLongLong());
        break;
    case QMetaType::Double:
        sqlite3_bind_double(stmt, index, value.toDouble());
        break;
    default: {
        const QByteArray utf8 = value.toString().toUtf8();
        sqlite3_bind_text(stmt, index, utf8.constData(), utf8.size(), SQLITE_TRANSIENT);
    }
    }
}

int g_busyTimeout = 5000;

} // namespace

bool LikeMatches(const QString& pattern, const QString& text) {
    return likeMatches(pattern, 0, text, 0);
}

void SqlConnection::setBusyTimeout(int milliseconds) {
    g_busyTimeout = milliseconds;
}

int SqlConnection::busyTimeout() {
    return g_busyTimeout;
}

SqlConnection::~SqlConnection() {
    finalizePrepared();
    sqlite3_close_v2(m_db);
}

sqlite3_stmt* SqlConnection::takePrepared(const QByteArray& sql) {
    return m_prepared.take(sql);
}

void SqlConnection::keepPrepared(const QByteArray& sql, sqlite3_stmt* stmt) {
    // Statements built with changing text (orders, filters) are few, but the
    // cache stays bounded all the same.
    // Only statements with parameters are kept: those are the ones a run
    // repeats per row. A statement without any (a look at the schema) could
    // show the columns of a table as they were before an ALTER TABLE, since
    // SQLite prepares a kept statement again only when it is stepped.
    constexpr qsizetype kMostKept = 64;
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    if (!m_db || sqlite3_bind_parameter_count(stmt) == 0 || m_prepared.size() >= kMostKept ||
        m_prepared.contains(sql)) {
        sqlite3_finalize(stmt);
        return;
    }
    m_prepared.insert(sql, stmt);
}

void SqlConnection::finalizePrepared() {
    for (sqlite3_stmt* stmt : std::as_const(m_prepared))
        sqlite3_finalize(stmt);
    m_prepared.clear();
}

bool SqlConnection::open(const QString& path, bool create) {
    return openWith(path, SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0));
}

bool SqlConnection::openReadOnly(const QString& path) {
    return openWith(path, SQLITE_OPEN_READONLY);
}

bool SqlConnection::openWith(const QString& path, int flags) {
    finalizePrepared();
    sqlite3_close_v2(m_db);
    m_db = nullptr;
    m_path = path;
    m_locked = false;
    sqlite3* db = nullptr;
    if (const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db, flags, nullptr);
        rc != SQLITE_OK) {
        m_errorCode = rc;
        m_error = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("out of memory");
        sqlite3_close_v2(db);
        return false;
    }
    // Set before the first read: a database another process holds locked
    // (a second copy of the program, a backup tool) is waited for.
    sqlite3_busy_timeout(db, g_busyTimeout);
    // Reading the schema fails at once on a file that is not a database,
    // before anything could be written into it.
    const int rc =
        sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        m_errorCode = rc;
        m_error = QString::fromUtf8(sqlite3_errmsg(db));
        m_locked = (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED;
        sqlite3_close_v2(db);
        return false;
    }
    // A file opened for reading only is left in the journal mode it has.
    if (!(flags & SQLITE_OPEN_READONLY))
        sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    installTextRules(db);
    m_db = db;
    m_error.clear();
    m_errorCode = 0;
    return true;
}

QString SqlConnection::errorTextGerman() const {
    switch (m_errorCode & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return QCoreApplication::translate(
            "Database", "Die Datenbank wird gerade von einem anderen Programm benutzt und "
                        "ist gesperrt.");
    case SQLITE_FULL:
        return QCoreApplication::translate("Database", "Der Datenträger ist voll.");
    case SQLITE_READONLY:
    case SQLITE_PERM:
        return QCoreApplication::translate(
            "Database", "Die Datenbank darf nicht geändert werden (schreibgeschützt).");
    case SQLITE_IOERR:
        return QCoreApplication::translate(
            "Database", "Die Datei der Datenbank konnte nicht gelesen oder geschrieben "
                        "werden.");
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return QCoreApplication::translate("Database",
                                           "Die Datei ist beschädigt oder keine Datenbank.");
    case SQLITE_CANTOPEN:
        return QCoreApplication::translate("Database",
                                           "Die Datei der Datenbank konnte nicht geöffnet werden.");
    default:
        return m_error;
    }
}

bool SqlConnection::execute(const QString& sql, const QVariantList& values) {
    bool done = false;
    {
        SqlQuery query(*this, sql, values);
        done = query.exec();
    }
    // After a change of the schema no kept statement is trusted any more.
    // The first word, read without copying the text: a run executes its
    // statements thousands of times.
    QStringView verb = sql;
    while (verb.startsWith(QLatin1Char(' ')))
        verb = verb.mid(1);
    if (const qsizetype blank = verb.indexOf(QLatin1Char(' ')); blank >= 0)
        verb = verb.first(blank);
    for (const char* schemaVerb : {"CREATE", "ALTER", "DROP", "REINDEX"})
        if (verb.compare(QLatin1String(schemaVerb), Qt::CaseInsensitive) == 0)
            finalizePrepared();
    return done;
}

SqlQuery::SqlQuery(SqlConnection& connection, const QString& sql, const QVariantList& values)
    : m_connection(connection) {
    if (!connection.m_db) {
        connection.setError(QCoreApplication::translate("Database", "keine Verbindung"));
        return;
    }
    m_sql = sql.toUtf8();
    m_stmt = connection.takePrepared(m_sql);
    if (!m_stmt && sqlite3_prepare_v2(connection.m_db, m_sql.constData(), m_sql.size(), &m_stmt,
                                      nullptr) != SQLITE_OK) {
        connection.setError(QString::fromUtf8(sqlite3_errmsg(connection.m_db)),
                            sqlite3_extended_errcode(connection.m_db));
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
        return;
    }
    for (int i = 0; i < values.size(); ++i)
        bindValue(m_stmt, i + 1, values[i]);
}

SqlQuery::~SqlQuery() {
    if (m_stmt)
        m_connection.keepPrepared(m_sql, m_stmt);
}

bool SqlQuery::next() {
    if (!m_stmt)
        return false;
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc != SQLITE_DONE)
        m_connection.setError(QString::fromUtf8(sqlite3_errmsg(m_connection.m_db)), rc);
    return false;
}

bool SqlQuery::exec() {
    if (!m_stmt)
        return false;
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_DONE || rc == SQLITE_ROW)
        return true;
    m_connection.setError(QString::fromUtf8(sqlite3_errmsg(m_connection.m_db)), rc);
    return false;
}

int SqlQuery::columnCount() const {
    return m_stmt ? sqlite3_column_count(m_stmt) : 0;
}

QString SqlQuery::columnName(int column) const {
    return m_stmt ? QString::fromUtf8(sqlite3_column_name(m_stmt, column)) : QString();
}

QVariant SqlQuery::value(int column) const {
    if (!m_stmt || column < 0 || column >= columnCount())
        return {};
    switch (sqlite3_column_type(m_stmt, column)) {
    case SQLITE_NULL:
        return {};
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(m_stmt, column)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(m_stmt, column));
    default:
        return QVariant(
            fromUtf8(sqlite3_column_text(m_stmt, column), sqlite3_column_bytes(m_stmt, column)));
    }
}

int SqlQuery::columnType(int column) const {
    if (!m_stmt || column < 0 || column >= columnCount())
        return SQLITE_NULL;
    return sqlite3_column_type(m_stmt, column);
}

QString SqlQuery::textAt(int column) const {
    switch (columnType(column)) {
    case SQLITE_NULL:
        return QString();
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        return value(column).toString();
    default:
        return fromUtf8(sqlite3_column_text(m_stmt, column), sqlite3_column_bytes(m_stmt, column));
    }
}

QByteArrayView SqlQuery::utf8At(int column) const {
    if (columnType(column) == SQLITE_NULL)
        return {};
    // The text first, then its length: SQLite's order for a value it converts.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column));
    return QByteArrayView(text, sqlite3_column_bytes(m_stmt, column));
}

QVariant SqlQuery::value(const QString& name) const {
    for (int i = 0; i < columnCount(); ++i)
        if (columnName(i).compare(name, Qt::CaseInsensitive) == 0)
            return value(i);
    return {};
}

} // namespace kelvorn::core
