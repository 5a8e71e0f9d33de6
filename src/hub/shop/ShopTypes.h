#pragma once

#include <array>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Object.h"
#include "hub/economy/VelkGameUtil.h"
#include "hub/staticdata/VelkSetting.h"

// The shop's tabs, the models its cells are filled from and the seams to the popups it opens.
namespace Velk::Popup {

enum class ShopSectionType { EffectivePack = 0, CapsuleGacha = 1, Gems = 2, Items = 3 };

constexpr std::array<std::pair<ShopSectionType, std::string_view>, 4> EnumMembers(ShopSectionType) {
    return {{{ShopSectionType::EffectivePack, "EffectivePack"},
             {ShopSectionType::CapsuleGacha, "CapsuleGacha"},
             {ShopSectionType::Gems, "Gems"},
             {ShopSectionType::Items, "Items"}}};
}

// The content of one shop tab. The shop prepares every tab once (PreInit, then the currency bar it is to
// refresh) and shows the selected one.
class SectionInterface {
public:
    virtual ~SectionInterface() = default;
    virtual void SetMoneyBar(Velk::UI::MoneyBarDisplay* moneyBar) = 0;
    virtual void PreInit() = 0;
    virtual void Show() = 0;
};

// One tab: its background, its title and its section object (whose SectionInterface is the content).
struct ShopSectionData {
    Runtime::Ref<Runtime::Image> sectionBg;
    Runtime::Ref<Runtime::Text> sectionTitle;
    Runtime::Ref<Runtime::GameObject> sectionObj;
};

using ShopSectionDictionary = std::map<ShopSectionType, ShopSectionData>;

// A lightning boost cell: no boost runs, this one runs, or another one runs.
enum class LightningCellLockType { None = 0, Using = 1, CantBuy = 2 };

struct LightningCellModel {
    LightningCellLockType lockType = LightningCellLockType::None;
    Velk::Sdb::LightningInfo info;
    int cellIndex = 0;
    std::function<void(const LightningCellModel&)> onPressedAction;
};

struct InsuranceModel {
    std::function<void()> onPressedAction;
    int endDateCount = 0;  // days the insurance runs
};

struct GemCellModel {
    Velk::Sdb::GemInfo gemInfo;
    int gemIndex = 0;  // into VelkSetting::gemInfos
    std::function<void(int gemIndex)> onPressedAction;
};

struct EfpCellModel {
    Velk::Sdb::EfpInfo efpInfo;
    int efpIndex = 0;      // into VelkSetting::efpInfos
    std::string efpPrice;  // the buy button's label: the gem price of a gem-priced pack
    std::function<void(int efpIndex)> onPressedAction;
};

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
    virtual void UpdateData(const RewardItemData& data, const LightningCellModel& model) = 0;
    virtual void UpdateData(const RewardItemData& data, const Velk::Sdb::EfpInfo& efpInfo) = 0;
    virtual void UpdateData(const RewardItemData& data, int itemIdx) = 0;
};

// The insurance detail popup ("InsuranceDetailPopup") runs the completion action once it has granted the
// insurance.
class InsuranceDetailCompletion {
public:
    virtual ~InsuranceDetailCompletion() = default;
    virtual void SetOnComplete(std::function<void()> onComplete) = 0;
};

}  // namespace Velk::Popup
