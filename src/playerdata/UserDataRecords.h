#pragma once

// The sub-records of UserData. Their constructors set nothing beyond what UserData's constructor
// gives them; a default-made one has zero numbers and the earliest date.

#include <string>

#include "base/DateTime.h"
#include "records/Money.h"

namespace Data {

using DEZoveDaz::Util::DateTime;

// One daily-gem subscription.
class GemSubscribeData {
public:
    int gemIndex = 0;            // which gem pack of the hub settings
    DateTime checkDailyGemTime;  // last daily claim
    DateTime endDailyGemTime;    // end of the subscription
    int dailyGem = 0;            // gems a day

    template <class Self, class Visitor>
    static void VisitFields(Self& self, Visitor& v) {
        v("gemIndex", self.gemIndex);
        v("checkDailyGemTime", self.checkDailyGemTime);
        v("endDailyGemTime", self.endDailyGemTime);
        v("dailyGem", self.dailyGem);
    }
};

// One daily-money subscription.
class MoneySubscribeData {
public:
    std::string subName;
    int moneyIndex = 0;
    int moneySpriteIdx = 0;
    DateTime checkDailyMoneyTime;  // last daily claim
    DateTime endDailyMoneyTime;
    Money dailyMoney;  // money a day

    template <class Self, class Visitor>
    static void VisitFields(Self& self, Visitor& v) {
        v("subName", self.subName);
        v("moneyIndex", self.moneyIndex);
        v("moneySpriteIdx", self.moneySpriteIdx);
        v("checkDailyMoneyTime", self.checkDailyMoneyTime);
        v("endDailyMoneyTime", self.endDailyMoneyTime);
        v("dailyMoney", self.dailyMoney);
    }
};

// The running lightning boost.
class LightningBoostData {
public:
    int boostIndex = 0;
    int lightningScale = 0;  // multiplier of the lightning award
    int curMatchCount = 0;   // boosted wins so far
    int maxMatchCount = 0;   // boosted wins allowed

    template <class Self, class Visitor>
    static void VisitFields(Self& self, Visitor& v) {
        v("boostIndex", self.boostIndex);
        v("lightningScale", self.lightningScale);
        v("curMatchCount", self.curMatchCount);
        v("maxMatchCount", self.maxMatchCount);
    }
};

// The free money refill bookkeeping.
class FreeRefillData {
public:
    DateTime lastRefillDateTime;
    int curRefillCount = 0;  // refills used that day

    template <class Self, class Visitor>
    static void VisitFields(Self& self, Visitor& v) {
        v("lastRefillDateTime", self.lastRefillDateTime);
        v("curRefillCount", self.curRefillCount);
    }
};

// The next times of the watch-an-ad coin offer, in the hub and in a match.
class CoinEventData {
public:
    DateTime nextShowCoinPopupTime;
    DateTime nextShowCoinPopupTimeInGame;

    template <class Self, class Visitor>
    static void VisitFields(Self& self, Visitor& v) {
        v("nextShowCoinPopupTime", self.nextShowCoinPopupTime);
        v("nextShowCoinPopupTimeInGame", self.nextShowCoinPopupTimeInGame);
    }
};

// The end time of the all-in insurance.
class InsuranceData {
public:
    DateTime endInsuranceTime;

    template <class Self, class Visitor>
    static void VisitFields(Self& self, Visitor& v) {
        v("endInsuranceTime", self.endInsuranceTime);
    }
};

}  // namespace Data
