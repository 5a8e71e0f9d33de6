/*
 * Hands each granted reward to its popup by name and falls back when that popup can't be found. A
 * found popup receives the amount together with the `credit` flag, and nothing is credited here.
 * Without it, the coin and gem paths log an error, add the amount to UserData themselves and save.
 */
#include "hub/scene/VelkRewardPopups.h"

#include <string>

#include "base/Log.h"
#include "foundation/save/GameDataManager2.h"
#include "foundation/ui/PopupManager2.h"
#include "hub/popups/RewardPopups.h"
#include "playerdata/UserData.h"

namespace Velk {

using DEZoveDaz::Data::GameDataManager2;
using DEZoveDaz::Util::Log;
using ZIDer::Popup::PopupManager2;

void VelkRewardPopups::ShowCoinReward(const Data::Money& amount, bool credit) {
    PopupManager2* manager = PopupManager2::Instance();
    manager->ShowPopup("RewardCoinPopup", 0.0f);
    // ShowPopup comes first and the popup is filled afterwards; the cast yields null both for a
    // missing popup and for one of another type.
    if (auto* popup = dynamic_cast<Popup::RewardCoinPopup*>(manager->Find("RewardCoinPopup"))) {
        popup->UpdateData(amount, credit);
        return;
    }
    Log::Error("VelkScene: no \"RewardCoinPopup\" to show the reward " + amount.GetShortenMoney(true, false));
    const auto user = GameDataManager2::GetData<Data::UserData>();
    // Saving follows only a real change: with `credit` false, or without user data, the error line
    // is all that happens.
    if (credit && user && user->gameMoney) {
        user->gameMoney->AddMoney(amount);
        GameDataManager2::SaveData<Data::UserData>(true);
    }
}

void VelkRewardPopups::InsertGemRewardFirst(int gems, int gemIconIndex, bool credit) {
    auto* popup = dynamic_cast<Popup::RewardGemPopup*>(
        PopupManager2::Instance()->InsertWaitingPopupQueue("RewardGemPopup", 0, 0.0f));
    if (popup != nullptr) {
        popup->UpdateData(gems, gemIconIndex, credit);
        return;
    }
    Log::Error("VelkScene: no \"RewardGemPopup\" to show " + std::to_string(gems) + " gems");
    const auto user = GameDataManager2::GetData<Data::UserData>();
    if (credit && user) {
        user->diamond.val += gems;
        GameDataManager2::SaveData<Data::UserData>(true);
    }
}

void VelkRewardPopups::ShowItemReward(const std::string& title, const std::string& rewardText,
                                      int iconIndex) {
    PopupManager2* manager = PopupManager2::Instance();
    manager->ShowPopup("RewardItemPopup", 0.0f);
    if (auto* popup = dynamic_cast<Popup::RewardItemPopup*>(manager->Find("RewardItemPopup"))) {
        // Items carry no `credit` flag, so the fallback below has no amount to add.
        popup->UpdateData(Popup::RewardItemData{title, rewardText}, iconIndex);
        return;
    }
    Log::Error("VelkScene: no \"RewardItemPopup\" to show the item " + title);
}

}  // namespace Velk
