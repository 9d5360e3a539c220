// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/inifile.h"
#include "core/settings.h"
#include "session/guildsession.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kelvorn;

namespace {

TEST(GuildSession, LoadsAndStoresTheGuildWithoutAWindow) {
    QTemporaryDir home;
    const QString programFile = home.path() + "/kelvorn.ini";
    {
        session::GuildSession first(home.path());
        EXPECT_TRUE(first.loadStoredGuild()); // nothing stored: a guild must be chosen
        first.state().setGuildName("Die Recken");
        first.state().setGuildURL("http://127.0.0.1/herald/servers/Aldmoor/guilds/1001.xml");
        QFile copy(home.path() + "/Guild.xml");
        ASSERT_TRUE(copy.open(QIODevice::WriteOnly));
        copy.close();
        first.shutDown();
        EXPECT_FALSE(QFile::exists(home.path() + "/Guild.xml"));
    }
    EXPECT_EQ(core::readIniKey(programFile, "Settings", "Guild").value_or(QString()), "Die Recken");
    session::GuildSession second(home.path());
    EXPECT_FALSE(second.loadStoredGuild());
    EXPECT_EQ(second.state().guildName(), "Die Recken");
    EXPECT_NE(second.connection(), nullptr);
}

} // namespace
