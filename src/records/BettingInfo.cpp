/*
 * Draws an opponent level by weight: it sums the weights, takes one random number up to that sum
 * and walks the map until the running sum reaches it.
 */
#include "records/BettingInfo.h"

#include <charconv>

#include "base/EngineRandom.h"
#include "base/Log.h"

namespace Zanpo::Sdb {

using DEZoveDaz::Util::EngineRandom;
using DEZoveDaz::Util::Log;
using DEZoveDaz::Util::LogLevel;
using Zanpo::Ingame::AIDifficulty;

AIDifficulty BettingInfo::GetAiDifficulty() const {
    long long total = 0;
    for (const auto& [level, weight] : aiDifficultyDic)
        total += weight;
    const float r = EngineRandom::Range(0.0f, static_cast<float>(total));
    if (Log::IsWritten(LogLevel::Debug)) {
        char buf[32];
        auto end = std::to_chars(buf, buf + sizeof buf, r).ptr;
        Log::Debug("DiffRandom Val: " + std::string(buf, end) + ", Total: " + std::to_string(total));
    }
    long long running = 0;
    for (const auto& [level, weight] : aiDifficultyDic) {
        running += weight;
        // With weights 50, 30 and 20 a draw of 65 passes 50 and stops at 80, so the second level
        // comes back.
        if (r <= static_cast<float>(running))
            return level;
    }
    return aiDifficultyDic.empty() ? AIDifficulty::Easy : aiDifficultyDic.rbegin()->first;
}

}  // namespace Zanpo::Sdb
