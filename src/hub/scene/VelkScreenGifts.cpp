// The gifts the hub queues at a show: the insurance payout at zero money, one claim of every daily-money
// and daily-gem subscription not yet claimed today. Each claim is a DailyGiftPopup entry of the waiting
// list, filled right after it is queued; the popup records the claim and credits it.
#include <algorithm>

#include "base/Log.h"
#include "base/WallClock.h"
#include "foundation/save/GameDataManager2.h"
#include "foundation/staticdata/SdbManager.h"
#include "foundation/ui/PopupManager2.h"
#include "hub/popups/DailyGiftPopup.h"
#include "hub/scene/VelkScreen.h"
#include "playerdata/GameSetting.h"
#include "playerdata/UserData.h"

namespace Velk {

using DEZoveDaz::Data::GameDataManager2;
using DEZoveDaz::Util::DateTime;
using DEZoveDaz::Util::Log;
using DEZoveDaz::Util::WallClock;
using ZIDer::Popup::PopupManager2;

namespace {

// Compares calendar days, not elapsed time: 23:59 and 00:01 of the next day differ, and the year
// keeps the same day number of two years apart.
bool SameDay(DateTime a, DateTime b) {
    return a.Year() == b.Year() && a.DayOfYear() == b.DayOfYear();
}

}  // namespace

// Called only at zero money with insurance. The amount comes from the stake grade the player last
// bet at, so an index without a grade is logged and queues no payout.
void VelkScreen::CheckInsurance() {
    const auto user = GameDataManager2::GetData<Data::UserData>();
    const auto setting = DEZoveDaz::NewSdb::SdbManager::GetSdbOrNull<Zanpo::Sdb::GameSetting>();
    if (!user || !setting)
        return;
    const auto grade = setting->GetBettingInfoByIndex(user->lastBettingIndex.val);
    if (!grade) {
        Log::Error("VelkScreen: no stake grade for the insurance payout");
        return;
    }
    Popup::DailyGiftData gift;
    gift.moneyType = Popup::GiftMoneyType::Gold;
    gift.titleText = "보험금 지급";
    gift.endDate = user->insuranceData.endInsuranceTime;
    if (auto* popup = PopupManager2::Instance()->AddWaitingPopupQueue<Popup::DailyGiftPopup>(0.0f))
        popup->UpdateData(gift, grade->insuranceMoney);
}

// Queues one popup for each running subscription not yet claimed today, then drops the expired
// ones. It does not save; ShowWill does so later in the same show.
void VelkScreen::CheckDailyGold() {
    const auto user = GameDataManager2::GetData<Data::UserData>();
    if (!user || user->moneySubscribeDataList.empty())
        return;
    const DateTime now = WallClock::LocalNow();
    for (const Data::MoneySubscribeData& sub : user->moneySubscribeDataList) {
        // A subscription still counts at the exact moment it ends, because only an end before now
        // is expired. The removal below uses the same test, so an entry that queued a gift in this
        // call is never removed by it.
        if (sub.endDailyMoneyTime < now || SameDay(sub.checkDailyMoneyTime, now))
            continue;
        Popup::DailyGiftData gift;
        gift.moneyType = Popup::GiftMoneyType::Gold;
        gift.titleText = sub.subName;
        gift.endDate = sub.endDailyMoneyTime;
        if (auto* popup = PopupManager2::Instance()->AddWaitingPopupQueue<Popup::DailyGiftPopup>(0.0f))
            popup->UpdateData(gift, sub.dailyMoney, sub.moneySpriteIdx, sub);
    }
    // Removed after the loop, since erasing inside it would invalidate the iteration.
    auto& list = user->moneySubscribeDataList;
    list.erase(std::remove_if(list.begin(), list.end(),
                              [now](const Data::MoneySubscribeData& s) { return s.endDailyMoneyTime < now; }),
               list.end());
}

// Works like the gold check, with a fixed title and the gem amount. Unlike it, this one saves by
// itself whenever the list was not empty at the start, even if nothing had expired.
void VelkScreen::CheckDailyGem() {
    const auto user = GameDataManager2::GetData<Data::UserData>();
    if (!user || user->gemSubscribeDataList.empty())
        return;
    const DateTime now = WallClock::LocalNow();
    for (const Data::GemSubscribeData& sub : user->gemSubscribeDataList) {
        if (sub.endDailyGemTime < now || SameDay(sub.checkDailyGemTime, now))
            continue;
        Popup::DailyGiftData gift;
        gift.moneyType = Popup::GiftMoneyType::Diamond;
        gift.titleText = "VIP 패키지";
        gift.endDate = sub.endDailyGemTime;
        if (auto* popup = PopupManager2::Instance()->AddWaitingPopupQueue<Popup::DailyGiftPopup>(0.0f))
            popup->UpdateData(gift, sub.dailyGem, 0, sub);
    }
    // The entries that remain keep their order.
    auto& list = user->gemSubscribeDataList;
    list.erase(std::remove_if(list.begin(), list.end(),
                              [now](const Data::GemSubscribeData& s) { return s.endDailyGemTime < now; }),
               list.end());
    GameDataManager2::SaveData<Data::UserData>(true);
}

}  // namespace Velk
