// SPDX-License-Identifier: GPL-3.0-or-later
// The label against QTextDocument and litehtml. In the side-by-side runs
// every side builds a new document each iteration and keeps only what lives
// for the whole process (Qt's font caches, our shared text-width cache,
// litehtml's master style sheet); QTextDocument gets its best page shape.
//
// Extra modes:
//   bench_htmllabel --ratios          times of all three sides, the ratios, the
//                                     cost per member from 500 to 32,000 and
//                                     the memory per member; first cold (new
//                                     names every run, for every side), then
//                                     warm (the same page every run)
//   bench_htmllabel --peak=ours|qtext|litehtml|label[:characters]
//                                     peak RSS of one process (kB)
#include "benchpages.h"
#include "htmllabel/htmllabel.h"
#include "htmllabel/labelproperties.h"
#include "htmllabel/pagelayout.h"
#include "litehtmlpeer.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QFile>
#include <QPainter>
#include <QProcess>
#include <QScrollBar>
#include <QTextDocument>
#include <QUrl>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <functional>
#include <vector>

using namespace kelvorn::html;

namespace {

constexpr int ViewWidth = 600;
constexpr int ViewHeight = 400;

QString page(int which) {
    return which == 0 ? bench::memberListPage(2000) : bench::characterInfoPage(60);
}

const char* pageName(int which) {
    return which == 0 ? "member list 2000" : "info table 60";
}

QImage lamp(const QString& source) {
    if (source == QLatin1String("green") || source == QLatin1String("yellow") ||
        source == QLatin1String("orange") || source == QLatin1String("red") ||
        source == QLatin1String("grey")) {
        static QImage image = [] {
            QImage i(10, 10, QImage::Format_RGB32);
            i.fill(Qt::green);
            return i;
        }();
        return image;
    }
    return {};
}

// Peak resident memory of the process in kB (VmHWM).
long peakRssKb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').front().toLong();
    }
    return -1;
}

struct Ours {
    HtmlDocument document;
    QtSurface surface;
    QImage view = QtSurface::makeImage(ViewWidth, ViewHeight);
    Ours() { document.settings() = programLabelSettings(); }

    // Parse and lay out as the label does when it is given a new page.
    void reuse(const QString& html) {
        document.setDocumentHTML(html);
        layOutPage(document, surface, ViewWidth, ViewHeight, &lamp);
    }

    void run(const QString& html) {
        document.setDocumentHTML(html);
        layOutPage(document, surface, ViewWidth, ViewHeight, &lamp);
        surface.render(view, QPoint(0, 0));
    }
};

// Parse and lay out a new document, as the label does for every page it is given.
int oursParseAndLayout(const QString& html) {
    HtmlDocument document;
    document.settings() = programLabelSettings();
    QtSurface surface;
    document.setDocumentHTML(html);
    layOutPage(document, surface, ViewWidth, ViewHeight, &lamp);
    return document.contentHeight();
}

int qtextParseAndLayout(const QString& html) {
    QTextDocument document;
    for (const char* name : {"green", "yellow", "orange", "red", "grey"})
        document.addResource(QTextDocument::ImageResource, QUrl(QLatin1String(name)),
                             lamp(QLatin1String(name)));
    document.setHtml(html);
    document.setTextWidth(ViewWidth);
    return int(document.documentLayout()->documentSize().height());
}

