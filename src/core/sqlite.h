// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/textcompare.h"

#include <QByteArrayView>
#include <QHash>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <memory>

struct sqlite3;
struct sqlite3_stmt;

namespace kelvorn::core {

// The program's text comparison (core/textcompare.h) inside SQL, registered on
// every connection under this name: "WHERE [Name]=? COLLATE GERMAN_NOCASE",
// "ORDER BY 1 COLLATE GERMAN_NOCASE". The tables' own NOCASE stays SQLite's,
// so other tools read the database and its indexes as the program writes them.
inline constexpr char kGermanCollation[] = "GERMAN_NOCASE";

// Whether text matches a LIKE pattern ("%", "_", letter case ignored) as
// LIKE does on every connection.
bool LikeMatches(const QString& pattern, const QString& text);

// A thin owner of one SQLite connection. Every value goes in as a bound
// parameter; LIKE ignores letter case (umlauts included); text compared or
// sorted with GERMAN_NOCASE ignores it too.
class SqlConnection final {
public:
    SqlConnection() = default;
    ~SqlConnection();
    SqlConnection(const SqlConnection&) = delete;
    SqlConnection& operator=(const SqlConnection&) = delete;

    // Opens an existing file (create = false) or a new one. False with
    // errorText() set when the file cannot be opened or is no database, and
    // with isLocked() when another process held it locked for longer than
    // the busy time-out.
    bool open(const QString& path, bool create);
    // Opens an existing file for reading only: nothing is ever written into it.
    bool openReadOnly(const QString& path);
    bool isOpen() const { return m_db != nullptr; }
    bool isLocked() const { return m_locked; }

    // How long every statement, the first read included, waits for a
    // database that another process holds locked. Five seconds unless set.
    static void setBusyTimeout(int milliseconds);
    static int busyTimeout();
    QString path() const { return m_path; }

    // Runs a statement that returns no rows.
    bool execute(const QString& sql, const QVariantList& values = {});
    QString errorText() const { return m_error; }
    // The last error in German for a person to read: what it means for the
    // common causes (locked, full disk, read-only, damaged), else SQLite's text.
    QString errorTextGerman() const;

    sqlite3* handle() const { return m_db; }

private:
    friend class SqlQuery;
    // Opens `path` with SQLite's open flags; open() and openReadOnly() say how.
    bool openWith(const QString& path, int flags);
    // Prepared statements kept for their next use: a run repeats the same
    // few statements thousands of times, and preparing them is what costs.
    sqlite3_stmt* takePrepared(const QByteArray& sql);
    void keepPrepared(const QByteArray& sql, sqlite3_stmt* stmt);
    void finalizePrepared();

    void setError(const QString& text, int code = 0) {
        m_error = text;
        m_errorCode = code;
    }

    sqlite3* m_db = nullptr;
    QString m_path;
    QString m_error;
    int m_errorCode = 0; // SQLite's extended result code of the last error
    bool m_locked = false;
    QHash<QByteArray, sqlite3_stmt*> m_prepared;
};

// One prepared statement, read forward row by row.
class SqlQuery final {
public:
    SqlQuery(SqlConnection& connection, const QString& sql, const QVariantList& values = {});
    ~SqlQuery();
    SqlQuery(const SqlQuery&) = delete;
    SqlQuery& operator=(const SqlQuery&) = delete;

    bool isValid() const { return m_stmt != nullptr; }
    // Moves to the next row; false at the end or on an error.
    bool next();
    // Runs a statement that returns no rows; true on success.
    bool exec();

    int columnCount() const;
    QString columnName(int column) const;
    // A null column reads as an invalid QVariant.
    QVariant value(int column) const;
    QVariant value(const QString& columnName) const;
    QString text(const QString& columnName) const { return value(columnName).toString(); }
    // For reading many rows without a QVariant per value: the column's SQLite
    // storage class (SQLITE_NULL, SQLITE_TEXT, ...), the column as
    // value(column).toString() gives it (a null text for NULL), and its bytes
    // as text (UTF-8; valid until the next row).
    int columnType(int column) const;
    QString textAt(int column) const;
    QByteArrayView utf8At(int column) const;

private:
    SqlConnection& m_connection;
    QByteArray m_sql;
    sqlite3_stmt* m_stmt = nullptr;
};

} // namespace kelvorn::core
