// SPDX-License-Identifier: GPL-3.0-or-later
// The update run of 2,000 stored characters against the 2,000-character
// sample roster, and the import of all of them into an empty guild followed
// by its update run. The roster text is read from the sample file, as if
// fetched; no question is asked (every stored character is listed). Each runs
// with the history recorded (argument 1) and without it (argument 0); the
// update run also with and without its snapshot.
#include "common/sampleroster.h"
#include "roster/rosterindex.h"
#include "roster/rostertext.h"
#include "session/importrun.h"
#include "session/updaterun.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>

using namespace kelvorn;

namespace {

// A guild session in a temporary home folder with an empty guild database.
struct BenchGuild {
    QTemporaryDir home;
    session::GuildSession session{home.path()};
    BenchGuild() {
        session.state().setGuildName(QStringLiteral("Bund des Nordens"));
        if (!session.connection()) {
            std::fprintf(stderr, "no database\n");
            std::exit(1);
        }
    }
    void empty() { session.connection()->execute(QStringLiteral("DELETE FROM tblMembers")); }
};

void check(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "%s\n", what);
        std::exit(1);
    }
}

// The argument says whether the session records history (1) or not (0).
void BM_UpdateRun2000(benchmark::State& state) {
    BenchGuild guild;
    guild.session.setRecordsHistory(state.range(0) != 0);
    check(session::ImportFromRoster(guild.session, bench::sampleRoster(), true).imported.size() ==
              2000,
          "import of 2,000 failed");
    for (auto _ : state) {
        // The index is built once per roster text, so it is timed with the run.
        const session::UpdateReport report =
            session::UpdateCharacters(guild.session, roster::RosterIndex(bench::sampleRoster()));
        check(report.updated == 2000 && !report.failed, "update run incomplete");
    }
}
BENCHMARK(BM_UpdateRun2000)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Every character has risen a level since the last run: with history on,
// each run writes 2,000 history rows besides its updates.
void BM_UpdateRunAllRisen2000(benchmark::State& state) {
    BenchGuild guild;
    guild.session.setRecordsHistory(state.range(0) != 0);
    check(session::ImportFromRoster(guild.session, bench::sampleRoster(), true).imported.size() ==
              2000,
          "import of 2,000 failed");
    for (auto _ : state) {
        state.PauseTiming();
        guild.session.connection()->execute(
            QStringLiteral("UPDATE tblMembers SET [Level]=[Level]-1"));
        state.ResumeTiming();
        const session::UpdateReport report =
            session::UpdateCharacters(guild.session, roster::RosterIndex(bench::sampleRoster()));
        check(report.updated == 2000 && !report.failed, "update run incomplete");
    }
}
BENCHMARK(BM_UpdateRunAllRisen2000)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The update run with history, its snapshot recorded (argument 1) or not (0):
// what the counts of characters, active players and the run's events cost.
void BM_UpdateRunSnapshot2000(benchmark::State& state) {
    BenchGuild guild;
    guild.session.setRecordsSnapshots(state.range(0) != 0);
    check(session::ImportFromRoster(guild.session, bench::sampleRoster(), true).imported.size() ==
              2000,
          "import of 2,000 failed");
    for (auto _ : state) {
        const session::UpdateReport report =
            session::UpdateCharacters(guild.session, roster::RosterIndex(bench::sampleRoster()));
        check(report.updated == 2000 && !report.failed, "update run incomplete");
    }
}
BENCHMARK(BM_UpdateRunSnapshot2000)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_ImportAllThenUpdate2000(benchmark::State& state) {
    BenchGuild guild;
    guild.session.setRecordsHistory(state.range(0) != 0);
    for (auto _ : state) {
        state.PauseTiming();
        guild.empty();
        state.ResumeTiming();
        const session::ImportReport report =
            session::ImportFromRoster(guild.session, bench::sampleRoster(), true);
        check(report.imported.size() == 2000 && report.update.updated == 2000, "import incomplete");
    }
}
BENCHMARK(BM_ImportAllThenUpdate2000)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
