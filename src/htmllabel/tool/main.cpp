// SPDX-License-Identifier: GPL-3.0-or-later
// kelvorn-html: lays a page out as the program's labels do and prints where
// every element went.
#include "htmllabel/labelproperties.h"
#include "htmllabel/pagelayout.h"
#include "htmllabel/tool/elementdump.h"
#include "htmllabel/tool/placeholderpictures.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QSaveFile>
#include <QTextStream>

#include <cstdio>
#include <cstring>
#include <memory>

using namespace kelvorn::html;

namespace {

// Exact match against each raw argument after the program name; the application object must exist
// before QCommandLineParser can read them.
bool hasArgument(int argc, char** argv, const char* name) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], name) == 0)
            return true;
    }
    return false;
}

// Fixed metrics need no window system unless a picture is drawn.
std::unique_ptr<QCoreApplication> makeApplication(int& argc, char** argv) {
    const bool fixed = hasArgument(argc, argv, "--fixed-metrics");
    if (fixed && !hasArgument(argc, argv, "--png"))
        return std::make_unique<QCoreApplication>(argc, argv);
    if (fixed) {
        // Drawing the picture needs fonts, not a display.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        return std::make_unique<QGuiApplication>(argc, argv);
    }
    // Without fixed metrics, the full widget application is made.
    return std::make_unique<QApplication>(argc, argv);
}

// Returns exit code 1 so callers can end with return fail(...).
int fail(const QString& message) {
    QTextStream(stderr) << "kelvorn-html: " << message << '\n';
    return 1;
}

// QSaveFile writes to a temporary file and replaces path only on commit, so a failed save leaves
// any existing file untouched.
bool writePng(const QImage& image, const QString& path) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (!image.save(&file, "PNG"))
        return false;
    return file.commit();
}

} // namespace

int main(int argc, char** argv) {
    const std::unique_ptr<QCoreApplication> app = makeApplication(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("kelvorn-html"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Lays an HTML page out like the program's labels and lists its elements."));
    parser.addHelpOption();
    const QCommandLineOption fixedOption(QStringLiteral("fixed-metrics"),
                                         QStringLiteral("Use the fixed test metrics."));
    const QCommandLineOption widthOption(QStringLiteral("width"),
                                         QStringLiteral("Viewport inner width (600)."),
                                         QStringLiteral("W"), QStringLiteral("600"));
    const QCommandLineOption heightOption(QStringLiteral("height"),
                                          QStringLiteral("Viewport inner height (400)."),
                                          QStringLiteral("H"), QStringLiteral("400"));
    const QCommandLineOption pngOption(QStringLiteral("png"),
                                       QStringLiteral("Write the whole drawn page to OUT.png."),
                                       QStringLiteral("OUT.png"));
    parser.addOptions({fixedOption, widthOption, heightOption, pngOption});
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("The page, UTF-8."));
    // Handles --help, and stops the program on an unknown option or a missing value.
    parser.process(*app);

    const QStringList files = parser.positionalArguments();
    if (files.size() != 1)
        return fail(QStringLiteral("exactly one FILE expected"));
    bool widthOk = false;
    bool heightOk = false;
    const int width = parser.value(widthOption).toInt(&widthOk);
    const int height = parser.value(heightOption).toInt(&heightOk);
    // toInt fails on anything but a whole number; zero and negative values are refused as well.
    if (!widthOk || !heightOk || width <= 0 || height <= 0)
        return fail(QStringLiteral("width and height must be positive whole numbers"));

    QFile input(files.front());
    if (!input.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("cannot read %1").arg(files.front()));
    const QString html = QString::fromUtf8(input.readAll());

    // The label as every window of the program sets it up.
    HtmlDocument document;
    document.settings() = programLabelSettings();
    document.setBackgroundColour(document.settings().BackColor);
    QtSurface surface(parser.isSet(fixedOption) ? QtSurface::Metrics::Fixed
                                                : QtSurface::Metrics::Font);
    surface.setBackColour(document.settings().BackColor);
    document.setDocumentHTML(html);
    // placeholderPicture is passed in and draws its pictures without reading any file.
    layOutPage(document, surface, width, height, &tool::placeholderPicture);

    // The picture is written after layout and before the listing. If writing fails, the listing is
    // not printed and the exit code is 1.
    if (parser.isSet(pngOption) && !writePng(surface.toImage(), parser.value(pngOption)))
        return fail(QStringLiteral("cannot write %1").arg(parser.value(pngOption)));

    QTextStream out(stdout);
    // The listing goes to standard output, while errors go to standard error.
    out << tool::dumpElements(document);
    out.flush();
    return 0;
}
