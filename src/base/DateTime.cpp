/*
 * Keeps a date as one count of milliseconds and converts to and from calendar fields through the
 * chrono calendar types. Fields enter through TryMake, which the throwing constructor and
 * ParseExact share, while raw counts and the results of arithmetic pass through FromTicks. Both
 * routes leave the count between 0 and kMaxTicks, and the getters rely on that: their plain
 * divisions and remainders would go wrong on a negative count.
 */
#include "base/DateTime.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <limits>
#include <stdexcept>

namespace DEZoveDaz::Util {
namespace {

using namespace std::chrono;

// Days from 0001-01-01 to 1970-01-01, the offset between our ticks and the system calendar's days.
constexpr std::int64_t kDaysBeforeUnixEpoch = 719162;
// The calendar has 3652059 days numbered from 0, so this is one millisecond before the day that
// would follow the last.
constexpr std::int64_t kMaxTicks = 3652059LL * DateTime::kMillisecondsPerDay - 1;  // 9999-12-31 23:59:59.999

// An overflow can only go the way of b's sign. The lower answer is 0 because Clamp would raise
// anything below it to 0 anyway.
std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b) {
    std::int64_t r;
    if (__builtin_add_overflow(a, b, &r))
        return b > 0 ? std::numeric_limits<std::int64_t>::max() : 0;
    return r;
}

std::int64_t SaturatingMul(std::int64_t a, std::int64_t b) {
    std::int64_t r;
    if (__builtin_mul_overflow(a, b, &r)) {
        return (a < 0) != (b < 0) ? std::numeric_limits<std::int64_t>::min()
                                  : std::numeric_limits<std::int64_t>::max();
    }
    return r;
}

std::int64_t Clamp(std::int64_t ticks) {
    return std::clamp<std::int64_t>(ticks, 0, kMaxTicks);
}

// Tick 0 gives day -719162 counted from 1970, which is 0001-01-01.
year_month_day CivilDate(std::int64_t ticks) {
    const auto days = static_cast<int>(ticks / DateTime::kMillisecondsPerDay - kDaysBeforeUnixEpoch);
    return year_month_day{sys_days{std::chrono::days{days}}};
}

std::int64_t MillisOfDay(std::int64_t ticks) {
    return ticks % DateTime::kMillisecondsPerDay;
}

}  // namespace

std::optional<DateTime> DateTime::TryMake(int year, int month, int day, int hour, int minute, int second,
                                          int millisecond) {
    // These checks must precede the chrono types, which store month and day in small unsigned
    // fields and don't keep every out-of-range number.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > 31)
        return std::nullopt;
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
        return std::nullopt;
    if (millisecond < 0 || millisecond > 999)
        return std::nullopt;
    const year_month_day ymd{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                             std::chrono::day{static_cast<unsigned>(day)}};
    // Catches days that pass the 1 to 31 check but are missing from their month, such as 29
    // February 2023.
    if (!ymd.ok())
        return std::nullopt;
    const std::int64_t days = sys_days{ymd}.time_since_epoch().count() + kDaysBeforeUnixEpoch;
    DateTime t;
    t.ticks_ = days * kMillisecondsPerDay + hour * kMillisecondsPerHour + minute * kMillisecondsPerMinute +
               second * kMillisecondsPerSecond + millisecond;
    return t;
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond) {
    auto t = TryMake(year, month, day, hour, minute, second, millisecond);
    if (!t)
        throw std::out_of_range("DateTime: no such date or time");
    ticks_ = t->ticks_;
}

DateTime DateTime::MinValue() {
    return DateTime{};
}
DateTime DateTime::MaxValue() {
    return FromTicks(kMaxTicks);
}

DateTime DateTime::FromTicks(std::int64_t ms) {
    DateTime t;
    t.ticks_ = Clamp(ms);
    return t;
}

int DateTime::Year() const {
    return static_cast<int>(CivilDate(ticks_).year());
}
int DateTime::Month() const {
    return static_cast<int>(static_cast<unsigned>(CivilDate(ticks_).month()));
}
int DateTime::Day() const {
    return static_cast<int>(static_cast<unsigned>(CivilDate(ticks_).day()));
}

