#pragma once

#include "gostop/engine/GameUtil.h"
#include "gostop/engine/ResultData.h"
#include "playerdata/BettingInfo.h"
#include "playerdata/LightningAreaData.h"
#include "playerdata/Money.h"

// The money rules of a finished game, joining the card game's static helpers. They read and change the
// held UserData (the save store's) and the injected wall clock. Main thread only.
namespace Zanpo::Util::GameUtil {

// What a result is worth: stake x final score, at most 35억.
Data::Money GetTotalMoney(const Zanpo::UI::Popup::ResultData& result, int& totalScore, int& totalMultiply,
                          const Zanpo::Sdb::BettingInfo& bettingInfo);
// The first-turn ppuk or ddadak bonus: the stake x 7.
Data::Money GetFirstPpukMoney(const Data::Money& bettingMoney);
// The amount that changes hands (never more than either side owns), booked in the daily loss
// ledger; saves UserData with its cloud copy.
Data::Money GetMatchMoneyAndAddBanMoneyIfUserLose(bool isUserLose, const Data::Money& winnerMoney,
                                                  const Data::Money& loserMoney,
                                                  const Data::Money& totalMoney);
// The part of a loss that the ledger books under the limit.
Data::Money ClampMoneyMaxUserLimit(const Data::Money& retMoney, const Data::Money& loseMaxMoney);
// Credits the lightning award of a won game (the caller saves).
LightningAreaData AddAndGetLightningCountWithScale(int baseLightningCount);

}  // namespace Zanpo::Util::GameUtil
