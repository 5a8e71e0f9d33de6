#pragma once

#include <memory>
#include <vector>

#include "engine/Button.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Object.h"
#include "engine/ui/RecyclingGridScrollView.h"
#include "hub/economy/VelkGameUtil.h"
#include "hub/shop/PackGrid.h"
#include "hub/shop/ShopTypes.h"
#include "hub/staticdata/VelkGameResources.h"
#include "hub/staticdata/VelkSetting.h"

namespace Velk::Popup {

// A gem pack of the gem grid: the pile on the background of its kind, the amount, the bonus or daily tag
// and the buy button (plain or daily layout).
class GemCell : public Runtime::Component {
public:
    // Set in the scene.
    Runtime::Ref<Runtime::Image> gemBgImage;
    Runtime::Ref<Runtime::Image> gemIconImage;
    Runtime::Ref<Runtime::Image> gemShadowImage;
    Runtime::Ref<Runtime::Text> gemAmountText;
    Runtime::Ref<Runtime::Image> bonusTagBg;
    Runtime::Ref<Runtime::Text> bonusTagText;
    Runtime::Ref<Runtime::GameObject> bonusGemTag;
    Runtime::Ref<Runtime::GameObject> specialTag;
    Runtime::Ref<Runtime::Image> buyButtonBg;
    Runtime::Ref<Runtime::Button> buyButton;
    std::vector<Runtime::Ref<Runtime::GameObject>> buyButtonObjects;  // [0] plain, [1] daily

    void PreInit(std::shared_ptr<const Velk::Sdb::VelkGameResources> resources);
    bool IsPrepared() const { return _isPrepared; }
    void Init(const GemCellModel& model);
    void OnPressedBuyButton();
    const GemCellModel& Model() const { return _gemCellModel; }
    std::string ToString() const override { return "GemCell"; }

private:
    std::shared_ptr<const Velk::Sdb::VelkGameResources> _resources;
    GemCellModel _gemCellModel;
    bool _isPrepared = false;
};

// The gem grid: the daily packs not running, then packs 2, 3, 7, 0, 1 (each unless it is a daily pack).
class GemGridAdapter : public Runtime::Component {
public:
    static constexpr float kCellWidth = 330.0f;
    static constexpr float kCellHeight = 540.0f;
    static constexpr float kCellSpacing = 24.0f;
    static constexpr int kSidePadding = 20;

    // Set in the scene.
    Runtime::Ref<Runtime::RecyclingGridScrollView> grid;
    Velk::UI::MoneyBarDisplay* topMoneyBar = nullptr;

    std::vector<GemCellModel> Data;

    void PreInit();
    void RefreshScrollView();
    std::vector<GemCellModel> GetCellModels() const;
    // A gem pack of the grid: the gems (and a daily pack's subscription) are credited and saved, the bar
    // refreshed, "RewardGemPopup" shown, the grid rebuilt. Refused with a line while the shop is not in
    // front, for an index the grid does not list, or without the tables or a save.
    void OnPressedGemCell(int gemCellIndex);
    const std::shared_ptr<const Velk::Sdb::VelkGameResources>& Resources() const { return _resources; }
    std::string ToString() const override { return "GemGridAdapter"; }

protected:
    void Update() override;

private:
    std::shared_ptr<Velk::Sdb::VelkSetting> _setting;
    std::shared_ptr<const Velk::Sdb::VelkGameResources> _resources;
};

// The shop's gem tab.
class GemSection : public PackGrid::GridSection<GemGridAdapter> {
public:
    Runtime::Ref<GemGridAdapter> gemGridAdapter;

    std::string ToString() const override { return "GemSection"; }

protected:
    GemGridAdapter* GridAdapter() const override { return gemGridAdapter.Get(); }
};

}  // namespace Velk::Popup
