#pragma once

// A random source for card-game tests: queued answers, every draw recorded.

#include <deque>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "base/EngineRandom.h"

namespace GostopTest {

// Integer draws answer the queued values in order; a draw with a single possible value answers it without
// using the queue, so a script names only the real choices. With the queue empty a draw answers its lowest
// value. A queued value outside the draw's range fails the test.
class ScriptedRandom final : public DEZoveDaz::Util::RandomSource {
public:
    std::deque<int> ints;
    std::deque<float> values;
    // Every integer draw as (min, max exclusive), and the count of real draws.
    std::vector<std::pair<int, int>> intDraws;
    int valueDraws = 0;

    int Range(int minInclusive, int maxExclusive) override {
        intDraws.emplace_back(minInclusive, maxExclusive);
        if (maxExclusive - minInclusive <= 1 || ints.empty())
            return minInclusive;
        const int v = ints.front();
        ints.pop_front();
        if (v < minInclusive || v >= maxExclusive) {
            throw std::logic_error("scripted value " + std::to_string(v) + " outside [" +
                                   std::to_string(minInclusive) + ", " + std::to_string(maxExclusive) + ")");
        }
        return v;
    }
    float Range(float minInclusive, float maxInclusive) override {
        return minInclusive + (maxInclusive - minInclusive) * Value();
    }
    float Value() override {
        ++valueDraws;
        if (values.empty())
            return 0.0f;
        const float v = values.front();
        values.pop_front();
        return v;
    }
};

}  // namespace GostopTest
