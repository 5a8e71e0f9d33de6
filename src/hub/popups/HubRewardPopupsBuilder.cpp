/*
 * Calls every builder once under the same root and gathers the results in one struct, through
 * which the shared money bar is then handed out. Build first, then set the bar.
 */
#include "hub/popups/HubRewardPopupsBuilder.h"

#include "engine/GameObject.h"

namespace Velk::Popup {

// Follows the references without checking them, so the struct must come from BuildHubRewardPopups.
void HubRewardPopups::SetMoneyBar(Velk::UI::MoneyBarDisplay* bar) const {
    rewardCoin->topMoneyBar = bar;
    rewardGem->topMoneyBar = bar;
    freeRefill->moneyBar = bar;
    coinEvent->topMoneyBar = bar;
    coinEventClaim->topMoneyBar = bar;
    gachaSection->MoneyBar(bar);
}

HubRewardPopups BuildHubRewardPopups(Runtime::World& w, Runtime::Transform& popupRoot) {
    HubRewardPopups p;
    p.dailyGift = &BuildDailyGiftPopup(w, popupRoot);
    p.freeRefill = &BuildFreeRefillPopup(w, popupRoot);
    p.capsuleEvent = &BuildCapsuleEventPopup(w, popupRoot);
    p.coinEvent = &BuildCoinEventPopup(w, popupRoot);
    p.coinEventClaim = &BuildCoinEventClaimPopup(w, popupRoot);
    p.earnMoneyEvent = &BuildEarnMoneyEventPopup(w, popupRoot);
    p.successEarnMoney = &BuildSuccessEarnMoneyPopup(w, popupRoot);
    p.openCapsule = &BuildOpenCapsulePopup(w, popupRoot);
    p.rewardItem = &BuildRewardItemPopup(w, popupRoot);
    p.rewardGem = &BuildRewardGemPopup(w, popupRoot);
    p.rewardCoin = &BuildRewardCoinPopup(w, popupRoot);
    p.gachaSection = &BuildCapsuleGachaSection(w, popupRoot);
    // Unlike the popups, the section is not opened by a queue, so it is switched off here until
    // its host activates it.
    p.gachaSection->gameObject().SetActive(false);
    return p;
}

}  // namespace Velk::Popup
