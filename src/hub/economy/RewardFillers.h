#pragma once

#include <string>

#include "hub/staticdata/VelkSetting.h"
#include "records/Money.h"

namespace Velk::Popup {

// The head line and the line under the icon of an item reward.
struct RewardItemData {
    std::string titleText;
    std::string rewardText;
};

// The filling steps of the reward popups the shop and the carousel open. The popups are found by name in
// the popup queue ("RewardCoinPopup", "RewardGemPopup", "RewardItemPopup") and implement these; the shop
// has credited the reward before it fills them, so addThisTime is always false here.
class CoinRewardFiller {
public:
    virtual ~CoinRewardFiller() = default;
    virtual void UpdateData(const Data::Money& showMoney, bool addThisTime) = 0;
};

class GemRewardFiller {
public:
    virtual ~GemRewardFiller() = default;
    virtual void UpdateData(int gemCount, int gemCellIndex, bool addThisTime) = 0;
};

class ItemRewardFiller {
public:
    virtual ~ItemRewardFiller() = default;
    virtual void UpdateData(const RewardItemData& data) = 0;
    virtual void UpdateData(const RewardItemData& data, const Velk::Sdb::LightningInfo& lightningInfo) = 0;
    virtual void UpdateData(const RewardItemData& data, const Velk::Sdb::EfpInfo& efpInfo) = 0;
    virtual void UpdateData(const RewardItemData& data, int itemIdx) = 0;
};

}  // namespace Velk::Popup
