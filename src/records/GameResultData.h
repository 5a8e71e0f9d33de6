#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "records/EnumNames.h"
#include "records/GameResultType.h"
#include "records/Money.h"

namespace Zanpo::Ingame::Engine {

// The simulated result of a game still being played: kept in GameData so that a game the user leaves
// can be settled later. matchMoney is the amount that changes hands (zero for a draw), aiMoney the
// opponent's bankroll when the result was made.
class GameResultData {
public:
    GameResultType gameResultType = GameResultType::Win;
    Data::Money matchMoney;
    Data::Money aiMoney;

    template <class Self, class Visitor>
    static void VisitFields(Self& self, Visitor& v) {
        v("gameResultType", self.gameResultType);
        v("matchMoney", self.matchMoney);
        v("aiMoney", self.aiMoney);
    }
};

}  // namespace Zanpo::Ingame::Engine
