// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>

struct pg_conn;
struct pg_result;

namespace kelvorn::core {

// Where a guild on a server lives, for people: "host/database" of a libpq
// connection line (URI or key=value form). Never the user or a password.
QString pgServerLabel(const QString& connectionLine);

// Why a connection line is not used (German), or empty text. A line that
// libpq cannot read is refused, and so is one that names a user or holds a
// password: those come only from libpq's own places (PGUSER, ~/.pgpass,
// PGPASSFILE), never from the guild's settings file.
QString pgConnectionLineRefusal(const QString& connectionLine);

// A thin owner of one libpq connection. Every value goes in as a bound
// parameter ($1, $2, ...); failures come back as false with a German text.
class PgConnection final {
public:
    PgConnection() = default;
    ~PgConnection();
    PgConnection(const PgConnection&) = delete;
    PgConnection& operator=(const PgConnection&) = delete;

    // Connects; false with errorText() set when the line is refused or the
    // server cannot be reached or refuses the sign-in.
    bool open(const QString& connectionLine);
    void close();
    bool isOpen() const { return m_conn != nullptr; }
    // "host/database", for messages.
    QString serverLabel() const { return m_label; }

    // Seconds a connection attempt may take (libpq's connect_timeout).
    // Ten unless set; tests make it short.
    static void setConnectTimeout(int seconds);

    // Runs a statement that returns no rows; false on failure.
    bool execute(const QString& sql, const QVariantList& values = {});
    // Ends the open transaction without it; keeps the text of the failure
    // that led here.
    void rollback();

    // Rows the last successful execute() changed.
    qint64 changedRows() const { return m_changedRows; }

    // German text of the last failure; the server's SQLSTATE code of it
    // (empty for a connection failure).
    QString errorText() const { return m_error; }
    QString sqlState() const { return m_sqlState; }
    // True when the last failure lost the connection itself.
    bool connectionLost() const { return m_lost; }

    pg_conn* handle() const { return m_conn; }

private:
    friend class PgQuery;
    pg_result* run(const QString& sql, const QVariantList& values);
    void setFailure(pg_result* result);

    pg_conn* m_conn = nullptr;
    QString m_label;
    QString m_error;
    QString m_sqlState;
    qint64 m_changedRows = 0;
    bool m_lost = false;
};

// One statement run at construction; its rows read forward like SqlQuery's.
class PgQuery final {
public:
    PgQuery(PgConnection& connection, const QString& sql, const QVariantList& values = {});
    ~PgQuery();
    PgQuery(const PgQuery&) = delete;
    PgQuery& operator=(const PgQuery&) = delete;

    bool isValid() const { return m_result != nullptr; }
    // Moves to the next row; false at the end or when the statement failed.
    bool next();
    int rowCount() const;
    int columnCount() const;
    QString columnName(int column) const;
    // The current row's column: whole numbers as qlonglong, other numbers as
    // double, booleans as bool, everything else as text; NULL as an invalid QVariant.
    QVariant value(int column) const;
    QVariant value(const QString& columnName) const;

private:
    pg_result* m_result = nullptr;
    int m_row = -1;
};

} // namespace kelvorn::core
