#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace DEZoveDaz::Util {

// A local calendar date and time of day, to the millisecond, without a time zone: what the player's
// clock showed. Years 1 to 9999 of the proleptic Gregorian calendar. A small value type: copy it freely.
//
// Arithmetic saturates at MinValue and MaxValue instead of failing, so a date read from an odd save
// (9999-12-31 plus a cooldown) never throws or wraps.
class DateTime {
public:
    static constexpr std::int64_t kMillisecondsPerSecond = 1000;
    static constexpr std::int64_t kMillisecondsPerMinute = 60 * kMillisecondsPerSecond;
    static constexpr std::int64_t kMillisecondsPerHour = 60 * kMillisecondsPerMinute;
    static constexpr std::int64_t kMillisecondsPerDay = 24 * kMillisecondsPerHour;

    // 0001-01-01 00:00:00.
    constexpr DateTime() = default;

    // Throws std::out_of_range for a date or time that does not exist (month 13, 30 February, hour 24).
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0);
    // The same without throwing.
    static std::optional<DateTime> TryMake(int year, int month, int day, int hour = 0, int minute = 0,
                                           int second = 0, int millisecond = 0);

    static DateTime MinValue();  // 0001-01-01 00:00:00.000
    static DateTime MaxValue();  // 9999-12-31 23:59:59.999

    int Year() const;
    int Month() const;      // 1..12
    int Day() const;        // 1..31
    int DayOfYear() const;  // 1..366
    int DayOfWeek() const;  // 0 Sunday .. 6 Saturday
    int Hour() const;
    int Minute() const;
    int Second() const;
    int Millisecond() const;

    // Midnight at the start of this date.
    DateTime Date() const;

    DateTime AddMilliseconds(std::int64_t ms) const;
    DateTime AddSeconds(double seconds) const;
    DateTime AddMinutes(std::int64_t minutes) const;
    DateTime AddHours(std::int64_t hours) const;
    DateTime AddDays(std::int64_t days) const;

    // Milliseconds from `earlier` to this (negative when this is earlier).
    std::int64_t MillisecondsSince(DateTime earlier) const { return ticks_ - earlier.ticks_; }
    double SecondsSince(DateTime earlier) const {
        return static_cast<double>(MillisecondsSince(earlier)) / kMillisecondsPerSecond;
    }

    // "yyyy-MM-dd HH:mm:ss" with ASCII digits, whatever the machine's locale; the fraction is dropped.
    std::string ToString() const;
    // Exactly "yyyy-MM-dd HH:mm:ss" (19 characters, ASCII digits, a date that exists); nothing else.
    static std::optional<DateTime> ParseExact(std::string_view text);

    // Milliseconds since 0001-01-01 00:00:00; the inverse of FromTicks.
    std::int64_t Ticks() const { return ticks_; }
    static DateTime FromTicks(std::int64_t ms);  // clamped into the valid range

    friend constexpr bool operator==(DateTime a, DateTime b) = default;
    friend constexpr auto operator<=>(DateTime a, DateTime b) = default;

private:
    std::int64_t ticks_ = 0;
};

}  // namespace DEZoveDaz::Util
