/*
 * Turns a probability into a go or stop result and a text line describing it. RollWithProbability
 * makes the decision and records whether a number was drawn, which WriteProbabilityLine uses to
 * pick its wording.
 */
#include "gostop/brains/GameUtil.h"

#include <algorithm>
#include <cstdio>

#include "base/EngineRandom.h"

namespace Zanpo::Util::GameUtil {

ProbabilityRoll RollWithProbability(float probability) {
    ProbabilityRoll roll;
    roll.probability = std::clamp(probability, 0.0f, 1.0f);
    // Certain outcomes return before the draw, leaving the shared random sequence untouched.
    if (roll.probability >= 1.0f) {
        roll.isGo = true;
        return roll;
    }
    if (roll.probability <= 0.0f)
        return roll;
    roll.isDrawn = true;
    roll.value = DEZoveDaz::Util::EngineRandom::Value();
    // With probability 0.70, a draw of 0.42 means go and 0.85 means stop.
    roll.isGo = roll.value <= roll.probability;
    return roll;
}

std::size_t WriteProbabilityLine(const ProbabilityRoll& roll, char* buffer, std::size_t size) {
    int written;
    if (!roll.isDrawn) {
        written =
            std::snprintf(buffer, size, "%s", roll.isGo ? "[확률] 고할 확률 100%" : "[확률] 고할 확률 0%");
    } else {
        written = std::snprintf(buffer, size, "[확률] 랜덤값: %.2f, 고할 확률: %.2f (결과:%s)",
                                static_cast<double>(roll.value), static_cast<double>(roll.probability),
                                roll.isGo ? "고" : "스톱");
    }
    // snprintf reports the untruncated length, so 200 bytes into a 128-byte buffer is returned as
    // 127; an error gives 0.
    return written < 0 ? 0 : std::min(static_cast<std::size_t>(written), size == 0 ? 0 : size - 1);
}

std::pair<bool, std::string> GetValueWithProbability(float probability) {
    const ProbabilityRoll roll = RollWithProbability(probability);
    char line[128];
    const std::size_t length = WriteProbabilityLine(roll, line, sizeof line);
    return {roll.isGo, std::string(line, length)};
}

}  // namespace Zanpo::Util::GameUtil
