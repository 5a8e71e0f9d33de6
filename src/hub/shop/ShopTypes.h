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
#include "hub/economy/RewardFillers.h"
#include "hub/economy/ShopSection.h"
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

// The insurance detail popup ("InsuranceDetailPopup") runs the completion action once it has granted the
// insurance.
class InsuranceDetailCompletion {
public:
    virtual ~InsuranceDetailCompletion() = default;
    virtual void SetOnComplete(std::function<void()> onComplete) = 0;
};

}  // namespace Velk::Popup
