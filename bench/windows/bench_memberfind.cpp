// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/memberfind.h"

#include <benchmark/benchmark.h>

namespace {

using kelvorn::windows::MemberFinder;
using kelvorn::windows::MemberListRow;

// 32,000 made-up characters: one player in four an alt, accents sprinkled in.
const std::vector<MemberListRow>& rows() {
    // The static list is made once, on the first call, so later calls, including each benchmark
    // iteration, reuse it.
    static const std::vector<MemberListRow> list = [] {
        const QStringList starts = {QStringLiteral("Ar"), QStringLiteral("Bö"),
                                    QStringLiteral("Cal"), QStringLiteral("Dú"),
                                    QStringLiteral("El"), QStringLiteral("Fen")};
        const QStringList classes = {QStringLiteral("Paladin"), QStringLiteral("Klerikerin"),
                                     QStringLiteral("Hüter"), QStringLiteral("Mentalistin"),
                                     QStringLiteral("Runenmeister"), QStringLiteral("Jägerin")};
        std::vector<MemberListRow> made;
        for (int i = 0; i < 32000; ++i) {
            // The index makes each name unique: i = 7 gives "Bö" + "wen7", that is "Böwen7".
            const QString name = starts[i % starts.size()] + QStringLiteral("wen%1").arg(i);
            // Rows with i divisible by 4 name the row at i / 4 as their main: i = 8 gives
            // "Calwen2", and i = 0 names itself. The other rows carry " ".
            const QString main =
                i % 4 == 0 ? starts[(i / 4) % starts.size()] + QStringLiteral("wen%1").arg(i / 4)
                           : QStringLiteral(" ");
            // Every third row gets "Sonnfeld" in the second field and the others " "; every row
            // gets the same fourth field and a class from the six in turn.
            made.push_back({name, i % 3 == 0 ? QStringLiteral("Sonnfeld") : QStringLiteral(" "),
                            main, QStringLiteral("kürzlich"), classes[i % classes.size()]});
        }
        return made;
    }();
    return list;
}

// Times building a MemberFinder over all 32,000 rows; the rows already exist after the first call.
void BM_FoldRows(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(MemberFinder(rows()));
}
BENCHMARK(BM_FoldRows)->Unit(benchmark::kMillisecond);

// One typed text: the rows found, from a few ("wen31999") to many ("hüter").
void BM_Find(benchmark::State& state) {
    const MemberFinder finder(rows());
    const QString texts[] = {QStringLiteral("wen31999"), QStringLiteral("BOWEN"),
                             QStringLiteral("hüter")};
    // DenseRange(0, 2) runs this benchmark once per text, indexing the array with the range value.
    const QString& text = texts[state.range(0)];
    std::size_t found = 0;
    for (auto _ : state) {
        const auto result = finder.find(text);
        found = result.size();
        benchmark::DoNotOptimize(result.data());
    }
    // The counter reports the size of the last result; each pass finds the same rows for the same
    // text.
    state.counters["found"] = double(found);
}
BENCHMARK(BM_Find)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// The find box's whole answer short of layout: the rows found and their page.
void BM_FindAndBuildPage(benchmark::State& state) {
    const MemberFinder finder(rows());
    for (auto _ : state) {
        // The text is lower case while the names start with "Bö".
        const auto found = finder.find(QStringLiteral("bö"));
        benchmark::DoNotOptimize(kelvorn::windows::MemberListHTML(rows(), &found));
    }
}
BENCHMARK(BM_FindAndBuildPage)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
