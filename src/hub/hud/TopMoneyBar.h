#pragma once

#include <array>
#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "hub/economy/VelkGameUtil.h"
#include "hub/hud/HudTypes.h"
#include "records/Money.h"

namespace Runtime {
class Button;
class CanvasScaler;
class Transform;
}  // namespace Runtime

namespace Zanpo::Util {
class ParticleAttractorLinear;
}

namespace Velk::UI {

class TopMoneySection;

// The hub's currency bar: gold (play money), gems and lightning points. It shows what it was last told
// (every popup that changes a currency calls UpdateMoney, UpdateGem or UpdateLightning) and reads the save
// only in PreInit. The bar's object sits under the "TopBarRoot" of canvas 0 (the plain hub) or of canvas
// 1 (over the popups, while the shop, the building list or the stake list is in front).
class TopMoneyBar : public Runtime::Component, public MoneyBarDisplay {
public:
    Runtime::Ref<TopMoneySection> goldSection;
    Runtime::Ref<TopMoneySection> diamondSection;
    Runtime::Ref<TopMoneySection> lightningSection;
    // Two canvases, each with a child "TopBarRoot".
    std::vector<Runtime::Ref<Runtime::CanvasScaler>> canvasScalers;
    // Coins that fly into the gold section when money grows.
    Runtime::Ref<Zanpo::Util::ParticleAttractorLinear> coinParticle;
    // Where coins start when no start point is given.
    Runtime::Ref<Runtime::Transform> centerTrs;
    // The sections' buttons.
    std::vector<Runtime::Ref<Runtime::Button>> moneyBarButtons;
    // A section was pressed while the buttons are enabled: the screen opens the shop at the section's tab
    // (gold: the capsules, gems: the gem packs, lightning: the items). Unset: nothing opens.
    std::function<void(MoneyType)> onPressedSection;

    // Finds both "TopBarRoot"s and matches the canvases to the screen, prepares the sections, shows the
    // save's money, gems and lightning without a punch, enables the buttons, lays out NormalBar.
    void PreInit();

    // Shows the amount (short text with the currency word). When it is more than the one shown: with
    // isParticleOn "Coin_Get" plays and coins fly from particleStartPos (screen pixels; (0, 0) means the
    // bar's centre) to the gold icon, and with isPunch the text punches.
    void UpdateMoney(const Data::Money& newMoney, Runtime::Vector2 particleStartPos, bool isPunch,
                     bool isParticleOn) override;
    void UpdateGem(int newGem, bool isPunch) override;
    // "Lightning_Get" plays when the count is more than the one shown.
    void UpdateLightning(int newLightning, bool isPunch);
    // Which sections show, where, and on which canvas.
    void UpdateBarType(MoneyBarType moneyBarType);

    bool IsButtonEnable() const { return isButtonEnable_; }
    // Sets every section button interactable or not.
    void SetIsButtonEnable(bool enable);
    // A section's button (the int of its MoneyType); nothing while the buttons are disabled.
    void OnPressedTopBarSection(int moneyTypeInt);

    MoneyBarType CurrentBarType() const { return barType_; }
    const Data::Money& ShownMoney() const { return shownMoney_; }
    int ShownGem() const { return shownGem_; }
    int ShownLightning() const { return shownLightning_; }
    TopMoneySection* Section(MoneyType type) const;

private:
    std::array<Runtime::Ref<Runtime::Transform>, 2> topBarRoots_;
    MoneyBarType barType_ = MoneyBarType::NormalBar;
    bool isButtonEnable_ = true;
    Data::Money shownMoney_;
    int shownGem_ = 0;
    int shownLightning_ = 0;
};

}  // namespace Velk::UI
