#pragma once

#include <type_traits>

#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "hub/popups/CapsulePopupsBuilder.h"
#include "hub/popups/GiftPopupsBuilder.h"
#include "hub/popups/RewardPopupsBuilder.h"

// Every reward, capsule, gift and offer popup of the hub in one call, under the hub scene's popup root
// (1920 x 1080 design), with the capsule section as an inactive child of the same root (no shop hosts it
// yet; the hub screen keeps it as its gachaSection). The popup queue registers the popups when the scene
// root starts it (PopupManager2::PreInit registers the root's direct children that are popups):
//
//     Velk::Popup::HubRewardPopups popups = Velk::Popup::BuildHubRewardPopups(world, popupRoot);
//     popups.SetMoneyBar(&topMoneyBar);       // the TopMoneyBar (a MoneyBarDisplay)
//     popups.SetEarnMoneyScreen(velkScreen);  // a component implementing IEarnMoneyScreen
//     gachaSection = popups.gachaSection;
//
// The card-game scene builds only what it shows (BuildRewardCoinPopup, BuildCoinEventPopup,
// BuildCoinEventClaimPopup), without a bar.
namespace Velk::Popup {

struct HubRewardPopups {
    Runtime::Ref<RewardCoinPopup> rewardCoin;
    Runtime::Ref<RewardGemPopup> rewardGem;
    Runtime::Ref<RewardItemPopup> rewardItem;
    Runtime::Ref<OpenCapsulePopup> openCapsule;
    Runtime::Ref<CapsuleEventPopup> capsuleEvent;
    Runtime::Ref<CapsuleGachaSection> gachaSection;
    Runtime::Ref<DailyGiftPopup> dailyGift;
    Runtime::Ref<FreeRefillPopup> freeRefill;
    Runtime::Ref<CoinEventPopup> coinEvent;
    Runtime::Ref<CoinEventClaimPopup> coinEventClaim;
    Runtime::Ref<EarnMoneyEventPopup> earnMoneyEvent;
    Runtime::Ref<SuccessEarnMoneyPopup> successEarnMoney;

    // The bar that every popup here refreshes, and the section's bar.
    void SetMoneyBar(Velk::UI::MoneyBarDisplay* bar) const;
    // The screen through which both rent popups collect: an engine object (the hub screen's component)
    // implementing IEarnMoneyScreen; the popups forget it when it is destroyed.
    template <class Screen>
    requires std::is_base_of_v<Runtime::Object, Screen> && std::is_convertible_v<Screen*, IEarnMoneyScreen*>
    void SetEarnMoneyScreen(Screen& screen) const {
        earnMoneyEvent->velkScreen = &screen;
        successEarnMoney->velkScreen = &screen;
    }
};

HubRewardPopups BuildHubRewardPopups(Runtime::World& world, Runtime::Transform& popupRoot);

}  // namespace Velk::Popup
