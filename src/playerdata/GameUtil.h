#pragma once

#include "playerdata/BettingInfo.h"
#include "playerdata/LightningAreaData.h"
#include "playerdata/Money.h"
#include "playerdata/ResultData.h"

namespace Zanpo::Util {

// The money rules of a finished game. They read and change the held UserData (the save store's) and
// the injected wall clock. Main thread only.
class GameUtil {
public:
    // The final score of a result: doubled per go from the third, for mung-dda, pee-bak, kwang-bak and
    // go-bak, per shake and per carried draw, then times the mission multiplier.
    static int ScorePostProcessing(const Zanpo::UI::Popup::ResultData& result, int& totalMultiply);

    // What a result is worth: stake x final score, at most 35억.
    static Data::Money GetTotalMoney(const Zanpo::UI::Popup::ResultData& result, int& totalScore, int& totalMultiply,
                                     const Zanpo::Sdb::BettingInfo& bettingInfo);
    // The first-turn ppuk or ddadak bonus: the stake x 7.
    static Data::Money GetFirstPpukMoney(const Data::Money& bettingMoney);
    // The amount that changes hands (never more than either side owns), booked in the daily loss
    // ledger; saves UserData with its cloud copy.
    static Data::Money GetMatchMoneyAndAddBanMoneyIfUserLose(bool isUserLose, const Data::Money& winnerMoney,
                                                             const Data::Money& loserMoney, const Data::Money& totalMoney);
    // The part of a loss that the ledger books under the limit.
    static Data::Money ClampMoneyMaxUserLimit(const Data::Money& retMoney, const Data::Money& loseMaxMoney);
    // Credits the lightning award of a won game (the caller saves).
    static LightningAreaData AddAndGetLightningCountWithScale(int baseLightningCount);
};

}  // namespace Zanpo::Util