void BM_Side_Ours(benchmark::State& state) {
    const QString html = bench::memberListPage(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(oursParseAndLayout(html));
    state.counters["seconds_per_member"] =
        benchmark::Counter(double(state.range(0)), benchmark::Counter::kIsIterationInvariantRate |
                                                       benchmark::Counter::kInvert);
}

void BM_Side_QTextDocumentBestShape(benchmark::State& state) {
    const QString html = bench::memberListBlocks(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(qtextParseAndLayout(html));
}

void BM_Side_QTextDocumentLineBreaks(benchmark::State& state) {
    const QString html = bench::memberListPage(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(qtextParseAndLayout(html));
}

void BM_Side_Litehtml(benchmark::State& state) {
    const QString html = bench::memberListPage(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(bench::litehtmlParseAndLayout(html, ViewWidth));
}

void qtextRun(const QString& html, QImage& view) {
    QTextDocument document;
    // The lamps as resources, so QTextDocument does not look for files.
    for (const char* name : {"green", "yellow", "orange", "red", "grey"})
        document.addResource(QTextDocument::ImageResource, QUrl(QLatin1String(name)),
                             lamp(QLatin1String(name)));
    document.setHtml(html);
    document.setTextWidth(ViewWidth);
    benchmark::DoNotOptimize(document.documentLayout()->documentSize());
    view.fill(Qt::white);
    QPainter painter(&view);
    document.drawContents(&painter, QRectF(0, 0, ViewWidth, ViewHeight));
}

void BM_Ours_Parse(benchmark::State& state) {
    const QString html = page(int(state.range(0)));
    Ours ours;
    for (auto _ : state)
        ours.document.setDocumentHTML(html);
    state.SetLabel(pageName(int(state.range(0))));
}

void BM_Ours_LayoutAndCopy(benchmark::State& state) {
    const QString html = page(int(state.range(0)));
    Ours ours;
    ours.document.setDocumentHTML(html);
    for (auto _ : state) {
        layOutPage(ours.document, ours.surface, ViewWidth, ViewHeight, &lamp);
        ours.surface.render(ours.view, QPoint(0, 0));
    }
    state.counters["content_height"] = ours.document.contentHeight();
    state.SetLabel(pageName(int(state.range(0))));
}

void BM_Ours_CopyOnly(benchmark::State& state) {
    const QString html = page(int(state.range(0)));
    Ours ours;
    ours.run(html);
    for (auto _ : state)
        ours.surface.render(ours.view, QPoint(0, 0));
    state.counters["items"] = ours.surface.itemCount();
    state.SetLabel(pageName(int(state.range(0))));
}

// Everything new each iteration, as the QTextDocument side below.
void BM_Ours_Full(benchmark::State& state) {
    const QString html = page(int(state.range(0)));
    for (auto _ : state) {
        Ours ours;
        ours.run(html);
    }
    state.SetLabel(pageName(int(state.range(0))));
}

void BM_QTextDocument_Full(benchmark::State& state) {
    const QString html = page(int(state.range(0)));
    QImage view = QtSurface::makeImage(ViewWidth, ViewHeight);
    for (auto _ : state)
        qtextRun(html, view);
    state.SetLabel(pageName(int(state.range(0))));
}

// The widget's refresh of a page already assigned, with the viewport painted.
void BM_Label_Refresh(benchmark::State& state) {
    HTMLLabel label;
    label.applyProgramSettings();
    QObject::connect(&label, &HTMLLabel::loadImage,
                     [](const QString& source, QImage* image) { *image = lamp(source); });
    label.resize(ViewWidth + 17, ViewHeight);
    label.show();
    label.setDocumentHTML(page(int(state.range(0))));
    for (auto _ : state) {
        label.refresh(false, true);
        label.viewport()->repaint();
    }
    state.SetLabel(pageName(int(state.range(0))));
}

// Scrolling through the long list: one viewport copy per step.
void BM_Label_ScrollPaint(benchmark::State& state) {
    HTMLLabel label;
    label.applyProgramSettings();
    label.resize(ViewWidth + 17, ViewHeight);
    label.show();
    label.setDocumentHTML(page(0));
    label.refresh();
    int value = 0;
    for (auto _ : state) {
        value = (value + 97) % (label.vScroll()->maximum() + 1);
        label.vScroll()->setValue(value);
        label.viewport()->repaint();
    }
}

BENCHMARK(BM_Side_Ours)->Arg(500)->Arg(2000)->Arg(32000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Side_QTextDocumentBestShape)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Side_QTextDocumentLineBreaks)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Side_Litehtml)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Ours_Parse)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Ours_LayoutAndCopy)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Ours_CopyOnly)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Ours_Full)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QTextDocument_Full)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Label_Refresh)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Label_ScrollPaint)->Unit(benchmark::kMicrosecond);

