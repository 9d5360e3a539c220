// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <array>
#include <functional>

namespace kelvorn::roster {

// The smoothed transfer rate of the downloader: a window of the last 201 rate
// samples (bytes per second) and a warm-up of ten calls after each reset.
class SpeedMeter final {
public:
    // The millisecond tick counter; a steady clock unless a test supplies one.
    using TickSource = std::function<qint64()>;

    SpeedMeter();
    explicit SpeedMeter(TickSource ticks);

    // -2 resets; -1 (or any count not above the last argument) queries the
    // average; a larger byte count records a sample. Recording returns 0.
    int MeasureSpeed(int n);

    static constexpr int kWindow = 201;
    static constexpr int kWarmUpCalls = 10;

private:
    TickSource m_ticks;
    std::array<int, kWindow> m_samples{};
    qint64 m_lastTick = 0;
    qint64 m_bytesAtLastSample = 0;
    int m_lastArgument = 0;
    int m_average = 0;
    int m_samplesTaken = 0;
    int m_calls = 0;
};

// "hh:mm:ss", each field at least two digits (hours may have more).
QString FormatDuration(qint64 seconds);

} // namespace kelvorn::roster
