#pragma once

#include <array>

#include "gostop/brains/AIBase.h"
#include "gostop/brains/LevelRules.h"
#include "records/AIDifficulty.h"

namespace Zanpo::Ingame {

// The opponent levels' rules; AIBase plays them.

// Easy completes its own sets, else takes a doubled month, else any capture; no first-turn rule, and a
// discard is any hand card (a shake card first).
inline constexpr std::array kEasyCaptures = {CaptureRule::OwnSet, CaptureRule::DoubledMonth};
inline constexpr LevelRules kEasyRules{
    .captures = kEasyCaptures,
    .firstOfferedInTestMode = true,
};

// Normal completes its own sets, then takes the best previewed score, a high-value card or a doubled month;
// a full first hand plays for a double pee or a plain capture, and a discard is a card the user does not
// need.
inline constexpr std::array kNormalCaptures = {CaptureRule::OwnSet, CaptureRule::BestScore,
                                               CaptureRule::HighValue, CaptureRule::DoubledMonth};
inline constexpr LevelRules kNormalRules{
    .firstTurnRule = true,
    .captures = kNormalCaptures,
    .discardUnneededFirst = true,
    .fullGoDeductions = true,
    .firstOfferedInTestMode = true,
};

// Hard first steals pee when the user holds only double pee, then completes its own sets, blocks the
// user's, takes the best previewed score or a month nobody has captured; it prefers a bomb turn to a
// repeated month, plays without the shake flag and discards only cards the user does not need.
inline constexpr std::array kHardCaptures = {CaptureRule::OwnSet, CaptureRule::BlockUserSet,
                                             CaptureRule::BestScore, CaptureRule::FreshMonth};
inline constexpr LevelRules kHardRules{
    .stealPeeFirst = true,
    .firstTurnRule = true,
    .captures = kHardCaptures,
    .shakeFlag = false,
    .bombTurnBeforeRepeatedMonth = true,
    .discardUnneededFirst = true,
    .fullGoDeductions = true,
};

constexpr const LevelRules& RulesOf(AIDifficulty level) {
    return level == AIDifficulty::Easy     ? kEasyRules
           : level == AIDifficulty::Normal ? kNormalRules
                                           : kHardRules;
}

// The brain of one opponent level.
template <AIDifficulty Level>
class LevelAi final : public AIBase {
public:
    LevelAi(const Engine::ZanpoEngine& engine, const Network::Player& aiPlayer,
            const Network::Player& userPlayer, const Engine::AllCardGenerateManager& allCardGenerateManager)
        : AIBase(engine, aiPlayer, userPlayer, allCardGenerateManager, RulesOf(Level)) {}

    AIDifficulty GetDifficulty() const override { return Level; }
    AIBase* CopyTo(BrainCopy& storage) const override;
};

// Built once, in LevelAi.cpp.
extern template class LevelAi<AIDifficulty::Easy>;
extern template class LevelAi<AIDifficulty::Normal>;
extern template class LevelAi<AIDifficulty::Hard>;

using EasyAi = LevelAi<AIDifficulty::Easy>;
using NormalAi = LevelAi<AIDifficulty::Normal>;
using HardAi = LevelAi<AIDifficulty::Hard>;

}  // namespace Zanpo::Ingame
