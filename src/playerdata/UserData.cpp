/*
 * Gives a new player's record its starting money, loss limit and dates.
 */
#include "playerdata/UserData.h"

#include "base/WallClock.h"

namespace Data {

UserData::UserData()
    : gameMoney(std::make_shared<Money>(std::vector<int>{1}, std::vector<int>{30})),  // 30만
      winLose(std::make_shared<WinLose>()),
      curMaxLimitLoseMoney(std::vector<int>{2}, std::vector<int>{350}) {  // 350억
    // The clock is read once so that all these dates are identical; separate readings could
    // differ, even by a day around midnight.
    const DateTime now = DEZoveDaz::Util::WallClock::LocalNow();
    nextCanEarnMoneyTime = now;
    lastAddedLoseMoneyTime = now;
    curEndMaxLoseMoneyBanTime = now;
    curBanStartTime = now;
    curBanEndTime = now;
    insuranceData.endInsuranceTime = now;
    freeRefillData.lastRefillDateTime = now;
    coinEventData.nextShowCoinPopupTime = now;
    coinEventData.nextShowCoinPopupTimeInGame = now;
}

}  // namespace Data
