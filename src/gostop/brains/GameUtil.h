#pragma once

#include <cstddef>
#include <string>
#include <utility>

namespace Zanpo::Util::GameUtil {

// One go/stop roll: the probability clamped to [0, 1] and, unless it was 0 or 1, the value drawn.
struct ProbabilityRoll {
    bool isGo = false;
    float probability = 0.0f;
    bool isDrawn = false;
    float value = 0.0f;
};

// Clamps the probability to [0, 1]; at 1 go and at 0 stop without a draw; otherwise go when a uniform value
// from the engine's random source is at most the probability.
ProbabilityRoll RollWithProbability(float probability);
// The reasoning line of a roll, written into buffer (at least 96 bytes); returns its length.
std::size_t WriteProbabilityLine(const ProbabilityRoll& roll, char* buffer, std::size_t size);
// The roll and its reasoning line.
std::pair<bool, std::string> GetValueWithProbability(float probability);

}  // namespace Zanpo::Util::GameUtil
