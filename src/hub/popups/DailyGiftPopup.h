#pragma once

#include <memory>
#include <optional>
#include <string>

#include "base/DateTime.h"
#include "engine/Asset.h"
#include "engine/Graphic.h"
#include "engine/Object.h"
#include "foundation/ui/PopupBase.h"
#include "hub/hud/HudTypes.h"
#include "hub/popups/PopupFilling.h"
#include "hub/staticdata/VelkGameResources.h"
#include "playerdata/UserDataRecords.h"
#include "records/Money.h"

namespace Velk::Popup {

// What a daily gift pays, in the currency bar's terms: Gold (a daily-money subscription, the insurance
// payout) or Diamond (gems).
using GiftMoneyType = Velk::UI::MoneyType;

// The caller's description of one daily gift.
struct DailyGiftData {
    Velk::UI::MoneyType moneyType = Velk::UI::MoneyType::Gold;
    std::string titleText;
    DEZoveDaz::Util::DateTime endDate;  // until when the subscription (or the insurance) runs
};

// One claim a day of a running daily-money or daily-gem subscription, and the all-in insurance payout.
// The hub queues it once per claim; every queue entry has its own filling step, taken in order at each
// show (the n-th show displays the n-th claim). The claim button and the back key claim once per showing:
// the popup closes, the claim is recorded on the subscription in the held save record and the amount is
// credited through RewardCoinPopup or RewardGemPopup (saved with the cloud copy, once).
//
// A claim pays nothing (and records nothing; logged) when the subscription is no longer in the save
// record, has ended (a clock far in the future), or was claimed on this calendar date or a later one (a
// clock turned back: a day never pays twice); the insurance payout pays only while the insurance runs and
// the money is zero, so a payout queued twice pays once.
//
//     auto* gift = PopupManager2::Instance()->AddWaitingPopupQueue<DailyGiftPopup>(0);
//     gift->UpdateData({GiftMoneyType::Gold, sub.subName, sub.endDailyMoneyTime}, sub.dailyMoney,
//                      sub.moneySpriteIdx, sub);
class DailyGiftPopup : public DEZoveDaz::UI::PopupBase {
public:
    // Set in the scene. The four icons are switched on and off with their objects.
    Runtime::Ref<Runtime::Image> giftIcon;
    Runtime::Ref<Runtime::Image> goldPlusIcon;
    Runtime::Ref<Runtime::Image> shadowIcon;
    Runtime::Ref<Runtime::Image> vipIcon;
    Runtime::Ref<Runtime::Text> titleText;
    Runtime::Ref<Runtime::Text> descText;
    Runtime::Ref<Runtime::Text> endTimeText;
    std::shared_ptr<Runtime::Sprite> insuranceSprite;  // the payout's picture

    void PreInit(Runtime::RectTransform& popupCanvasTrs, float dimmingTime) override;

    // A daily-gem claim of claimGemAmount gems with gem icon gemSpriteIndex, for the subscription.
    void UpdateData(const DailyGiftData& giftData, int claimGemAmount, int gemSpriteIndex,
                    const Data::GemSubscribeData& gemSubData);
    // A daily-money claim of the amount with daily-gift picture moneySpriteIdx, for the subscription.
    void UpdateData(const DailyGiftData& giftData, const Data::Money& money, int moneySpriteIdx,
                    const Data::MoneySubscribeData& subData);
    // The insurance payout of the amount.
    void UpdateData(const DailyGiftData& giftData, const Data::Money& money);

    void ShowWill() override;
    void OnPressedClaimButton();
    void OnPressedBackKey() override { OnPressedClaimButton(); }

private:
    enum class Kind { DailyGem, DailyMoney, Insurance };
    struct Fill {
        Kind kind = Kind::DailyMoney;
        DailyGiftData data;
        int claimGemAmount = 0;
        int spriteIndex = 0;
        Data::Money money;
        std::optional<Data::GemSubscribeData> gemSub;
        std::optional<Data::MoneySubscribeData> moneySub;
    };
    void Apply(const Fill& fill);
    bool Claim(const Fill& fill);

    std::shared_ptr<Velk::Sdb::VelkGameResources> _velkResources;
    FillingQueue<Fill> _initActionQueue;
    std::optional<Fill> _current;  // the claim of this showing; taken by the first press
    bool _isClaimed = false;
};

}  // namespace Velk::Popup
