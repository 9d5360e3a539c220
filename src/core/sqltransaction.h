// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/sqlite.h"

namespace kelvorn::core {

// One write transaction on a connection: taken at once (BEGIN IMMEDIATE), so
// a run either starts with the database to itself or not at all; rolled back
// unless committed, so a run that stops half-way (or a process that is
// killed) leaves the database as it was before the run.
class SqlTransaction final {
public:
    explicit SqlTransaction(SqlConnection& connection)
        : m_connection(connection),
          m_active(connection.execute(QStringLiteral("BEGIN IMMEDIATE"))) {}
    ~SqlTransaction() {
        if (m_active)
            m_connection.execute(QStringLiteral("ROLLBACK"));
    }
    SqlTransaction(const SqlTransaction&) = delete;
    SqlTransaction& operator=(const SqlTransaction&) = delete;

    bool isActive() const { return m_active; }
    bool commit() {
        if (!m_active)
            return false;
        m_active = !m_connection.execute(QStringLiteral("COMMIT"));
        return !m_active;
    }

private:
    SqlConnection& m_connection;
    bool m_active;
};

} // namespace kelvorn::core
