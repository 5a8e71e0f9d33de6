#pragma once

#include <memory>
#include <string>

#include "engine/Asset.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "foundation/ui/PopupBase.h"
#include "hub/economy/VelkGameUtil.h"
#include "hub/shop/ShopTypes.h"

namespace Velk::Popup {

// The hub's shop, "ShopPopup": four tabs (money packs, capsules, gem packs, items), one shown at a time.
// Every opening names its tab: ShowPopup<ShopPopup>, then UpdateData(tab) at once.
class ShopPopup : public DEZoveDaz::UI::PopupBase {
public:
    static constexpr const char* kName = "ShopPopup";

    // Set in the scene.
    ShopSectionDictionary shopSectionDictionary;
    Runtime::Color disableSectionTitleColor{0.45f, 0.3f, 0.2f, 1.0f};
    Runtime::Color enableSectionTitleColor{1.0f, 1.0f, 1.0f, 1.0f};
    std::shared_ptr<Runtime::Sprite> activeSectionBg;
    std::shared_ptr<Runtime::Sprite> inactiveSectionBg;
    Runtime::Ref<Runtime::GameObject> closeButton;
    // The hub's currency bar (set by the hub before the popup queue starts; may stay null).
    Velk::UI::MoneyBarDisplay* moneyBar = nullptr;

    void PreInit(Runtime::RectTransform& popupCanvasTrs, float dimmingTime) override;
    void ShowWill() override;
    void HideWill() override;
    void OnPressedBackKey() override;
    void OnPressedCloseButton();

    void UpdateData(ShopSectionType shopSectionType) { UpdateCurSection(shopSectionType); }
    void UpdateCurSection(ShopSectionType newSectionType);
    void OnPressedSectionTitle(int sectionIndex);
    ShopSectionType CurSection() const { return _curShopSectionType; }

    // Opens the shop on a tab (the gem tab when gems are short), as every caller does.
    static ShopPopup* ShowOn(ShopSectionType shopSectionType);
    // Whether a press on a buy or grant button inside the shop is taken: the shop is the popup in front,
    // shown, and the popup queue has nothing to run (a press while a reward popup is on its way is refused
    // with a line, so two quick presses grant once).
    static bool TakesPress(const Runtime::Component& inside, const std::string& what);

    std::string ToString() const override { return kName; }

private:
    ShopSectionType _curShopSectionType = ShopSectionType::EffectivePack;
};

}  // namespace Velk::Popup
