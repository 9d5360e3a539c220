// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/messages.h"
#include "support/scripteddialogs.h"

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <functional>
#include <ostream>

// Readable QString values in failure messages.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace kelvorn::roster::test {

// The one QCoreApplication of the test program (created on first use).
void ensureApplication();

// Lets events run until the condition holds or the time is up; true when it held.
bool waitUntil(const std::function<bool()>& condition, int milliseconds = 10000);

// The bytes of a sample document (path below samples/herald).
QByteArray sampleBytes(const QString& relativePath);
QString samplesFolder();

// kelvorn-sample-herald over the sample documents, on a free port.
class SampleHerald final {
public:
    // Serves the sample documents, or the documents of another folder (laid
    // out the same way), e.g. numbered roster versions a test writes.
    explicit SampleHerald(const QString& dataFolder = samplesFolder());
    ~SampleHerald();
    QString baseURL() const { return m_baseURL; }
    // The base address with the fault prefix for every document below it.
    QString faultyBaseURL(const QString& mode) const {
        return m_baseURL + QStringLiteral("/fault/") + mode;
    }

private:
    QProcess m_process;
    QString m_baseURL;
};

// A port on 127.0.0.1 that nothing listens on.
quint16 closedPort();

// Message boxes recorded instead of shown.
using RecordingDialogs = kelvorn::testing::InstalledDialogs;

} // namespace kelvorn::roster::test
