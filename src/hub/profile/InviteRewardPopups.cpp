/*
 * Fills two coin-reward popups and pays them from their claim buttons. An update method works out
 * the amount and writes the texts; the press then pays that stored amount, so the update has to
 * run first. The inviter's popup multiplies its amount by the number of referral-gift messages and
 * blocks a second payment with a flag in memory, while the invited player's popup pays a fixed
 * amount guarded by a flag in the save.
 */
#include "hub/profile/InviteRewardPopups.h"

#include <string_view>

#include "base/Log.h"
#include "engine/Graphic.h"
#include "foundation/save/GameDataManager2.h"
#include "foundation/ui/PopupManager2.h"
#include "hub/economy/HubRewards.h"
#include "platform/backend/IGameBackend.h"
#include "playerdata/UserData.h"
#include "records/InviteReward.h"

namespace Velk::Popup {

using DEZoveDaz::Data::GameDataManager2;
using DEZoveDaz::Util::Log;
using ZIDer::Popup::PopupManager2;

bool IsReferralGiftMessage(const Velk::MessageInfo& message) {
    const std::string_view content = message.content;
    const std::string_view suffix = kReferralGiftSuffix;
    // The strict size check asks for at least one byte of nickname, so a message that is the bare
    // suffix is refused.
    return content.size() > suffix.size() && content.ends_with(suffix);
}

void InviteRewardPopup::UpdateDataByInviteUser(std::vector<Velk::MessageInfo> messageInfoList) {
    _messageInfoList = std::move(messageInfoList);
    int count = 0;
    std::string firstSender;
    for (const Velk::MessageInfo& m : _messageInfoList) {
        if (IsReferralGiftMessage(m)) {
            if (count == 0) {
                firstSender = m.senderNickname;
            }
            ++count;
        }
    }
    _claimMoney = Data::Money();
    _isClaimed = false;
    // With no gift to pay, the popup closes itself and counts as claimed, so a late press pays
    // nothing.
    if (count == 0) {
        _isClaimed = true;
        PopupManager2::Instance()->HidePopup(kName, 0.0f);
        return;
    }
    // Three gift messages pay three times inviteReward, and the text names the first sender and 2
    // others (count - 1).
    _claimMoney = InviteReward::inviteReward * count;
    if (Runtime::Text* t = descText.Get()) {
        t->SetText(count == 1 ? firstSender + "님 : 추천인 입력 선물"
                              : firstSender + "님 외 " + std::to_string(count - 1) + "명 : 추천인 입력 선물");
    }
    if (Runtime::Text* t = rewardPriceText.Get()) {
        t->SetText(_claimMoney.GetShortenMoney(true, false) + " 지급!");
    }
}

void InviteRewardPopup::OnPressedClaimButton() {
    if (_isClaimed) {
        Log::Info("InviteRewardPopup: already claimed; the press is ignored");
        return;
    }
    _isClaimed = true;
    Platform::BackendSendQueue& queue = Platform::Service<Platform::IGameBackend>::Current().SendQueue();
    for (const Velk::MessageInfo& m : _messageInfoList) {
        // The callback owns a copy of inDate, because the list that holds m is cleared below and
        // the answer may come later.
        queue.DeleteReceivedMessage(m.inDate, [inDate = m.inDate](const Platform::BackendResult& result) {
            Log::Info("[RX] DeleteReceivedMessage " + inDate + ": " +
                      (result.IsSuccess() ? std::string("done") : result.Describe()));
        });
    }
    _messageInfoList.clear();
    if (const auto user = GameDataManager2::GetData<Data::UserData>()) {
        user->messageInfoList.clear();
        GameDataManager2::SaveData<Data::UserData>(true);
    } else {
        Log::Error("InviteRewardPopup: no save record is held; the messages are not cleared");
    }
    if (!_claimMoney.IsZero()) {
        Zanpo::Util::HubRewards::Current().ShowCoinReward(_claimMoney, true);
    }
    PopupManager2::Instance()->HidePopup(kName, 0.0f);
}

void InvitedRewardPopup::UpdateDataByInvitedUser() {
    _claimMoney = InviteReward::invitedReward;
    if (Runtime::Text* t = descText.Get()) {
        t->SetText("추천인 등록 선물");
    }
    if (Runtime::Text* t = rewardPriceText.Get()) {
        t->SetText(_claimMoney.GetShortenMoney(true, false) + " 지급!");
    }
}

void InvitedRewardPopup::OnPressedClaimButton() {
    const auto user = GameDataManager2::GetData<Data::UserData>();
    if (!user) {
        Log::Error("InvitedRewardPopup: no save record is held; nothing is paid");
        return;
    }
    if (!user->isInvitedUser.val) {
        Log::Info("InvitedRewardPopup: the reward was already paid; the press is ignored");
        return;
    }
    // The flag is dropped and saved before the payment, so a repeated press finds it false and
    // stops above.
    user->isInvitedUser.val = false;
    GameDataManager2::SaveData<Data::UserData>(true);
    Zanpo::Util::HubRewards::Current().ShowCoinReward(_claimMoney, true);
    PopupManager2::Instance()->HidePopup(kName, 0.0f);
}

}  // namespace Velk::Popup
