// SPDX-License-Identifier: GPL-3.0-or-later
// The update run of 2,000 stored characters with the guild in its local
// SQLite file and the same guild moved to a PostgreSQL server (a private
// server started here, on 127.0.0.1, with fsync on). Prints each engine's
// minimum, median and maximum of the runs (wall time: the server works in
// its own processes) and the ratio of the medians.
//   bench_pgrun [RUNS]        (default 9)
#include "common/sampleroster.h"
#include "core/pgguildmove.h"
#include "roster/rosterindex.h"
#include "session/importrun.h"
#include "session/updaterun.h"
#include "support/pgtestserver.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

using namespace kelvorn;

namespace {

void check(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "%s\n", what);
        std::exit(1);
    }
}

struct Times {
    double min = 0, median = 0, max = 0;
};

Times timeRuns(session::GuildSession& guild, int runs) {
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        const session::UpdateReport report =
            session::UpdateCharacters(guild, roster::RosterIndex(bench::sampleRoster()));
        ms.push_back(double(timer.nsecsElapsed()) / 1e6);
        check(report.updated == 2000 && !report.failed, "update run incomplete");
    }
    std::sort(ms.begin(), ms.end());
    return {ms.front(), ms[ms.size() / 2], ms.back()};
}

void print(const char* engine, const Times& t) {
    std::printf("%-10s min %8.1f ms  median %8.1f ms  max %8.1f ms\n", engine, t.min, t.median,
                t.max);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
    test::PgTestServer::setDurable(true);
    test::PgTestServer* server = test::PgTestServer::instance();
    check(server, "no PostgreSQL server");
    check(server->createDatabase(QStringLiteral("bench")), "no database");

    QTemporaryDir home;
    session::GuildSession guild(home.path());
    guild.state().setGuildName(QStringLiteral("Bund des Nordens"));
    check(guild.store(), "no local database");
    check(session::ImportFromRoster(guild, bench::sampleRoster(), true).imported.size() == 2000,
          "import of 2,000 failed");
    const Times local = timeRuns(guild, runs);

    check(core::moveGuildToServer(guild.state(), server->uri(QStringLiteral("bench")),
                                  QStringLiteral("bench"))
              .isEmpty(),
          "move to the server failed");
    check(guild.store() && guild.database().isOnServer(), "guild not on the server");
    const Times remote = timeRuns(guild, runs);

    std::printf("update run of 2,000 characters, %d runs each\n", runs);
    print("SQLite", local);
    print("PostgreSQL", remote);
    std::printf("ratio of the medians (PostgreSQL / SQLite): %.2f\n", remote.median / local.median);
    return 0;
}
