// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/guilddatabase.h"
#include "core/settings.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kelvorn::core::test {

// A guild "Die Recken" with a fresh database in a temporary home folder.
class GuildDatabaseFixture : public ::testing::Test {
protected:
    QTemporaryDir home;
    GuildState state{home.path()};
    GuildDatabase database{state};
    SqlConnection* db = nullptr;

    void SetUp() override {
        ASSERT_TRUE(home.isValid());
        state.setGuildName(QStringLiteral("Die Recken"));
        db = database.GetConnection();
        ASSERT_NE(db, nullptr);
    }
};

} // namespace kelvorn::core::test