// mode[:characters], e.g. "ours:500".
int peakMode(const char* modeArgument) {
    const QStringList parts = QString::fromLatin1(modeArgument).split(u':');
    const QByteArray modeText = parts.front().toLatin1();
    const char* mode = modeText.constData();
    // The page text belongs to the caller: it is made before measuring.
    const QString html = bench::memberListPage(parts.size() > 1 ? parts[1].toInt() : 2000);
    const long before = peakRssKb();
    if (std::strcmp(mode, "ours") == 0) {
        Ours ours;
        for (int i = 0; i < 3; ++i)
            ours.run(html);
        std::printf("content height %d px\n", ours.document.contentHeight());
    } else if (std::strcmp(mode, "fresh") == 0) {
        for (int i = 0; i < 3; ++i)
            oursParseAndLayout(html);
    } else if (std::strcmp(mode, "litehtml") == 0) {
        for (int i = 0; i < 3; ++i)
            bench::litehtmlParseAndLayout(html, ViewWidth);
    } else if (std::strcmp(mode, "qtext") == 0) {
        QImage view = QtSurface::makeImage(ViewWidth, ViewHeight);
        for (int i = 0; i < 3; ++i)
            qtextRun(html, view);
    } else if (std::strcmp(mode, "label") == 0) {
        HTMLLabel label;
        label.applyProgramSettings();
        label.resize(ViewWidth + 17, ViewHeight);
        label.show();
        label.setDocumentHTML(html);
        for (int i = 0; i < 3; ++i) {
            label.refresh();
            label.viewport()->repaint();
        }
    } else {
        std::fprintf(stderr, "unknown mode %s\n", mode);
        return 1;
    }
    std::printf("%s: peak RSS %ld kB before, %ld kB after (growth %ld kB)\n", mode, before,
                peakRssKb(), peakRssKb() - before);
    return 0;
}

// CPU time of this thread in nanoseconds: on a shared, busy machine the
// wall clock mostly measures the other processes.
double threadCpuNs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e9 + double(now.tv_nsec);
}

// The best of a few runs in milliseconds of CPU time, after one warm-up run.
template <typename Run> double bestMs(Run run, int runs) {
    run();
    double best = 1e300;
    for (int i = 0; i < runs; ++i) {
        const double start = threadCpuNs();
        run();
        best = std::min(best, (threadCpuNs() - start) / 1e6);
    }
    return best;
}

// The same, cold: every run (the warm-up too) gets a page it has never seen,
// made before the timing, so every side measures each word afresh.
template <typename Run>
double coldBestMs(Run run, const std::function<QString(int)>& makePage, int runs) {
    std::vector<QString> pages;
    for (int i = 0; i <= runs; ++i)
        pages.push_back(makePage(i));
    int next = 0;
    return bestMs([&] { run(pages[next++]); }, runs);
}

// Peak RSS growth of a child process running one peak mode, in kB.
long peakGrowthKb(const char* program, const QString& mode) {
    QProcess child;
    child.start(QString::fromLocal8Bit(program), {QStringLiteral("--peak=") + mode});
    child.waitForFinished(600000);
    const QByteArray out = child.readAllStandardOutput();
    const int at = int(out.indexOf("(growth "));
    return at < 0 ? -1 : out.mid(at + 8).split(' ').front().toLong();
}

void printSides(const char* heading, double ours, double qtext, double litehtml) {
    std::printf("%s\n", heading);
    std::printf("  ours                         %8.2f ms\n", ours);
    std::printf("  QTextDocument (best shape)   %8.2f ms   ratio %.1fx (goal >= 5x)\n", qtext,
                qtext / ours);
    std::printf("  litehtml                     %8.2f ms   ratio %.1fx (goal >= 8x)\n", litehtml,
                litehtml / ours);
}

