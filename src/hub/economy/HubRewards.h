#pragma once

#include <string>

#include "records/Money.h"

namespace Zanpo::Util {

// The reward popups in which the hub's grants end (the coin, gem and item rewards). A grant either
// credits the save itself and asks for a popup without crediting, or asks the popup to credit.
class RewardPopups {
public:
    virtual ~RewardPopups() = default;
    // The coin reward shows `amount` now; with `credit` it adds the amount to the money and saves.
    virtual void ShowCoinReward(const Data::Money& amount, bool credit) = 0;
    // The gem reward (the icon of gem pack `gemIconIndex`) goes first into the waiting list.
    virtual void InsertGemRewardFirst(int gems, int gemIconIndex, bool credit) = 0;
    // The item reward with its title, reward text and reward-item icon.
    virtual void ShowItemReward(const std::string& title, const std::string& rewardText, int iconIndex) = 0;
};

class HubRewards {
public:
    // The installed reward popups. Until the hub installs its own, a stand-in logs each reward and
    // credits what it is asked to credit (saved with the cloud copy), so nothing is lost.
    static RewardPopups& Current();
    // nullptr restores the stand-in. The caller keeps the object alive while it is installed.
    static void Install(RewardPopups* rewards);
};

}  // namespace Zanpo::Util
