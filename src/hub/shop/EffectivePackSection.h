#pragma once

#include <map>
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

using EfpObjectDictionary = std::map<Velk::Sdb::MoneyType, std::vector<Runtime::Ref<Runtime::GameObject>>>;

// A money pack of the money grid, in the layout of its kind (plain, bonus, daily).
class EfpCell : public Runtime::Component {
public:
    // Set in the scene.
    Runtime::Ref<Runtime::Image> efpBgImage;
    Runtime::Ref<Runtime::Image> efp_Money_IconImage;
    Runtime::Ref<Runtime::Text> efp_Money_MoneyText;
    Runtime::Ref<Runtime::Text> efp_Money_PriceText;
    Runtime::Ref<Runtime::Text> efp_Bonus_MoneyText;
    Runtime::Ref<Runtime::Text> efp_Bonus_BonusMoneyText;
    Runtime::Ref<Runtime::Image> efp_Bonus_BonusIcon;
    Runtime::Ref<Runtime::Image> efp_Bonus_MainIcon;
    Runtime::Ref<Runtime::Text> efp_Bonus_PriceText;
    Runtime::Ref<Runtime::Image> efp_Daily_IconImage;
    Runtime::Ref<Runtime::Text> efp_Daily_PeriodText;
    Runtime::Ref<Runtime::Text> efp_Daily_MoneyText;
    Runtime::Ref<Runtime::Text> efp_Daily_xPeriodText;
    Runtime::Ref<Runtime::Image> buyButtonBg;
    Runtime::Ref<Runtime::Button> buyButton;
    EfpObjectDictionary efpObjectDic;

    void PreInit(std::shared_ptr<const Velk::Sdb::VelkGameResources> resources);
    bool IsPrepared() const { return _isPrepared; }
    void Init(const EfpCellModel& model);
    void OnPressedBuyButton();
    const EfpCellModel& Model() const { return _efpCellModel; }
    std::string ToString() const override { return "EfpCell"; }

private:
    std::shared_ptr<const Velk::Sdb::VelkGameResources> _resources;
    EfpCellModel _efpCellModel;
    bool _isPrepared = false;
};

// The money grid: packs 0 to 5 whose subscription does not run, then the gem-priced packs 6 and 7.
class EfpGridAdapter : public Runtime::Component {
public:
    static constexpr float kCellWidth = 330.0f;
    static constexpr float kCellHeight = 540.0f;
    static constexpr float kCellSpacing = 24.0f;
    static constexpr int kSidePadding = 20;
    static constexpr int kFirstGemPricedPack = 6;
    static constexpr int kLastGemPricedPack = 7;

    // Set in the scene.
    Runtime::Ref<Runtime::RecyclingGridScrollView> grid;
    Velk::UI::MoneyBarDisplay* topMoneyBar = nullptr;

    std::vector<EfpCellModel> Data;

    void PreInit();
    void RefreshScrollView();
    std::vector<EfpCellModel> GetCellModels() const;
    // A money pack of the grid (refused with a line while the shop is not in front or for an index the
    // grid does not list): GrantMoneyPack, then the grid is rebuilt.
    void OnPressedEfpCell(int efpCellIndex);
    const std::shared_ptr<const Velk::Sdb::VelkGameResources>& Resources() const { return _resources; }
    std::string ToString() const override { return "EfpGridAdapter"; }

    enum class GrantResult { Granted, NotEnoughGems, Refused };
    // Packs 0 to 5 are granted: the money (and a daily pack's subscription) credited and saved, the bar
    // refreshed, the reward popup shown. Packs 6 and 7 are bought with gems; short of gems the shop opens on
    // its gem tab and nothing changes. The offer carousel grants its subscription tiers through it.
    static GrantResult GrantMoneyPack(int efpIndex, Velk::UI::MoneyBarDisplay* moneyBar);

protected:
    void Update() override;

private:
    std::shared_ptr<Velk::Sdb::VelkSetting> _setting;
    std::shared_ptr<const Velk::Sdb::VelkGameResources> _resources;
};

// The shop's money-pack tab.
class EffectivePackSection : public PackGrid::GridSection<EfpGridAdapter> {
public:
    Runtime::Ref<EfpGridAdapter> efpGridAdapter;

    std::string ToString() const override { return "EffectivePackSection"; }

protected:
    EfpGridAdapter* GridAdapter() const override { return efpGridAdapter.Get(); }
};

}  // namespace Velk::Popup
