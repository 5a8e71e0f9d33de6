/*
 * Turns a finished two-seat game into a result record and prices it. GetResultData reads both
 * seats through their agents and applies the two bak tests; ScorePostProcessing then works from
 * that record alone. The winner's score is taken as stored, so it must have been calculated after
 * the last change to the piles or goes. Nothing here keeps state or changes a seat.
 */
#include "gostop/engine/GameUtil.h"

#include <cstdint>
#include <limits>
#include <stdexcept>

namespace Zanpo::Util::GameUtil {

using Ingame::Engine::CardStatus;
using Ingame::Engine::PaeType;
using Ingame::Engine::PlayerAgent;

namespace {

constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();

int Clamp(std::int64_t value) {
    return static_cast<int>(value > kMax ? kMax : (value < kMin ? kMin : value));
}

std::int64_t NonNegative(int count) {
    return count > 0 ? count : 0;
}

}  // namespace

UI::Popup::ResultData GetResultData(const Ingame::Network::Player& winner,
                                    const Ingame::Network::Player& loser,
                                    const Ingame::Network::Player& userPlayer, int nagariCount,
                                    bool isChongTong,
                                    const Ingame::IMissionMultiplySource& missionController) {
    if (winner.Agent == nullptr || loser.Agent == nullptr) {
        throw std::invalid_argument("GetResultData: a seat is not bound to its agent");
    }
    const PlayerAgent& w = *winner.Agent;
    const PlayerAgent& l = *loser.Agent;
    UI::Popup::ResultData result;
    // Compares addresses, so userPlayer must be the very seat object passed as winner or loser; a
    // copy of the winner's record would give false.
    result.isWin = &winner == &userPlayer;
    result.baseScore = w.score;
    result.shakingCount = w.shakingCount;
    result.nagariCount = nagariCount;
    result.goCount = w.goCount;
    result.isMungDda = w.IsMungDda();
    result.isPeeBak = IsPeeBak(w.GetPeeCount(true), l.GetPeeCount(true));
    result.isKwangBak = IsKwangBak(w.GetScoreByType(PaeType::KWANG), l.GetKwangCount());
    result.isGoBak = l.goCount > 0;
    result.isChongTong = isChongTong;
    result.missionMultiply = isChongTong ? 1 : missionController.GetTotalMultiply(winner.PlayerIndex);
    return result;
}

int ScorePostProcessing(const UI::Popup::ResultData& result, int& totalMultiply) {
    // The first two goes add no doubling, as ComputeScore pays them in points. Three goes, a
    // pee-bak and one shake give 1 + 1 + 1 = 3.
    const std::int64_t doublings = NonNegative(result.goCount - 2) + result.isMungDda + result.isPeeBak +
                                   result.isKwangBak + result.isGoBak + NonNegative(result.shakingCount) +
                                   NonNegative(result.nagariCount);
    // value x 2^doublings, held within 32 bits.
    const auto doubled = [&](std::int64_t value) -> std::int64_t {
        if (value == 0)
            return 0;
        // From 32 doublings on, every nonzero value leaves the 32-bit range, and a shift by 64 or
        // more would be undefined. Below that the product stays within 2^62.
        if (doublings >= 32)
            return value > 0 ? kMax : kMin;
        return Clamp(value * (std::int64_t{1} << doublings));
    };
    const std::int64_t m = doubled(1);
    const std::int64_t s = doubled(result.baseScore);
    // Both factors lie within 32 bits, so the products fit in 64.
    totalMultiply = Clamp(m * result.missionMultiply);
    // With base score 7, three doublings and mission multiplier 2, totalMultiply is 8 x 2 = 16 and
    // the score 56 x 2 = 112.
    return Clamp(s * result.missionMultiply);
}

// Three kwang including the bee kwang score 2 and so do not qualify.
bool IsKwangBak(int winnerKwangScore, int loserKwangCount) {
    return winnerKwangScore > 2 && loserKwangCount <= 0;
}

// A loser without any pee escapes: 10 against 7 is a pee-bak, 10 against 0 or 8 is not.
bool IsPeeBak(int winnerPeeCount, int loserPeeCount) {
    return winnerPeeCount >= 10 && loserPeeCount >= 1 && loserPeeCount <= 7;
}

PaeType GetPaeTypeByCardStatus(CardStatus completeStatus) {
    switch (completeStatus) {
        case CardStatus::GODORI:
            return PaeType::YEOL;
        case CardStatus::CHEONG_DAN:
        case CardStatus::HONG_DAN:
        case CardStatus::CHO_DAN:
            return PaeType::TEE;
        case CardStatus::NONE:
        case CardStatus::TWO_PEE:
        case CardStatus::THREE_PEE:
        case CardStatus::KOOKJIN:
            return PaeType::PEE;
    }
    throw std::out_of_range("completeStatus");
}

}  // namespace Zanpo::Util::GameUtil
