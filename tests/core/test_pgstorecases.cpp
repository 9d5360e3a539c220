// SPDX-License-Identifier: GPL-3.0-or-later
// The guild store's cases, run against a guild on the private PostgreSQL
// server: each test gets a fresh guild (a schema of its own) in one database.
#include "core/pgguildstore.h"
#include "support/guildstorecases.h"
#include "support/pgtestserver.h"

#include <memory>

namespace kelvorn::testing {
namespace {

const QString kDatabase = QStringLiteral("store_cases");

class PgStoreFactory {
public:
    core::GuildStore& store() {
        static kelvorn::test::PgTestServer* server = [] {
            kelvorn::test::PgTestServer* s = kelvorn::test::PgTestServer::instance();
            if (s && !s->createDatabase(kDatabase))
                s = nullptr;
            return s;
        }();
        static int guilds = 0;
        if (!server) {
            ADD_FAILURE() << kelvorn::test::PgTestServer::failure().toStdString();
            std::abort();
        }
        EXPECT_TRUE(m_connection.open(server->uri(kDatabase)))
            << m_connection.errorText().toStdString();
        QString error;
        m_store = core::PgGuildStore::open(m_connection, QStringLiteral("Gilde %1").arg(++guilds),
                                           QStringLiteral("Ada"), true, &error);
        if (!m_store) {
            ADD_FAILURE() << error.toStdString();
            std::abort();
        }
        return *m_store;
    }

private:
    core::PgConnection m_connection;
    std::unique_ptr<core::PgGuildStore> m_store;
};

} // namespace

INSTANTIATE_TYPED_TEST_SUITE_P(Postgres, GuildStoreCases, PgStoreFactory);

} // namespace kelvorn::testing
