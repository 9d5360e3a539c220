// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/settings.h"
#include "core/vocabulary.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ctime>

using namespace kelvorn::core;

// TranslateLastOn ignores letter case in the English label, so "RECENTLY" and "Recently" both give
// "kürzlich". Underscore forms become German words with a space ("2_Weeks" gives "2 Wochen"). A
// text that is already German comes back unchanged, and an empty text stays empty.
TEST(Vocabulary, TranslateLastOn) {
    const std::pair<const char*, const char*> cases[] = {
        {"RECENTLY", "kürzlich"}, {"Recently", "kürzlich"},
        {"2_Weeks", "2 Wochen"},  {"3_Days", "3 Tage"},
        {"7_days", "7 Tage"},     {"Inactive", "inaktiv"},
        {"kürzlich", "kürzlich"}, {"", ""},
    };
    // Streaming the English input makes a failing case name itself in the test output.
    for (const auto& [english, german] : cases)
        EXPECT_EQ(TranslateLastOn(QString::fromUtf8(english)), QString::fromUtf8(german))
            << english;
}

// LastOnLevel rates a German last-login text from 1 (green) to 5. The empty text and an unknown
// text both rate 5, but only the empty one gets the grey lamp; an unknown text gets red.
TEST(Vocabulary, LevelsAndLamps) {
    struct Case {
        const char* text;
        int level;
        const char* lamp;
    };
    // These cases pin down that "13 Tage" rates 2 like "3 Tage", not 3 like "7 Tage". They also
    // pin down that the case-blind match reaches beyond ASCII, since "KÜRZLICH" counts as recent.
    const Case cases[] = {
        {"", 5, "grey"},           {"kürzlich", 1, "green"}, {"KÜRZLICH", 1, "green"},
        {"3 Tage", 2, "yellow"},   {"13 Tage", 2, "yellow"}, {"7 Tage", 3, "yellow"},
        {"2 Wochen", 4, "orange"}, {"inaktiv", 5, "red"},    {"irgendwas", 5, "red"},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(LastOnLevel(text), c.level) << c.text;
        // The image tag carries only the lamp name as its source, e.g. <img src="green">.
        EXPECT_EQ(LastOnImage(text), QStringLiteral("<img src=\"%1\">").arg(c.lamp)) << c.text;
    }
}

// The closing tag repeats the whole opening text after a slash, attributes included, as the font
// case shows; passing true returns the text without any tags.
TEST(Vocabulary, WrapTag) {
    EXPECT_EQ(WrapTag("Name", "<b>", false), "<b>Name</b>");
    EXPECT_EQ(WrapTag("Name", "<b>", true), "Name");
    EXPECT_EQ(WrapTag("x", "<font color=red>", false), "<font color=red>x</font color=red>");
}

// FormatNumber groups digits in threes with a dot: 1234567 becomes "1.234.567", and numbers below
// 1000 get no separator.
TEST(Vocabulary, NumbersAreGroupedTheGermanWay) {
    EXPECT_EQ(FormatNumber(0), "0");
    EXPECT_EQ(FormatNumber(999), "999");
    EXPECT_EQ(FormatNumber(1234), "1.234");
    EXPECT_EQ(FormatNumber(1234567), "1.234.567");
}

// With no TimeStamp stored, the text is empty; a moment passed in is written as weekday, two-digit
// day, month name, year and 24-hour time.
TEST(Vocabulary, DataTimestampText) {
    QTemporaryDir home;
    GuildState state(home.path());
    state.setGuildName("Die Recken");
    QDir().mkpath(GuildPaths(state).guildFolder());
    EXPECT_EQ(DataTimestampText(state), QString());

    const QDateTime moment(QDate(2002, 9, 29), QTime(14, 5));
    EXPECT_EQ(DataTimestampText(state, moment), "Sonntag, 29. September 2002, 14:05 Uhr");

    // ISO stamps with a space or a 'T' and German day.month.year stamps all give the same form.
    // "1.3.2003" is padded to "01. März", and a text that does not parse is returned as it stands.
    const std::pair<const char*, const char*> stored[] = {
        {"2002-09-29 14:05:00", "Sonntag, 29. September 2002, 14:05 Uhr"},
        {"2003-03-01T09:07:00", "Samstag, 01. März 2003, 09:07 Uhr"},
        {"1.3.2003 09:07", "Samstag, 01. März 2003, 09:07 Uhr"},
        {"kein Datum", "kein Datum"},
    };
    for (const auto& [text, expected] : stored) {
        // Each value overwrites the one before it under Info/TimeStamp, so each pass reads only
        // its own case.
        SetIniValue(state, "Info", "TimeStamp", text, "");
        EXPECT_EQ(DataTimestampText(state), QString::fromUtf8(expected)) << text;
    }
}

// A time stamp is a wall-clock reading: an hour that the local clocks skip
// when summer time begins still reads as written.
TEST(Vocabulary, DataTimestampTextInTheHourSummerTimeSkips) {
    // Both the old value and whether TZ existed at all are kept, so the end can restore the exact
    // environment, unset included, for the tests that follow.
    const QByteArray oldZone = qgetenv("TZ");
    const bool hadZone = qEnvironmentVariableIsSet("TZ");
    qputenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3"); // German rules, no zone files needed
    // tzset makes the C library read TZ again; without it the new rules would not reach local-time
    // conversions in this process.
    tzset();
    QTemporaryDir home;
    GuildState state(home.path());
    state.setGuildName("Die Recken");
    QDir().mkpath(GuildPaths(state).guildFolder());
    // Under these rules 02:30 on this last Sunday of March falls inside the skipped hour; all four
    // notations, the US month/day form with AM included, must read 02:30.
    const char* stored[] = {"2026-03-29 02:30:00", "2026-03-29T02:30:00", "29.3.2026 02:30",
                            "3/29/2026 2:30:00 AM"};
    for (const char* text : stored) {
        SetIniValue(state, "Info", "TimeStamp", text, "");
        EXPECT_EQ(DataTimestampText(state).toStdString(), "Sonntag, 29. März 2026, 02:30 Uhr")
            << text;
    }
    if (hadZone)
        qputenv("TZ", oldZone);
    else
        qunsetenv("TZ");
    // The C library reads the restored TZ again, so the test zone does not leak into later tests.
    tzset();
}
