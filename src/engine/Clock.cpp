/*
 * Each call measures from the reading the previous call stored, so two loops sharing one clock
 * would split the time.
 */
#include "engine/Clock.h"

namespace Runtime {

double SteadyFrameClock::NextFrameSeconds() {
    const auto now = std::chrono::steady_clock::now();
    double seconds = 1.0 / 60.0;
    if (last_) {
        seconds = std::chrono::duration<double>(now - *last_).count();
    }
    last_ = now;
    return seconds;
}

}  // namespace Runtime
