#pragma once

#include <concepts>
#include <type_traits>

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

// A deep copy of a game object: the card game's state (engine, seats, brains) is made of values, so a
// copy shares nothing with its source. Types that point at another object (a seat record at its engine's
// agent, a brain at its engine and seats) keep pointing there; whoever copies them points them at the
// copies (ZanpoEngine::RebindPlayers, AIBase::SetEngineAndPlayer).
template <class T>
requires std::copy_constructible<T> &&(!std::is_pointer_v<T>)T DeepClone(const T& obj) {
    return T(obj);
}

inline int GetOtherIndex(int curPlayerIndex) {
    return curPlayerIndex == 0 ? 1 : 0;
}

}  // namespace Zanpo::Util::GameUtil
