#pragma once

#include <string>

#include "hub/economy/HubRewards.h"

namespace Velk {

// The hub's reward popups as the grants of the offers, the insurance and the referral rewards reach
// them: "RewardCoinPopup" now, "RewardGemPopup" first in the waiting list, "RewardItemPopup" now. A popup
// missing from the queue is an error line; with `credit` the amount is then credited anyway, so nothing
// granted is lost.
class VelkRewardPopups final : public Zanpo::Util::RewardPopups {
public:
    void ShowCoinReward(const Data::Money& amount, bool credit) override;
    void InsertGemRewardFirst(int gems, int gemIconIndex, bool credit) override;
    void ShowItemReward(const std::string& title, const std::string& rewardText, int iconIndex) override;
};

}  // namespace Velk
