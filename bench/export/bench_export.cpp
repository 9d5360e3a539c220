// SPDX-License-Identifier: GPL-3.0-or-later
// The export as the unattended run calls it: a full set (9 x 2 pages, every
// option, statistics included) and the compact page, through the session
// with its per-row yield that lets window events run, for made-up guilds of
// 500, 2,000 and 32,000 characters in an on-disk database.
//
//   bench_export            Google Benchmark, CPU time per run and per character
//   bench_export --ratios   process CPU time min / median / max over several
//                           runs per size, the 2,000-character figure against
//                           its 150 ms goal and the cost per character from
//                           500 to 32,000 against its 1.1x goal
#include "core/settings.h"
#include "session/exportrun.h"
#include "session/guildsession.h"
#include "session/macrorun.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <vector>

using namespace kelvorn;

namespace {

const char* const kSyllables[] = {"ar", "bel", "cor", "dün", "el",  "fin", "gar", "häl",
                                  "is", "jor", "kel", "lun", "mör", "nix", "or",  "pel"};

// A made-up name per number, unique, in no particular order.
QString madeUpName(int n) {
    QString name;
    int rest = int((quint64(n) * 7919u) % 1000003u);
    for (int part = 0; part < 3; ++part) {
        name += QString::fromUtf8(kSyllables[rest % 16]);
        rest /= 16;
    }
    name[0] = name[0].toUpper();
    return name + QString::number(n);
}

// Every third character an alt, classes and last logins spread over the
// vocabulary, a tenth inactive, a quarter with a last name.
void fillGuild(core::SqlConnection& connection, int characters) {
    static const char* const classes[] = {"Heiler",   "Kriegerin",    "Barde",    "Jäger",
                                          "Hexe",     "Skalde",       "Druidin",  "Söldner",
                                          "Eldritch", "Waldläuferin", "Schamane", "Paladin"};
    static const char* const lastOns[] = {"kürzlich", "3 Tage", "5 Tage",  "2 Wochen", "kürzlich",
                                          "kürzlich", "3 Tage", "1 Woche", "kürzlich", "inaktiv"};
    connection.execute(QStringLiteral("BEGIN"));
    for (int i = 0; i < characters; ++i) {
        const QVariant mainChar = i % 3 == 2 ? QVariant(madeUpName(i - 2)) : QVariant();
        connection.execute(
            QStringLiteral("INSERT INTO tblMembers (Name, LastName, Race, Class, Level, Rank, RP, "
                           "MainChar, LastOn) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {madeUpName(i), i % 4 == 0 ? QVariant(QStringLiteral("Müller")) : QVariant(),
             QStringLiteral("Kelte"), QString::fromUtf8(classes[i % 12]), 1 + i % 50, i % 10,
             i * 137, mainChar, QString::fromUtf8(lastOns[i % 10])});
    }
    connection.execute(QStringLiteral("COMMIT"));
}

// A guild session in a temporary home folder whose guild holds `characters`.
struct BenchGuild {
    QTemporaryDir home;
    session::GuildSession session{home.path()};
    explicit BenchGuild(int characters) {
        session.state().setGuildName(QStringLiteral("Die Alten Recken"));
        if (!session.connection()) {
            std::fprintf(stderr, "no database\n");
            std::exit(1);
        }
        fillGuild(*session.connection(), characters);
        // Every option on, player counting off: the pages with the most in them.
        for (int n = 1; n <= 16; ++n)
            session::StoreExportOption(session.state(), n, true);
        session::StoreExportOption(session.state(), 17, false);
    }
    // What the unattended run does for "CREATE_FULL_SET": 19 pages.
    void exportFullSet() {
        session::SessionMacroSteps steps(session);
        const session::ExportReport report =
            steps.runExport(QStringLiteral("CREATE_FULL_SET"));
        if (report.failed || report.written.size() != 19) {
            std::fprintf(stderr, "export failed: %s\n", qPrintable(report.error));
            std::exit(1);
        }
    }
};

void BM_UnattendedFullSet(benchmark::State& state) {
    BenchGuild guild(int(state.range(0)));
    for (auto _ : state)
        guild.exportFullSet();
    state.counters["per_character"] =
        benchmark::Counter(double(state.range(0)), benchmark::Counter::kIsIterationInvariantRate |
                                                       benchmark::Counter::kInvert);
}
BENCHMARK(BM_UnattendedFullSet)->Arg(500)->Arg(2000)->Arg(32000)->Unit(benchmark::kMillisecond);

double processCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

QString loadAverage() {
    QFile file(QStringLiteral("/proc/loadavg"));
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("?");
    return QString::fromLatin1(file.readAll()).section(QLatin1Char(' '), 0, 2);
}

struct Spread {
    double min, median, max;
};

Spread spread(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return {values.front(), values[values.size() / 2], values.back()};
}

// CPU milliseconds of each run after one warm-up run.
std::vector<double> timeRuns(int characters, int runs) {
    BenchGuild guild(characters);
    guild.exportFullSet();
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        const double start = processCpuMs();
        guild.exportFullSet();
        times.push_back(processCpuMs() - start);
    }
    return times;
}

int ratios(int runs) {
    std::printf("full set and compact page as the unattended run writes them "
                "(process CPU time, %d runs each; load %s)\n",
                runs, qPrintable(loadAverage()));
    std::vector<std::pair<int, Spread>> results;
    for (const int characters : {500, 2000, 32000}) {
        const Spread s = spread(timeRuns(characters, runs));
        results.push_back({characters, s});
        std::printf("  %6d characters: %9.1f / %9.1f / %9.1f ms (min / median / max), "
                    "%.2f us per character (median)%s\n",
                    characters, s.min, s.median, s.max, s.median * 1000 / characters,
                    characters == 2000 ? "   goal <= 150 ms" : "");
    }
    const auto perCharacter = [](const std::pair<int, Spread>& r, double Spread::*field) {
        return r.second.*field / r.first;
    };
    std::printf("cost per character 32,000 against 500: %.2fx median (min against min %.2fx, "
                "max against max %.2fx; goal <= 1.1x); load %s\n",
                perCharacter(results[2], &Spread::median) / perCharacter(results[0], &Spread::median),
                perCharacter(results[2], &Spread::min) / perCharacter(results[0], &Spread::min),
                perCharacter(results[2], &Spread::max) / perCharacter(results[0], &Spread::max),
                qPrintable(loadAverage()));
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--ratios", 8) == 0)
            return ratios(argv[i][8] == '=' ? std::max(3, std::atoi(argv[i] + 9)) : 5);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
