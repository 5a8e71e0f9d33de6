#pragma once

#include <string>
#include <vector>

#include "engine/Object.h"
#include "foundation/ui/PopupBase.h"
#include "playerdata/MessageInfo.h"
#include "records/Money.h"

namespace Runtime {
class Text;
}

namespace Velk::Popup {

// The text a referral-gift message ends with (after the new player's nickname).
inline constexpr const char* kReferralGiftSuffix = "유저의 추천인 선물";
// A message of the form the referral step sends: a nickname followed by the suffix.
bool IsReferralGiftMessage(const Velk::MessageInfo& message);

// "InviteRewardPopup": pays the inviter InviteReward::inviteReward for each referral-gift message
// received. The claim pays once: later presses are ignored until the popup is filled again.
class InviteRewardPopup : public DEZoveDaz::UI::PopupBase {
public:
    static constexpr const char* kName = "InviteRewardPopup";

    // Set in the scene.
    Runtime::Ref<Runtime::Text> descText;
    Runtime::Ref<Runtime::Text> rewardPriceText;

    void UpdateDataByInviteUser(std::vector<Velk::MessageInfo> messageInfoList);
    void OnPressedClaimButton();
    const Data::Money& ClaimMoney() const { return _claimMoney; }
    std::string ToString() const override { return kName; }

private:
    Data::Money _claimMoney;
    std::vector<Velk::MessageInfo> _messageInfoList;
    bool _isClaimed = true;
};

// "InvitedRewardPopup": pays the invited new player InviteReward::invitedReward once, guarded by the
// save's isInvitedUser.
class InvitedRewardPopup : public DEZoveDaz::UI::PopupBase {
public:
    static constexpr const char* kName = "InvitedRewardPopup";

    // Set in the scene.
    Runtime::Ref<Runtime::Text> descText;
    Runtime::Ref<Runtime::Text> rewardPriceText;

    void UpdateDataByInvitedUser();
    void OnPressedClaimButton();
    std::string ToString() const override { return kName; }

private:
    Data::Money _claimMoney;
};

}  // namespace Velk::Popup