int ratios(const char* program) {
    const int members = 2000;
    // Cold first, the headline: new names on every run for every side.
    std::printf("parse and layout, %d members, new document each run (best of runs, thread CPU "
                "time)\n",
                members);
    const auto namedAnew = [&](int run) { return bench::memberListPage(members, run + 1); };
    printSides(
        "cold: every run new names, so no side reuses a measured word",
        coldBestMs([](const QString& html) { oursParseAndLayout(html); }, namedAnew, 9),
        coldBestMs([](const QString& html) { qtextParseAndLayout(html); },
                   [&](int run) { return bench::memberListBlocks(members, run + 1); }, 5),
        coldBestMs([](const QString& html) { bench::litehtmlParseAndLayout(html, ViewWidth); },
                   namedAnew, 5));
    // Warm: the same page every run, each side keeps what it keeps.
    const QString page = bench::memberListPage(members);
    const QString blocks = bench::memberListBlocks(members);
    printSides("warm: the same page every run",
               bestMs([&] { oursParseAndLayout(page); }, 9),
               bestMs([&] { qtextParseAndLayout(blocks); }, 5),
               bestMs([&] { bench::litehtmlParseAndLayout(page, ViewWidth); }, 5));

    // Both pages are made before timing: only parsing and layout count. Each
    // timed sample covers 32,000 members at either size (the small page 64
    // times over), so the best sample of each size is picked from equally
    // long runs.
    const QString smallPage = bench::memberListPage(500);
    const QString large = bench::memberListPage(32000);
    auto perMemberUs = [](auto run, int pageMembers) {
        const int repeats = 32000 / pageMembers;
        return bestMs(
                   [&] {
                       for (int i = 0; i < repeats; ++i)
                           run();
                   },
                   5) *
               1000 / (double(repeats) * pageMembers);
    };
    // Cold: 32,000 new names in every timed sample at either size.
    auto coldPerMemberUs = [](int pageMembers) {
        const int repeats = 32000 / pageMembers;
        std::vector<QString> pages;
        for (int i = 0; i < 6 * repeats; ++i)
            pages.push_back(bench::memberListPage(pageMembers, 1000 + i));
        int next = 0;
        return bestMs(
                   [&] {
                       for (int i = 0; i < repeats; ++i)
                           oursParseAndLayout(pages[size_t(next++)]);
                   },
                   5) *
               1000 / (double(repeats) * pageMembers);
    };
    const double coldSmall = coldPerMemberUs(500);
    const double coldBig = coldPerMemberUs(32000);
    std::printf("cost per member, cold: %.2f us at 500, %.2f us at 32000: %.2fx (goal <= 1.2x)\n",
                coldSmall, coldBig, coldBig / coldSmall);
    const double small = perMemberUs([&] { oursParseAndLayout(smallPage); }, 500);
    const double big = perMemberUs([&] { oursParseAndLayout(large); }, 32000);
    std::printf("cost per member, warm: %.2f us at 500, %.2f us at 32000: %.2fx\n", small, big,
                big / small);
    // The label keeps one document and one surface for every page it shows,
    // so their storage is reused instead of being taken fresh from the system.
    Ours kept;
    const double keptSmall = perMemberUs([&] { kept.reuse(smallPage); }, 500);
    const double keptBig = perMemberUs([&] { kept.reuse(large); }, 32000);
    std::printf("  with the label's kept document: %.2f us at 500, %.2f us at 32000: %.2fx\n",
                keptSmall, keptBig, keptBig / keptSmall);

    // The growth of a 10-member page is what any page costs once (fonts
    // loaded, caches made); the per-member figure above it is what grows.
    const long base = peakGrowthKb(program, QStringLiteral("fresh:10"));
    for (const int count : {2000, 32000}) {
        const long kb = peakGrowthKb(program, QStringLiteral("fresh:%1").arg(count));
        std::printf("memory at %d members: %ld kB peak growth, %.2f kB per member, %.2f kB per "
                    "member above the %ld kB of a 10-member page (goal <= 2)\n",
                    count, kb, double(kb) / count, double(kb - base) / (count - 10), base);
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--peak=", 7) == 0)
            return peakMode(argv[i] + 7);
        if (std::strcmp(argv[i], "--ratios") == 0)
            return ratios(argv[0]);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
