// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/settings.h"
#include "session/downloadtimeout.h"
#include "session/runlog.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kelvorn;
using namespace kelvorn::session;

namespace {

QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<fehlt>");
}

// Runs append stamped UTF-8 lines after whatever the log already holds.
TEST(RunLog, AppendsStampedLinesAndKeepsWhatWasThere) {
    QTemporaryDir home;
    core::GuildState state(home.path());
    state.setGuildName(QString::fromUtf8("Wächter von Thal"));
    const QDateTime first(QDate(2026, 12, 13), QTime(6, 0, 4));
    ASSERT_TRUE(
        AppendRunLog(state, {"Fehler beim Downloaden!\r\nTimeOut", "Wächter: 1 Char"}, first));
    ASSERT_TRUE(AppendRunLog(state, {"zweiter Lauf"}, first.addDays(1)));
    EXPECT_EQ(RunLogPath(state), core::GuildPaths(state).guildFolder() + "auto.log");
    EXPECT_EQ(contents(RunLogPath(state)),
              QString::fromUtf8("2026-12-13 06:00:04 Fehler beim Downloaden! TimeOut\n"
                                "2026-12-13 06:00:04 Wächter: 1 Char\n"
                                "2026-12-14 06:00:04 zweiter Lauf\n")
                  .toUtf8());
}

// A log that has reached the limit becomes auto.log.1 (the one before is
// dropped) and the new lines start a fresh auto.log; below it, lines are
// appended as usual.
TEST(RunLog, MovesAFullLogAsideBeforeAppending) {
    QTemporaryDir home;
    core::GuildState state(home.path());
    state.setGuildName("Die Recken");
    const QString log = RunLogPath(state);
    const QDateTime moment(QDate(2026, 12, 13), QTime(6, 0, 0));
    ASSERT_TRUE(AppendRunLog(state, {"erster"}, moment));
    const QByteArray firstLine = contents(log);

    // Just under the limit: appended.
    QFile file(log);
    ASSERT_TRUE(file.open(QIODevice::Append));
    file.write(QByteArray(kRunLogLimit - 1 - file.size(), 'x'));
    file.close();
    ASSERT_TRUE(AppendRunLog(state, {"zweiter"}, moment));
    EXPECT_FALSE(QFile::exists(log + ".1"));
    const QByteArray full = contents(log);
    EXPECT_TRUE(full.startsWith(firstLine));
    EXPECT_TRUE(full.endsWith("2026-12-13 06:00:00 zweiter\n"));

    // Now over it: moved aside whole, the new line alone in auto.log.
    QFile older(log + ".1");
    ASSERT_TRUE(older.open(QIODevice::WriteOnly));
    older.write("vorletzter Lauf\n");
    older.close();
    ASSERT_TRUE(AppendRunLog(state, {"dritter"}, moment));
    EXPECT_EQ(contents(log + ".1"), full);
    EXPECT_EQ(contents(log), "2026-12-13 06:00:00 dritter\n");
}

TEST(DownloadTimeOut, EnvironmentThenSettingThenThirtySeconds) {
    QTemporaryDir home;
    core::GuildState state(home.path());
    const QString file = core::programSettingsPath(state);
    const struct {
        const char* environment; // nullptr: not set
        const char* stored;      // nullptr: not stored
        int seconds;
    } cases[] = {
        {nullptr, nullptr, 30}, {nullptr, "4", 4},     {"2", "4", 2},
        {"0", "4", 4},          {"zwei", nullptr, 30}, {nullptr, "-3", 30},
    };
    for (const auto& c : cases) {
        if (c.environment)
            qputenv("KELVORN_TIMEOUT", c.environment);
        else
            qunsetenv("KELVORN_TIMEOUT");
        core::SetIniValue(state, "Settings", "TimeOut", c.stored ? c.stored : "*LÖSCHEN*", file);
        EXPECT_EQ(DownloadTimeOutSeconds(state), c.seconds)
            << (c.environment ? c.environment : "-") << " " << (c.stored ? c.stored : "-");
    }
    qunsetenv("KELVORN_TIMEOUT");
}

} // namespace
