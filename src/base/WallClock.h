#pragma once

#include <cstdint>

#include "base/DateTime.h"

namespace DEZoveDaz::Util {

// Where the program reads the local date and time. Game code never asks the system: it asks
// WallClock::LocalNow(), which reads the installed clock (the system's in the program, a manual one in
// tests). Main thread only.
class WallClock {
public:
    virtual ~WallClock() = default;
    virtual DateTime Now() const = 0;

    // The installed clock (the system clock unless one was installed).
    static const WallClock& Current();
    static DateTime LocalNow() { return Current().Now(); }
    // Installs a clock; nullptr restores the system clock. The caller keeps ownership and keeps the
    // clock alive while it is installed.
    static void Install(const WallClock* clock);
    // The clock installed with Install, or nullptr while the system clock serves.
    static const WallClock* Installed();
};

// The machine's local time.
class SystemWallClock final : public WallClock {
public:
    DateTime Now() const override;
};

// A clock that tests move by hand: it stands still unless set or advanced, or moves on by a fixed step
// after every reading when a step is given.
class ManualWallClock final : public WallClock {
public:
    explicit ManualWallClock(DateTime start = DateTime(2024, 1, 1, 12, 0, 0),
                             std::int64_t stepMilliseconds = 0)
        : now_(start), stepMilliseconds_(stepMilliseconds) {}

    DateTime Now() const override {
        const DateTime t = now_;
        now_ = now_.AddMilliseconds(stepMilliseconds_);
        return t;
    }
    void Set(DateTime t) { now_ = t; }
    void AdvanceMilliseconds(std::int64_t ms) { now_ = now_.AddMilliseconds(ms); }
    void AdvanceSeconds(double s) { now_ = now_.AddSeconds(s); }
    void SetStepMilliseconds(std::int64_t ms) { stepMilliseconds_ = ms; }

private:
    mutable DateTime now_;
    std::int64_t stepMilliseconds_;
};

// Installs a clock for the lifetime of the object (tests).
class ScopedWallClock {
public:
    explicit ScopedWallClock(const WallClock& clock);
    ~ScopedWallClock();
    ScopedWallClock(const ScopedWallClock&) = delete;
    ScopedWallClock& operator=(const ScopedWallClock&) = delete;

private:
    const WallClock* previous_;
};

}  // namespace DEZoveDaz::Util
