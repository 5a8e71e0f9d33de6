#pragma once

#include <memory>

#include "gostop/engine/IMissionMultiplySource.h"
#include "records/BettingInfo.h"

namespace Zanpo::Ingame {

// What a game of a match is played and priced with beyond the table itself: the stake grade, the draws
// carried into the game and the mission multipliers. The match driver owns it and keeps it current; the
// simulator and the brains' seats copy it when a game starts, so nothing in the rules reads a global and a
// game already running is not changed under it.
struct MatchContext {
    // Stake per point; none prices every result at zero.
    std::shared_ptr<const Sdb::BettingInfo> bettingInfo;
    // Draws carried into the game (each doubles its result).
    int nagariCount = 0;
    // None: multiplier 1 for every seat. Not owned: the match driver keeps it alive.
    const IMissionMultiplySource* missions = nullptr;
};

}  // namespace Zanpo::Ingame
