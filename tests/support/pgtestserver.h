// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <memory>

namespace kelvorn::test {

// A private PostgreSQL 15 server for one test program: initdb into a
// temporary folder, its own socket folder, a free port on 127.0.0.1, started
// on first use and stopped when the program ends. Under root the server runs
// as an unprivileged user (the Debian "postgres" user, else "nobody"), since
// PostgreSQL refuses to run as root.
//
// Clients sign in as role "kelvorn" with a password that lives only in a
// private .pgpass: the fixture sets PGUSER and PGPASSFILE for the process, so
// the program under test finds them where libpq looks, never in a URI.
class PgTestServer final {
public:
    // The server of this test program, started on the first call. Null with
    // failure() set when it could not be started.
    static PgTestServer* instance();
    static QString failure();
    // Before the first instance(): a server that syncs to disk as a real one
    // does (for measuring). Tests run without fsync.
    static void setDurable(bool durable);

    ~PgTestServer();
    PgTestServer(const PgTestServer&) = delete;
    PgTestServer& operator=(const PgTestServer&) = delete;

    int port() const { return m_port; }
    // "postgresql://127.0.0.1:PORT/DATABASE".
    QString uri(const QString& database) const;
    // A fresh, empty database of that name (dropped first when it exists);
    // false with a message on standard error when psql fails.
    bool createDatabase(const QString& database);
    // Runs SQL as the superuser through psql (unaligned, tuples only); false
    // when psql fails. Its output goes to *result.
    bool psql(const QString& database, const QString& sql, QString* result = nullptr);
    // A URI on 127.0.0.1 where nothing listens (the port of a closed socket).
    static QString unreachableUri();

private:
    PgTestServer() = default;
    bool start(QString* error);
    void stop();

    QString m_root;      // the temporary folder: data, sockets, log, .pgpass
    QString m_binaries;  // the folder of initdb, pg_ctl, postgres
    QString m_runAs;     // empty when not root
    int m_port = 0;
};

} // namespace kelvorn::test
