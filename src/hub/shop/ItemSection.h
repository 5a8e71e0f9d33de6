#pragma once

#include <memory>
#include <vector>

#include "engine/Button.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Object.h"
#include "foundation/ui/PopupToast.h"
#include "hub/economy/VelkGameUtil.h"
#include "hub/shop/ShopTypes.h"
#include "hub/staticdata/VelkGameResources.h"
#include "hub/staticdata/VelkSetting.h"

namespace Velk::Popup {

// A lightning boost of the items tab: its multiplier, matches, gem price or "in use" with the matches used.
class LightningCell : public Runtime::Component {
public:
    // Set in the scene.
    Runtime::Ref<Runtime::Image> cellBg;
    Runtime::Ref<Runtime::Image> buttonBg;
    Runtime::Ref<Runtime::Button> cellButton;
    Runtime::Ref<Runtime::Text> limitGameCountText;
    Runtime::Ref<Runtime::Text> lightningScaleText;
    Runtime::Ref<Runtime::Text> gemCostText;
    Runtime::Ref<Runtime::Text> usingText;
    Runtime::Ref<Runtime::Text> matchCountText;

    void PreInit();
    void Init(const LightningCellModel& model);
    void OnPressedBuyButton();
    const LightningCellModel& Model() const { return _curModel; }
    Runtime::GameObject* BubbleObject() const { return bubbleObj.Get(); }
    std::string ToString() const override { return "LightningCell"; }

private:
    void SetLightningText();

    LightningCellModel _curModel;
    Runtime::Ref<Runtime::GameObject> bubbleObj;
    std::shared_ptr<const Velk::Sdb::VelkGameResources> _resources;
};

// The all-in insurance cell of the items tab; its button opens the insurance detail popup.
class InsuranceCell : public Runtime::Component {
public:
    // Set in the scene.
    Runtime::Ref<Runtime::Image> buttonBg;
    Runtime::Ref<Runtime::Text> topText;
    Runtime::Ref<Runtime::Text> periodText;
    Runtime::Ref<Runtime::Button> buyButton;

    void PreInit();
    void Init(const InsuranceModel& model);
    void OnPressedBuyButton();
    std::string ToString() const override { return "InsuranceCell"; }

private:
    InsuranceModel _curModel;
    std::shared_ptr<const Velk::Sdb::VelkGameResources> _resources;
};

// The shop's items tab: the insurance cell (while no insurance runs) and the lightning boosts in a row.
class ItemSection : public Runtime::Component, public SectionInterface {
public:
    static constexpr float kFirstCellX = -700.0f;
    static constexpr const char* kBoostTitle = "번개 부스터 획득";

    // Set in the scene.
    std::vector<Runtime::Ref<LightningCell>> cellArr;  // in boost order
    Runtime::Ref<InsuranceCell> insuranceCell;
    Runtime::Ref<Velk::Popup::PopupToast> toast;  // another boost runs
    float cellDistance = 470.0f;

    void SetMoneyBar(Velk::UI::MoneyBarDisplay* moneyBar) override { MoneyBar = moneyBar; }
    void PreInit() override;
    void Show() override;
    void UpdateCells();
    // Refused with a line while the shop is not in front. Another boost running: the toast. Short of gems:
    // the gem tab. Otherwise the boost is bought, saved and shown in "RewardItemPopup".
    void OnPressedLightningButton(const LightningCellModel& model);
    void OnPressedInsuranceButton();
    std::string ToString() const override { return "ItemSection"; }

    Velk::UI::MoneyBarDisplay* MoneyBar = nullptr;

private:
    std::shared_ptr<Velk::Sdb::VelkSetting> _setting;
};

}  // namespace Velk::Popup
