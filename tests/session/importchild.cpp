// SPDX-License-Identifier: GPL-3.0-or-later
// Runs a silent import run (all characters, with its update run) of a guild
// over a roster file, and kills itself (SIGKILL, as a crash or "kill -9"
// would) as its Nth SQL statement starts. Prints "STATEMENTS <n>" when the
// run ends without a kill. Arguments: home folder, guild name, roster file,
// N (0: never).
#include "core/messages.h"
#include "roster/rostertext.h"
#include "session/importrun.h"

#include <QCoreApplication>
#include <QFile>
#include <csignal>
#include <cstdio>
#include <sqlite3.h>

namespace {

int g_statements = 0;
int g_killAt = 0;

int onStatement(unsigned, void*, void*, void*) {
    if (++g_statements == g_killAt)
        std::raise(SIGKILL);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 5)
        return 2;
    g_killAt = args[4].toInt();
    kelvorn::session::GuildSession session(args[1]);
    session.state().setGuildName(args[2]);
    session.state().setSilentMode(true);
    QFile file(args[3]);
    if (!file.open(QIODevice::ReadOnly) || !session.connection())
        return 2;
    sqlite3_trace_v2(session.connection()->handle(), SQLITE_TRACE_STMT, onStatement, nullptr);
    const kelvorn::session::ImportReport report = kelvorn::session::ImportFromRoster(
        session, kelvorn::roster::decodeRosterBytes(file.readAll()), true);
    std::printf("STATEMENTS %d\n", g_statements);
    return report.failed ? 1 : 0;
}
