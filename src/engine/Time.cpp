/*
 * Advances a world's clocks once per frame and gives game code static access to those of the
 * current world.
 */
#include "engine/Time.h"

#include <algorithm>

#include "engine/World.h"

namespace Runtime {

void FrameTime::BeginFrame(double realSeconds) {
    // With a cap of 1/3 and a scale of 0.5, a stall of 2 seconds adds 1/3 to unscaled time and 1/6
    // to scaled time. Negative input counts as 0.
    const double capped = std::clamp(realSeconds, 0.0, static_cast<double>(maximumDeltaTime_));
    unscaledDeltaTime_ = static_cast<float>(capped);
    deltaTime_ = static_cast<float>(capped * timeScale_);
    unscaledTime_ += capped;
    time_ += capped * timeScale_;
    ++frameCount_;
}

void FrameTime::SetTimeScale(float scale) {
    timeScale_ = scale < 0.0f ? 0.0f : scale;
}

float Time::DeltaTime() {
    return World::Current().Time().DeltaTime();
}
float Time::UnscaledDeltaTime() {
    return World::Current().Time().UnscaledDeltaTime();
}
double Time::TimeSinceStart() {
    return World::Current().Time().TimeSinceStart();
}
double Time::UnscaledTimeSinceStart() {
    return World::Current().Time().UnscaledTimeSinceStart();
}
std::uint64_t Time::FrameCount() {
    return World::Current().Time().FrameCount();
}
float Time::TimeScale() {
    return World::Current().Time().TimeScale();
}
void Time::SetTimeScale(float scale) {
    World::Current().Time().SetTimeScale(scale);
}

}  // namespace Runtime
