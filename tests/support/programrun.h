// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace kelvorn::test {

// How a run of a program ended; status -1 when it did not end in time.
struct ProgramRun {
    int status = -1;
    QString output;
    QString errors;

    QStringList errorLines() const { return errors.split(QLatin1Char('\n'), Qt::SkipEmptyParts); }
};

// What a scheduled job gives the program: no display, and nothing inherited
// that would choose another home, roster service or time-out.
inline QProcessEnvironment ScheduledJobEnvironment() {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "KELVORN_HOME",
                             "KELVORN_HERALD", "KELVORN_TIMEOUT"})
        environment.remove(QString::fromLatin1(name));
    return environment;
}

// Runs `program` to its end with `input` on standard input; killed when it
// takes longer than `timeOutMs`.
inline ProgramRun RunProgram(const QString& program, const QStringList& arguments,
                             const QProcessEnvironment& environment, const QByteArray& input = {},
                             int timeOutMs = 60000) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    process.write(input);
    process.closeWriteChannel();
    ProgramRun run;
    if (!process.waitForFinished(timeOutMs)) {
        process.kill();
        process.waitForFinished(30000);
        return run;
    }
    run.status = process.exitCode();
    run.output = QString::fromUtf8(process.readAllStandardOutput());
    run.errors = QString::fromUtf8(process.readAllStandardError());
    return run;
}

} // namespace kelvorn::test
