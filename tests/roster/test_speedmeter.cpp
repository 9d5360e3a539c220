// SPDX-License-Identifier: GPL-3.0-or-later
#include "heraldfixture.h"
#include "roster/downloader.h"
#include "roster/speedmeter.h"

#include <climits>
#include <gtest/gtest.h>

using kelvorn::roster::Downloader;
using kelvorn::roster::FormatDuration;
using kelvorn::roster::SpeedMeter;

namespace {

// A meter on a clock the test moves, reset and past its warm-up.
struct MeterOnFakeClock {
    qint64 now = 0;
    SpeedMeter meter{[this] { return now; }};

    MeterOnFakeClock() {
        meter.MeasureSpeed(-2);
        for (int i = 0; i < SpeedMeter::kWarmUpCalls; ++i)
            EXPECT_EQ(meter.MeasureSpeed(1000 * (i + 1)), 0); // taken for warm-up only
    }
    int record(qint64 at, int bytes) {
        now = at;
        return meter.MeasureSpeed(bytes);
    }
};

TEST(SpeedMeter, WarmUpTakesTenCallsAndNoSample) {
    MeterOnFakeClock m;
    // The warm-up calls left last argument and bytes at 0: the first sample
    // covers everything since the reset.
    EXPECT_EQ(m.record(2000, 8000), 0);
    EXPECT_EQ(m.meter.MeasureSpeed(-1), 4000);
}

TEST(SpeedMeter, AveragesTheSamplesAndQueriesKeepIt) {
    MeterOnFakeClock m;
    m.record(1000, 5000); // 5000 B/s
    EXPECT_EQ(m.meter.MeasureSpeed(-1), 5000);
    m.record(1500, 6000); // 2000 B/s
    EXPECT_EQ(m.meter.MeasureSpeed(-1), 3500);
    EXPECT_EQ(m.meter.MeasureSpeed(-1), 3500); // a query changes nothing
    // After a query the same byte count still takes a sample (of 0).
    m.record(2000, 6000);
    EXPECT_EQ(m.meter.MeasureSpeed(-1), 2333);
    // No time passed: no sample, result 0.
    EXPECT_EQ(m.record(2000, 9000), 0);
    // A byte count not above the last argument is a query.
    EXPECT_EQ(m.record(3000, 9000), 2333);
    EXPECT_EQ(m.record(3000, 100), 2333);
    EXPECT_EQ(m.meter.MeasureSpeed(-1), 2333);
}

TEST(SpeedMeter, WindowHolds201Samples) {
    MeterOnFakeClock m;
    int bytes = 0;
    qint64 at = 0;
    for (int i = 0; i < 250; ++i)
        m.record(at += 1000, bytes += 1000);
    EXPECT_EQ(m.meter.MeasureSpeed(-1), 1000);
    m.record(at += 1000, bytes += 3000);
    EXPECT_EQ(m.meter.MeasureSpeed(-1), 1010); // (200 x 1000 + 3000) / 201 = 1009.95
    for (int i = 0; i < 200; ++i)
        m.record(at += 1000, bytes += 3000);
    EXPECT_EQ(m.meter.MeasureSpeed(-1), 3000);
}

TEST(SpeedMeter, AverageRoundsHalvesToEven) {
    MeterOnFakeClock m;
    m.record(1000, 2000);                      // 2000 B/s
    m.record(2000, 5001);                      // 3001 B/s
    EXPECT_EQ(m.meter.MeasureSpeed(-1), 2500); // 2500.5
    m.record(3000, 8004);                      // 3003 B/s
    EXPECT_EQ(m.meter.MeasureSpeed(-1), 2668); // 8004 / 3 = 2668
    m.record(4000, 9005);                      // 1001 B/s
    EXPECT_EQ(m.meter.MeasureSpeed(-1), 2251); // 9005 / 4 = 2251.25
    m.record(5000, 9007);                      // 2 B/s: 9007 / 5 = 1801.4
    EXPECT_EQ(m.meter.MeasureSpeed(-1), 1801);
    m.record(6000, 9010); // 3 B/s: 9010 / 6 = 1501.67
    EXPECT_EQ(m.meter.MeasureSpeed(-1), 1502);
}

TEST(SpeedMeter, RateIsRoundedDownAndHeldToItsRange) {
    MeterOnFakeClock m;
    m.record(3, 1000); // 333333.33 B/s
    EXPECT_EQ(m.meter.MeasureSpeed(-1), 333333);
    MeterOnFakeClock fast;
    fast.record(1, 3000000); // 3e9 B/s does not fit: the largest rate instead
    EXPECT_EQ(fast.meter.MeasureSpeed(-1), INT_MAX);
    // The largest count right after a query is still a step forward: it records.
    MeterOnFakeClock full;
    full.meter.MeasureSpeed(-1);
    EXPECT_EQ(full.record(1000, INT_MAX), 0);
    EXPECT_EQ(full.meter.MeasureSpeed(-1), INT_MAX);
}

TEST(SpeedMeter, ResetClearsEverything) {
    MeterOnFakeClock m;
    m.record(1000, 5000);
    EXPECT_EQ(m.meter.MeasureSpeed(-2), 0);
    for (int i = 0; i < SpeedMeter::kWarmUpCalls; ++i)
        EXPECT_EQ(m.meter.MeasureSpeed(-1), 0);
    EXPECT_EQ(m.meter.MeasureSpeed(-1), 0);
}

TEST(SpeedMeter, FormatDuration) {
    const std::pair<qint64, const char*> cases[] = {
        {0, "00:00:00"},     {59, "00:00:59"},      {3700, "01:01:40"},
        {86399, "23:59:59"}, {360000, "100:00:00"}, {3600 * 1234 + 61, "1234:01:01"},
    };
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(FormatDuration(seconds), QString::fromLatin1(text)) << seconds;
}

TEST(SpeedMeter, RemainingTimeText) {
    kelvorn::roster::test::ensureApplication();
    qint64 now = 0;
    Downloader downloader;
    downloader.setSpeedMeter(SpeedMeter([&now] { return now; }));
    downloader.MeasureSpeed(-2);
    EXPECT_EQ(downloader.RemainingTimeText(3700000), QString()); // speed still 0
    for (int i = 0; i < SpeedMeter::kWarmUpCalls; ++i)
        downloader.MeasureSpeed(-1);
    now = 1000;
    downloader.MeasureSpeed(1000); // 1000 B/s
    EXPECT_EQ(downloader.RemainingTimeText(0), QString());
    EXPECT_EQ(downloader.RemainingTimeText(3700000), QStringLiteral("01:01:40"));
    EXPECT_EQ(downloader.RemainingTimeText(3700999), QStringLiteral("01:01:40"));
    EXPECT_EQ(downloader.RemainingTimeText(-500), QString()); // total still unknown
}

// The remaining time asks the meter also when nothing is left, so every
// progress event makes one record and two queries and the warm-up ends after
// the same number of events.
TEST(SpeedMeter, RemainingTimeTextAsksTheMeterAlsoForNothingLeft) {
    kelvorn::roster::test::ensureApplication();
    qint64 now = 0;
    Downloader downloader;
    downloader.setSpeedMeter(SpeedMeter([&now] { return now; }));
    downloader.MeasureSpeed(-2);
    for (int i = 0; i < SpeedMeter::kWarmUpCalls; ++i)
        EXPECT_EQ(downloader.RemainingTimeText(0), QString());
    now = 1000;
    downloader.MeasureSpeed(2000); // the first call after the warm-up takes a sample
    EXPECT_EQ(downloader.MeasureSpeed(-1), 2000);
    EXPECT_EQ(downloader.RemainingTimeText(0), QString()); // nothing left: empty all the same
}

} // namespace
