// SPDX-License-Identifier: GPL-3.0-or-later
// kelvorn-sample-herald: serves made-up roster documents on 127.0.0.1 for the
// tests and the demo. See heraldserver.h for the addresses and fault modes.
#include "roster/sampleherald/heraldserver.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <cstdio>

namespace {

// The installed sample documents, found from the program's own folder so that
// any installation prefix works (bin/ and share/kelvorn/herald side by side).
QString installedData() {
    // The macro is a string literal pasted after "/" at compile time: the data folder's path
    // relative to the program's folder.
    const QDir data(QCoreApplication::applicationDirPath() +
                    QStringLiteral("/" KELVORN_SAMPLE_DATA_FROM_BIN));
    // An empty result makes main print the usage line unless --data names a folder.
    return data.exists() ? data.absolutePath() : QString();
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("kelvorn-sample-herald"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Serves a folder of roster documents on 127.0.0.1."));
    parser.addHelpOption();
    const QCommandLineOption portOption(QStringLiteral("port"),
                                        QStringLiteral("Port to listen on; 0 picks a free one."),
                                        QStringLiteral("N"), QStringLiteral("0"));
    const QCommandLineOption dataOption(
        QStringLiteral("data"),
        QStringLiteral("Folder of the documents (default: the installed samples)."),
        QStringLiteral("DIR"));
    const QCommandLineOption baseOption(
        QStringLiteral("base"), QStringLiteral("Path the addresses start below (default: root)."),
        QStringLiteral("PATH"));
    const QCommandLineOption faultOption(QStringLiteral("fault"),
                                         QStringLiteral("Fault mode for every request."),
                                         QStringLiteral("MODE"));
    const QCommandLineOption pauseOption(
        QStringLiteral("pause"),
        QStringLiteral("Milliseconds between the pieces of slow answers (default 100)."),
        QStringLiteral("MS"), QStringLiteral("100"));
    parser.addOptions({portOption, dataOption, baseOption, faultOption, pauseOption});
    // process ends the program itself for --help and for unknown options.
    parser.process(app);

    bool portOk = false;
    // A value that is not a number clears portOk; one above 65535 is turned away below.
    const uint port = parser.value(portOption).toUInt(&portOk);
    const QString data = parser.isSet(dataOption) ? parser.value(dataOption) : installedData();
    const QString fault = parser.value(faultOption);
    bool pauseOk = false;
    const int pause = parser.value(pauseOption).toInt(&pauseOk);
    // Every bad input gives the same usage line and exit code 2. A pause of 0 is allowed, and an
    // empty fault means none.
    if (!pauseOk || pause < 0 || !portOk || port > 65535 || data.isEmpty() ||
        !QDir(data).exists() ||
        (!fault.isEmpty() && !kelvorn::roster::sample::HeraldServer::knownFault(fault))) {
        std::fprintf(stderr, "usage: kelvorn-sample-herald --port N [--data DIR] "
                             "[--base PATH] [--fault MODE] [--pause MS]\n");
        return 2;
    }

    // The base goes in as given; the server drops its trailing slashes.
    kelvorn::roster::sample::HeraldServer server(data, parser.value(baseOption), fault);
    server.setSlowPause(pause);
    // After the range check the cast to quint16 loses nothing.
    if (!server.listen(quint16(port))) {
        std::fprintf(stderr, "kelvorn-sample-herald: %s\n", qPrintable(server.errorString()));
        return 1;
    }
    // A launching test reads this line to learn the port when 0 picked a free one. The flush
    // matters because stdout to a pipe is block-buffered, so the reader would otherwise wait. The
    // URL shows the base exactly as given.
    std::printf("PORT %u\n", unsigned(server.port()));
    std::printf("URL http://127.0.0.1:%u%s\n", unsigned(server.port()),
                qPrintable(parser.value(baseOption)));
    std::fflush(stdout);
    return app.exec();
}
