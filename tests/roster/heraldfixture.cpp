// SPDX-License-Identifier: GPL-3.0-or-later
#include "heraldfixture.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTcpServer>
#include <QThread>
#include <gtest/gtest.h>

namespace kelvorn::roster::test {

// Reuses any existing application. The statics keep argc and argv alive as long as the
// application, which QCoreApplication needs, and the static app is built only on the first call
// that finds none.
void ensureApplication() {
    if (QCoreApplication::instance())
        return;
    static int argc = 1;
    static char name[] = "roster_tests";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
}

// The condition is checked before the clock, so one already true at the start returns true without
// running events; otherwise each round runs events for up to 20 ms and then sleeps 5 ms.
bool waitUntil(const std::function<bool()>& condition, int milliseconds) {
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > milliseconds)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return true;
}

QString samplesFolder() {
    return QStringLiteral(KELVORN_SAMPLES_DIR);
}

QByteArray sampleBytes(const QString& relativePath) {
    QFile file(samplesFolder() + QLatin1Char('/') + relativePath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

SampleHerald::SampleHerald(const QString& dataFolder) {
    ensureApplication();
    // Port 0 lets the server pick a port, which it reports on its standard output.
    m_process.start(
        QStringLiteral(KELVORN_SAMPLE_HERALD),
        {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--data"), dataFolder});
    if (!m_process.waitForStarted(10000)) {
        ADD_FAILURE() << "kelvorn-sample-herald did not start";
        return;
    }
    QByteArray out;
    while (!out.contains('\n') && m_process.waitForReadyRead(10000))
        out += m_process.readAllStandardOutput();
    const QByteArray line = out.left(out.indexOf('\n')).trimmed();
    if (!line.startsWith("PORT ")) {
        ADD_FAILURE() << "no port from kelvorn-sample-herald: " << out.constData();
        return;
    }
    m_baseURL = QStringLiteral("http://127.0.0.1:") + QString::fromLatin1(line.mid(5));
}

SampleHerald::~SampleHerald() {
    // Kill first, then wait up to 5 s, so the process has ended before m_process is destroyed.
    m_process.kill();
    m_process.waitForFinished(5000);
}

// The port is free only when this returns, since the listener is closed; another program could
// bind it later.
quint16 closedPort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

} // namespace kelvorn::roster::test
