/*
 * Checks the calendar value, its text form, its arithmetic and the replaceable wall clock. The
 * DateTime tests build values from parts and compare them with values reached another way: through
 * ticks, parsed text or added time. The last test installs manual clocks in nested scopes and
 * reads them through WallClock, whose installed clock is shared by every reader, so each scope has
 * to put back what it found.
 */
#include "base/DateTime.h"

#include <clocale>
#include <stdexcept>

#include <gtest/gtest.h>

#include "base/WallClock.h"

namespace {

using DEZoveDaz::Util::DateTime;
using DEZoveDaz::Util::ManualWallClock;
using DEZoveDaz::Util::ScopedWallClock;
using DEZoveDaz::Util::WallClock;

TEST(DateTime, PartsRoundTripAcrossTheCalendar) {
    struct Case {
        // Days of the year count from 1 and weekdays from Sunday as 0. For 2021-03-05 that gives
        // 31 + 28 + 5 = 64 and 5 for Friday.
        int y, mo, d, h, mi, s, dayOfYear, dayOfWeek;
    };
    const Case cases[] = {
        {1, 1, 1, 0, 0, 0, 1, 1},            // the first day, a Monday
        {2021, 3, 5, 14, 7, 9, 64, 5},       // a Friday
        {2024, 2, 29, 23, 59, 59, 60, 4},    // leap day
        {2024, 12, 31, 0, 0, 0, 366, 2},     // last day of a leap year
        {2023, 12, 31, 12, 0, 0, 365, 0},    // a Sunday
        {9999, 12, 31, 23, 59, 59, 365, 5},  // the last day
    };
    for (const auto& c : cases) {
        const DateTime t(c.y, c.mo, c.d, c.h, c.mi, c.s);
        SCOPED_TRACE(t.ToString());
        EXPECT_EQ(t.Year(), c.y);
        EXPECT_EQ(t.Month(), c.mo);
        EXPECT_EQ(t.Day(), c.d);
        EXPECT_EQ(t.Hour(), c.h);
        EXPECT_EQ(t.Minute(), c.mi);
        EXPECT_EQ(t.Second(), c.s);
        EXPECT_EQ(t.DayOfYear(), c.dayOfYear);
        EXPECT_EQ(t.DayOfWeek(), c.dayOfWeek);
        // The tick count alone must hold the full value, so rebuilding from it gives an equal
        // time.
        EXPECT_EQ(DateTime::FromTicks(t.Ticks()), t);
    }
}

TEST(DateTime, RefusesDatesThatDoNotExist) {
    EXPECT_THROW(DateTime(2023, 2, 29), std::out_of_range);
    EXPECT_THROW(DateTime(2024, 13, 1), std::out_of_range);
    EXPECT_THROW(DateTime(2024, 1, 1, 24), std::out_of_range);
    EXPECT_THROW(DateTime(0, 1, 1), std::out_of_range);
    EXPECT_THROW(DateTime(10000, 1, 1), std::out_of_range);
    // Century years are leap years only when 400 divides them, so 2100 has no 29 February while
    // 2000 has one. TryMake reports this through its result, where the constructor throws.
    EXPECT_FALSE(DateTime::TryMake(2100, 2, 29));
    EXPECT_TRUE(DateTime::TryMake(2000, 2, 29));
}

TEST(DateTime, TextIsTheSameInEveryLocale) {
    // A null locale only asks for the current one. The text is copied into a string because later
    // setlocale calls may overwrite the returned buffer.
    const char* previous = std::setlocale(LC_ALL, nullptr);
    const std::string saved = previous ? previous : "C";
    for (const char* locale : {"C", "C.UTF-8", "ko_KR.UTF-8", "ar_SA.UTF-8", "de_DE.UTF-8"}) {
        std::setlocale(LC_ALL, locale);  // an unknown locale leaves the current one
        EXPECT_EQ(DateTime(2021, 3, 5, 14, 7, 9).ToString(), "2021-03-05 14:07:09") << locale;
        EXPECT_EQ(DateTime::ParseExact("2021-03-05 14:07:09"), DateTime(2021, 3, 5, 14, 7, 9)) << locale;
    }
    std::setlocale(LC_ALL, saved.c_str());
    // Milliseconds are dropped, not rounded: 999 of them still print second 09.
    EXPECT_EQ(DateTime(2021, 3, 5, 14, 7, 9, 999).ToString(), "2021-03-05 14:07:09");
    EXPECT_EQ(DateTime(7, 1, 2).ToString(), "0007-01-02 00:00:00");
}

TEST(DateTime, ParseExactAcceptsOnlyThePattern) {
    const char* bad[] = {
        "",
        "2021-03-05",
        "2021-03-05T14:07:09",
        "2021-03-05 14:07:09Z",
        " 2021-03-05 14:07:09",
        "2021-3-05 14:07:09 ",
        "2021-02-30 14:07:09",
        "2021-03-05 24:00:00",
        "2021-03-05 14:60:00",
        "0000-01-01 00:00:00",
        "+021-03-05 14:07:09",
        "2021-03-05 14:07:0\xd9",
    };
    // Several of these strings are exactly 19 bytes long like the pattern, among them the one with
    // a leading plus and the one ending in a byte above 0x7F, so a check of the length alone would
    // let them through.
    for (const char* text : bad)
        EXPECT_FALSE(DateTime::ParseExact(text)) << text;
    EXPECT_EQ(DateTime::ParseExact("9999-12-31 23:59:59"), DateTime(9999, 12, 31, 23, 59, 59));
}

TEST(DateTime, ArithmeticCrossesDaysAndSaturatesAtTheEnds) {
    const DateTime evening(2024, 12, 31, 20, 0, 0);
    EXPECT_EQ(evening.AddHours(6), DateTime(2025, 1, 1, 2, 0, 0));
    EXPECT_EQ(evening.Date(), DateTime(2024, 12, 31));
    EXPECT_EQ(evening.Date().AddDays(1), DateTime(2025, 1, 1));
    EXPECT_EQ(evening.AddSeconds(-0.5).MillisecondsSince(evening), -500);
    EXPECT_DOUBLE_EQ(evening.AddMinutes(90).SecondsSince(evening), 5400.0);
    EXPECT_EQ(DateTime::MaxValue().AddHours(6), DateTime::MaxValue());
    // That many days cannot be held in 64-bit ticks, so the result has to be clamped without the
    // multiplication wrapping round.
    EXPECT_EQ(DateTime::MaxValue().AddDays(INT64_MAX), DateTime::MaxValue());
    EXPECT_EQ(DateTime::MinValue().AddDays(-1), DateTime::MinValue());
    EXPECT_EQ(DateTime::MinValue().AddSeconds(-1e300), DateTime::MinValue());
    EXPECT_EQ(DateTime::MinValue().AddSeconds(1e300), DateTime::MaxValue());
    // The smallest part the constructor takes, one millisecond, still decides the order.
    EXPECT_LT(DateTime(2024, 1, 1), DateTime(2024, 1, 1, 0, 0, 0, 1));
}

TEST(WallClock, InstalledClockServesAndIsRestored) {
    ManualWallClock outer(DateTime(2024, 5, 1, 10, 0, 0));
    {
        ScopedWallClock a(outer);
        EXPECT_EQ(WallClock::LocalNow(), DateTime(2024, 5, 1, 10, 0, 0));
        // The second argument is a step in milliseconds: a read returns the current time and then
        // moves the clock on, so the first read gives 00:00:00 and the next 00:00:01.
        ManualWallClock inner(DateTime(2030, 1, 1), 1000);
        {
            ScopedWallClock b(inner);
            EXPECT_EQ(WallClock::LocalNow(), DateTime(2030, 1, 1));
            EXPECT_EQ(WallClock::LocalNow(), DateTime(2030, 1, 1, 0, 0, 1));  // stepped by a second
        }
        outer.AdvanceSeconds(30);
        // The outer clock serves again after the inner scope. It has no step, so the earlier read
        // did not move it and only the 30 seconds show.
        EXPECT_EQ(WallClock::LocalNow(), DateTime(2024, 5, 1, 10, 0, 30));
    }
    EXPECT_EQ(WallClock::Installed(), nullptr);
    // The system clock reads a plausible date.
    EXPECT_GE(WallClock::LocalNow().Year(), 2024);
}

}  // namespace
