// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/inifile.h"
#include "core/settings.h"
#include "export/exportpages.h"
#include "session/exportrun.h"
#include "session/guildsession.h"
#include "support/scripteddialogs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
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

// A failed export and a database that cannot be opened come back as values
// with their German message; no box is shown below the windows, and the
// caller's notice, once set, is told each failure once.
TEST(GuildSession, FailuresComeBackAsValuesWithoutABox) {
    QTemporaryDir home;
    kelvorn::testing::InstalledDialogs dialogs;
    session::GuildSession session(home.path());
    QStringList told;

    // The export folder cannot be made: a file stands where it belongs.
    session.state().setGuildName("Die Recken");
    ASSERT_NE(session.store(), nullptr);
    const QString folder = exporter::ExportFolder(session.state());
    QDir().rmpath(folder);
    QFile blocker(folder.chopped(1));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    session::ExportReport exported = session::ExportMemberData(session, true, false);
    EXPECT_TRUE(exported.failed);
    EXPECT_TRUE(exported.error.startsWith("Der Ordner ")) << exported.error.toStdString();
    EXPECT_TRUE(exported.error.endsWith("konnte nicht angelegt werden. Der Export wurde "
                                        "abgebrochen."));
    EXPECT_TRUE(dialogs.texts.isEmpty());
    session.setFailureNotice([&told](const QString& message) { told << message; });
    exported = session::ExportMemberData(session, false, true);
    EXPECT_TRUE(exported.failed);
    EXPECT_EQ(told, QStringList{exported.error});

    // A guild whose database file is no database.
    told.clear();
    session.setFailureNotice({});
    session.state().setGuildName("Kaputt");
    const QString path = core::guildDatabasePath(session.state());
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile garbage(path);
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
    garbage.write("Keine Datenbank.\r\n");
    garbage.close();
    EXPECT_EQ(session.store(), nullptr);
    const QString failure = session.database().openFailure();
    EXPECT_TRUE(failure.startsWith("Die Datenbank der Gilde Kaputt konnte nicht geöffnet werden:"))
        << failure.toStdString();
    EXPECT_TRUE(dialogs.texts.isEmpty());
    // Told once for that guild, through the notice set when it is opened.
    session.database().reload();
    session.setFailureNotice([&told](const QString& message) { told << message; });
    EXPECT_EQ(session.store(), nullptr);
    EXPECT_EQ(session.store(), nullptr);
    EXPECT_EQ(told, QStringList{failure});
    EXPECT_TRUE(dialogs.texts.isEmpty());
}

} // namespace
