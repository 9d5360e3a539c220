// The label against QTextDocument: parse, both layout passes and the copy of
// one viewport, on a 2,000-character member list and a 60-row info page.
//
// Extra modes for memory (one process per measurement, peak RSS printed):
//   bench_htmllabel --peak=ours|qtext|label[:characters]
#include "benchpages.h"
#include "htmllabel/htmllabel.h"
#include "htmllabel/labelproperties.h"
#include "htmllabel/pagelayout.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QFile>
#include <QPainter>
#include <QScrollBar>
#include <QTextDocument>
#include <QUrl>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>

using namespace kelvorn::html;

namespace {

constexpr int ViewWidth = 600;
constexpr int ViewHeight = 400;

QString page(int which) {
    return which == 0 ? bench::memberListPage(2000) : bench::characterInfoPage(60);
}

const char* pageName(int which) { return which == 0 ? "member list 2000" : "info table 60"; }

QImage lamp(const QString& source) {
    if (source == QLatin1String("green") || source == QLatin1String("yellow")
        || source == QLatin1String("orange") || source == QLatin1String("red")
        || source == QLatin1String("grey")) {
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

    void run(const QString& html) {
        document.setDocumentHTML(html, surface);
        layOutPage(document, surface, ViewWidth, ViewHeight, &lamp);
        surface.render(view, QPoint(0, 0));
    }
};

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
        ours.document.setDocumentHTML(html, ours.surface);
    state.SetLabel(pageName(int(state.range(0))));
}

void BM_Ours_LayoutAndCopy(benchmark::State& state) {
    const QString html = page(int(state.range(0)));
    Ours ours;
    ours.document.setDocumentHTML(html, ours.surface);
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

void BM_Ours_Full(benchmark::State& state) {
    const QString html = page(int(state.range(0)));
    Ours ours;
    for (auto _ : state)
        ours.run(html);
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
    QObject::connect(&label, &HTMLLabel::loadImage, [](const QString& source, QImage* image) {
        *image = lamp(source);
    });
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

BENCHMARK(BM_Ours_Parse)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Ours_LayoutAndCopy)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Ours_CopyOnly)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Ours_Full)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QTextDocument_Full)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Label_Refresh)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Label_ScrollPaint)->Unit(benchmark::kMicrosecond);

// mode[:characters], e.g. "ours:500".
int peakMode(const char* modeArgument) {
    const long before = peakRssKb();
    const QStringList parts = QString::fromLatin1(modeArgument).split(u':');
    const QByteArray modeText = parts.front().toLatin1();
    const char* mode = modeText.constData();
    const QString html = bench::memberListPage(parts.size() > 1 ? parts[1].toInt() : 2000);
    if (std::strcmp(mode, "ours") == 0) {
        Ours ours;
        for (int i = 0; i < 3; ++i)
            ours.run(html);
        std::printf("content height %d px\n", ours.document.contentHeight());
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

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--peak=", 7) == 0)
            return peakMode(argv[i] + 7);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
