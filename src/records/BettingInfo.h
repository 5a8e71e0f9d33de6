#pragma once

#include <map>
#include <string>

#include "records/AIDifficulty.h"
#include "records/Money.h"

namespace Zanpo::Sdb {

// One stake grade of the card game's rules table.
class BettingInfo {
public:
    std::string gradeName;
    Data::Money minMoney;        // lowest bankroll of the grade (opponent bankrolls)
    Data::Money maxMoney;        // bankroll from which the next grade applies
    Data::Money bettingMoney;    // stake per point
    int coinEventPercent = 0;    // up to 9999 a percent of the bankroll, above it a flat amount; 0 no offer
    Data::Money insuranceMoney;  // payout of the all-in insurance
    std::map<Zanpo::Ingame::AIDifficulty, int> aiDifficultyDic;  // weights of the opponent levels

    // A weighted draw of the opponent level from the engine's random source.
    Zanpo::Ingame::AIDifficulty GetAiDifficulty() const;
};

}  // namespace Zanpo::Sdb