// The distance from 1 January is zero-based, hence the added 1: 1 March 2024 is 31 + 29 = 60 days
// later, so day 61.
int DateTime::DayOfYear() const {
    const auto ymd = CivilDate(ticks_);
    const sys_days first{ymd.year() / January / 1};
    return static_cast<int>((sys_days{ymd} - first).count()) + 1;
}

int DateTime::DayOfWeek() const {
    // 0001-01-01 was a Monday.
    return static_cast<int>((ticks_ / kMillisecondsPerDay + 1) % 7);
}

int DateTime::Hour() const {
    return static_cast<int>(MillisOfDay(ticks_) / kMillisecondsPerHour);
}
int DateTime::Minute() const {
    return static_cast<int>(MillisOfDay(ticks_) / kMillisecondsPerMinute % 60);
}
int DateTime::Second() const {
    return static_cast<int>(MillisOfDay(ticks_) / kMillisecondsPerSecond % 60);
}
// No MillisOfDay is needed here, since a day is a whole number of seconds.
int DateTime::Millisecond() const {
    return static_cast<int>(ticks_ % kMillisecondsPerSecond);
}

DateTime DateTime::Date() const {
    return FromTicks(ticks_ - MillisOfDay(ticks_));
}

// The other Add methods end here. The sum saturates at the 64-bit limits first, then FromTicks
// brings it into the calendar.
DateTime DateTime::AddMilliseconds(std::int64_t ms) const {
    return FromTicks(SaturatingAdd(ticks_, ms));
}

DateTime DateTime::AddSeconds(double seconds) const {
    // NaN would pass through the clamp below, and converting it to an integer is undefined, so the
    // date stays unchanged.
    if (std::isnan(seconds))
        return *this;
    // Any step longer than the whole calendar lands on an end of it.
    const double limit = static_cast<double>(kMaxTicks) + 1.0;
    // Rounds to the nearest millisecond, halves away from zero: 0.0625 s is 62.5 ms and adds 63.
    // Clamping before the cast also makes infinities convertible.
    const double ms = std::clamp(std::round(seconds * kMillisecondsPerSecond), -limit, limit);
    return AddMilliseconds(static_cast<std::int64_t>(ms));
}

DateTime DateTime::AddMinutes(std::int64_t minutes) const {
    return AddMilliseconds(SaturatingMul(minutes, kMillisecondsPerMinute));
}
DateTime DateTime::AddHours(std::int64_t hours) const {
    return AddMilliseconds(SaturatingMul(hours, kMillisecondsPerHour));
}
DateTime DateTime::AddDays(std::int64_t days) const {
    return AddMilliseconds(SaturatingMul(days, kMillisecondsPerDay));
}

std::string DateTime::ToString() const {
    const auto ymd = CivilDate(ticks_);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02u-%02u %02d:%02d:%02d", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()), Hour(), Minute(),
                  Second());
    return buf;
}

std::optional<DateTime> DateTime::ParseExact(std::string_view text) {
    // yyyy-MM-dd HH:mm:ss
    static constexpr std::string_view kPattern = "dddd-dd-dd dd:dd:dd";
    // Equal lengths make every index into kPattern and every num call below valid.
    if (text.size() != kPattern.size())
        return std::nullopt;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // A 'd' in the pattern stands for one ASCII digit; any other character must match itself.
        if (kPattern[i] == 'd' ? (c < '0' || c > '9') : c != kPattern[i])
            return std::nullopt;
    }
    auto num = [&](std::size_t at, std::size_t len) {
        int v = 0;
        for (std::size_t i = at; i < at + len; ++i)
            v = v * 10 + (text[i] - '0');
        return v;
    };
    // The shape is right by now, but the values may not be: "2023-02-30 00:00:00" gets this far
    // and TryMake returns nullopt.
    return TryMake(num(0, 4), num(5, 2), num(8, 2), num(11, 2), num(14, 2), num(17, 2));
}

}  // namespace DEZoveDaz::Util
