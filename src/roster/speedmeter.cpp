// SPDX-License-Identifier: GPL-3.0-or-later
#include "roster/speedmeter.h"

#include <QElapsedTimer>
#include <climits>
#include <cmath>

namespace kelvorn::roster {
namespace {

qint64 steadyTicks() {
    static QElapsedTimer clock = [] {
        QElapsedTimer started;
        started.start();
        return started;
    }();
    return clock.elapsed();
}

QString twoDigits(qint64 value) {
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

} // namespace

SpeedMeter::SpeedMeter() : SpeedMeter(steadyTicks) {
}

SpeedMeter::SpeedMeter(TickSource ticks) : m_ticks(std::move(ticks)) {
    m_lastTick = m_ticks();
}

int SpeedMeter::MeasureSpeed(int n) {
    if (n == -2) {
        m_samples.fill(0);
        m_lastTick = m_ticks();
        m_bytesAtLastSample = 0;
        m_average = 0;
        m_samplesTaken = 0;
        m_lastArgument = 0;
        m_calls = 0;
        return 0;
    }
    // Warm-up: the first calls after a reset, recording or querying, do nothing.
    if (m_calls < kWarmUpCalls) {
        ++m_calls;
        return 0;
    }

    // Widened: a count near the 32-bit limit after a query (-1) must not wrap
    // round to a negative step and pass for a query itself.
    const qint64 delta = qint64(n) - m_lastArgument;
    m_lastArgument = n;
    if (delta <= 0)
        return m_average;

    const qint64 now = m_ticks();
    const qint64 elapsed = now - m_lastTick;
    const qint64 bytes = n - m_bytesAtLastSample;
    m_lastTick = now;
    m_bytesAtLastSample = n;
    if (elapsed == 0)
        return 0;
    // A rate beyond the 32-bit range (megabytes within a millisecond) counts
    // as the largest one instead of wrapping round to a negative figure.
    const double exact = std::floor(double(bytes) * 1000.0 / double(elapsed));
    const int rate = exact >= double(INT_MAX) ? INT_MAX : int(exact);

    // Slide the window and average its newest (samples taken + 1) slots
    std::copy(m_samples.begin() + 1, m_samples.end(), m_samples.begin());
    m_samples.back() = rate;
    if (m_samplesTaken > kWindow - 1)
        m_samplesTaken = kWindow - 1;
    const int counted = m_samplesTaken + 1;
    double sum = 0;
    for (int i = kWindow - counted; i < kWindow; ++i)
        sum += m_samples[size_t(i)];
    // Rounded to the nearest whole number, halves to the even one.
    m_average = int(std::nearbyint(sum / counted));
    ++m_samplesTaken;
    return 0;
}

QString FormatDuration(qint64 seconds) {
    const qint64 hours = seconds / 3600;
    const qint64 minutes = (seconds / 60) % 60;
    return twoDigits(hours) + QLatin1Char(':') + twoDigits(minutes) + QLatin1Char(':') +
           twoDigits(seconds % 60);
}

} // namespace kelvorn::roster
