// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/sqliteguildstore.h"

#include <deque>

namespace kelvorn::testing {

// The store over a test's own connection, for the operations that take a
// store. Each is kept for the test program's life: they are small, and a
// result may be used after the statement that asked for it.
inline core::GuildStore& storeOver(core::SqlConnection& connection) {
    static std::deque<core::SqliteGuildStore> stores;
    return stores.emplace_back(connection);
}

inline core::GuildStore* storeOver(core::SqlConnection* connection) {
    return connection ? &storeOver(*connection) : nullptr;
}

} // namespace kelvorn::testing
