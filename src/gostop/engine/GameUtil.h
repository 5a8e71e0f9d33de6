#pragma once

#include "gostop/cards/ZanpoCard.h"
#include "gostop/engine/IMissionMultiplySource.h"
#include "gostop/engine/Player.h"
#include "gostop/engine/ResultData.h"

// The score helpers of the card game's static helpers. GameUtil is a namespace so that the money and
// match-flow helpers can join it from their own libraries.
namespace Zanpo::Util::GameUtil {

// The record of a finished game: winner and loser must both be bound to their agents.
UI::Popup::ResultData GetResultData(const Ingame::Network::Player& winner,
                                    const Ingame::Network::Player& loser,
                                    const Ingame::Network::Player& userPlayer, int nagariCount,
                                    bool isChongTong,
                                    const Ingame::IMissionMultiplySource& missionController);

// The final score of a result: doubled per go from the third, for mung-dda, pee-bak, kwang-bak and
// go-bak, per shake and per carried draw, then times the mission multiplier. Computed in 64 bits and
// held at the 32-bit maximum, so no result wraps to a negative score.
int ScorePostProcessing(const UI::Popup::ResultData& result, int& totalMultiply);

bool IsKwangBak(int winnerKwangScore, int loserKwangCount);
bool IsPeeBak(int winnerPeeCount, int loserPeeCount);

// The pile in which a completed set lies; a value outside the enumeration throws std::out_of_range.
Ingame::Engine::PaeType GetPaeTypeByCardStatus(Ingame::Engine::CardStatus completeStatus);

inline int GetOtherIndex(int curPlayerIndex) {
    return curPlayerIndex == 0 ? 1 : 0;
}

}  // namespace Zanpo::Util::GameUtil
