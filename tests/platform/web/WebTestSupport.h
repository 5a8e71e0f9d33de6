#pragma once

#include <chrono>
#include <functional>
#include <thread>

#include "engine/harness/Harness.h"

namespace WebTest {

// Steps frames (sleeping a millisecond between them, so worker threads and the loopback server get
// their turn) until the condition holds; false when it still does not after `seconds` of real time.
// Only waits on other threads go through here; everything else steps the virtual clock.
inline bool StepUntilReal(Runtime::Harness& h, const std::function<bool()>& condition, double seconds = 5.0) {
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(static_cast<int>(seconds * 1000));
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        h.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace WebTest
