/*
 * Draws a random yes or no with a given probability.
 */
#include "foundation/extensions/CollectionExtensions.h"

#include <algorithm>

namespace DEZoveDaz::Extensions {

bool GetValueWithProbability(float probability) {
    const float p = std::clamp(probability, 0.0f, 1.0f);
    // Both ends are settled without a draw; a drawn 0 would otherwise pass the <= test at
    // probability 0.
    if (p >= 1.0f) {
        return true;
    }
    if (p <= 0.0f) {
        return false;
    }
    return DEZoveDaz::Util::EngineRandom::Value() <= p;
}

}  // namespace DEZoveDaz::Extensions
