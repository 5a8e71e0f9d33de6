#pragma once

#include <chrono>
#include <optional>

namespace Runtime {

// Where the frame loop gets its time from: each call answers the real seconds since the previous frame.
class FrameClock {
public:
    virtual ~FrameClock() = default;
    virtual double NextFrameSeconds() = 0;
};

// The program's clock: monotonic time between frames (the first frame counts as 1/60 s).
class SteadyFrameClock final : public FrameClock {
public:
    double NextFrameSeconds() override;

private:
    std::optional<std::chrono::steady_clock::time_point> last_;
};

// The tests' clock: every frame lasts exactly `step` seconds (a step exact in binary, 1/64 s by default,
// keeps every sum of frame times exact).
class VirtualClock final : public FrameClock {
public:
    explicit VirtualClock(double step = 1.0 / 64.0) : step_(step) {}
    double NextFrameSeconds() override {
        now_ += step_;
        return step_;
    }
    double Step() const { return step_; }
    void SetStep(double step) { step_ = step; }
    double Now() const { return now_; }

private:
    double step_;
    double now_ = 0.0;
};

}  // namespace Runtime
