#pragma once

#include <cstdint>

namespace Runtime {

// The frame times of one world. A frame's real time is capped at MaximumDeltaTime (a long stall, such as
// a pause, counts as one capped frame); the scaled frame time is that times the time scale.
class FrameTime {
public:
    void BeginFrame(double realSeconds);

    float DeltaTime() const { return deltaTime_; }
    float UnscaledDeltaTime() const { return unscaledDeltaTime_; }
    double TimeSinceStart() const { return time_; }
    double UnscaledTimeSinceStart() const { return unscaledTime_; }
    std::uint64_t FrameCount() const { return frameCount_; }
    float TimeScale() const { return timeScale_; }
    // Negative values count as 0.
    void SetTimeScale(float scale);
    float MaximumDeltaTime() const { return maximumDeltaTime_; }
    void SetMaximumDeltaTime(float seconds) { maximumDeltaTime_ = seconds; }

private:
    float deltaTime_ = 0.0f;
    float unscaledDeltaTime_ = 0.0f;
    double time_ = 0.0;
    double unscaledTime_ = 0.0;
    std::uint64_t frameCount_ = 0;
    float timeScale_ = 1.0f;
    float maximumDeltaTime_ = 1.0f / 3.0f;
};

// The current world's times, for game code.
struct Time {
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static double TimeSinceStart();
    static double UnscaledTimeSinceStart();
    static std::uint64_t FrameCount();
    static float TimeScale();
    static void SetTimeScale(float scale);
};

}  // namespace Runtime
