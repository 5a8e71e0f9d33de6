/*
 * Serves the local time through one process-wide pointer that does not own its target: while it is
 * null, readings come from a system clock built on first use. A scoped install restores the clock
 * it found, so nested scopes must end in reverse order of their creation.
 */
#include "base/WallClock.h"

#include <ctime>

namespace DEZoveDaz::Util {
namespace {

const WallClock* g_installed = nullptr;

const WallClock& SystemClock() {
    static const SystemWallClock clock;
    return clock;
}

}  // namespace

const WallClock& WallClock::Current() {
    return g_installed ? *g_installed : SystemClock();
}

void WallClock::Install(const WallClock* clock) {
    g_installed = clock;
}

const WallClock* WallClock::Installed() {
    return g_installed;
}

DateTime SystemWallClock::Now() const {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    std::tm local{};
    localtime_r(&ts.tv_sec, &local);
    // tm counts years from 1900 and months from 0: 124 and 0 become 2024 and 1.
    auto t =
        DateTime::TryMake(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                          // A leap second shows as :60; keep it inside the minute.
                          local.tm_sec > 59 ? 59 : local.tm_sec, static_cast<int>(ts.tv_nsec / 1000000));
    return t ? *t : DateTime{};
}

ScopedWallClock::ScopedWallClock(const WallClock& clock) : previous_(WallClock::Installed()) {
    WallClock::Install(&clock);
}

ScopedWallClock::~ScopedWallClock() {
    WallClock::Install(previous_);
}

}  // namespace DEZoveDaz::Util
