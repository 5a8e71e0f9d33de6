#pragma once

#include <deque>

#include "base/EngineRandom.h"

namespace PlayerDataTest {

// A random source that answers with the values a test queues, and counts the draws.
class ScriptedRandom final : public DEZoveDaz::Util::RandomSource {
public:
    std::deque<int> ints;
    std::deque<float> reals;
    int intDraws = 0;
    int realDraws = 0;

    int Range(int minInclusive, int) override {
        ++intDraws;
        if (ints.empty())
            return minInclusive;
        const int v = ints.front();
        ints.pop_front();
        return v;
    }
    float Range(float minInclusive, float) override {
        ++realDraws;
        if (reals.empty())
            return minInclusive;
        const float v = reals.front();
        reals.pop_front();
        return v;
    }
    float Value() override { return Range(0.0f, 1.0f); }
};

}  // namespace PlayerDataTest
