/*
 * PreInit finds the two canvas roots, loads the shown amounts from the save and lays out the plain
 * bar. After that the Update methods take new amounts from their callers, compare them with the
 * shown ones where growth matters, and pass the text to the sections. UpdateBarType picks the
 * visible sections, their positions and the canvas root that holds the bar. Presses go through
 * OnPressedTopBarSection, which the enable flag can block.
 */
#include "hub/hud/TopMoneyBar.h"

#include <string>
#include <string_view>

#include "base/Log.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "foundation/extensions/DeviceUtil.h"
#include "foundation/extensions/TransformExtensions.h"
#include "foundation/save/GameDataManager2.h"
#include "foundation/sound/SoundManager.h"
#include "hub/hud/ParticleAttractorLinear.h"
#include "hub/hud/TopMoneySection.h"
#include "playerdata/UserData.h"

namespace Velk::UI {

namespace {

void PlayEffect(const char* name) {
    if (auto* sound = DEZoveDaz::Sound::SoundManager::Instance()) {
        sound->PlayEffect(name);
    }
}

// Shows the section and moves it sideways, keeping its own height; an unset section is skipped.
void SetSectionX(TopMoneySection* section, float x) {
    if (section == nullptr) {
        return;
    }
    section->gameObject().SetActive(true);
    if (Runtime::RectTransform* rect = section->transform().AsRect()) {
        rect->SetAnchoredPosition({x, rect->AnchoredPosition().y});
    }
}

void Hide(TopMoneySection* section) {
    if (section != nullptr) {
        section->gameObject().SetActive(false);
    }
}

}  // namespace

// Null means the section's reference is unset or the value is outside the enum, so callers test
// the result.
TopMoneySection* TopMoneyBar::Section(MoneyType type) const {
    switch (type) {
        case MoneyType::Gold:
            return goldSection.Get();
        case MoneyType::Diamond:
            return diamondSection.Get();
        case MoneyType::Lightning:
            return lightningSection.Get();
    }
    return nullptr;
}

// The roots must be found before the closing UpdateBarType call, which moves the bar under one of
// them. A missing canvas or root is logged and the rest of the setup still runs.
void TopMoneyBar::PreInit() {
    for (std::size_t i = 0; i < topBarRoots_.size(); ++i) {
        // The count comes from the two root slots, not from the list: a short list logs an error
        // for each missing canvas, and entries past the second are ignored.
        Runtime::CanvasScaler* scaler = i < canvasScalers.size() ? canvasScalers[i].Get() : nullptr;
        if (scaler == nullptr) {
            DEZoveDaz::Util::Log::Error("TopMoneyBar: canvas " + std::to_string(i) + " is missing");
            continue;
        }
        topBarRoots_[i] = DEZoveDaz::Extensions::FindRecursively(scaler->transform(), "TopBarRoot");
        if (!topBarRoots_[i]) {
            DEZoveDaz::Util::Log::Error("TopMoneyBar: canvas " + std::to_string(i) +
                                        " has no \"TopBarRoot\"");
        }
        scaler->SetMatchWidthOrHeight(DEZoveDaz::Util::DeviceUtil::GetScaleMatch());
    }
    for (const MoneyType type : {MoneyType::Gold, MoneyType::Diamond, MoneyType::Lightning}) {
        if (TopMoneySection* section = Section(type)) {
            section->PreInit();
        }
    }
    const auto user = DEZoveDaz::Data::GameDataManager2::GetData<Data::UserData>();
    // Without user data the amounts keep their current values, which are the defaults on a first
    // call.
    if (user != nullptr) {
        shownMoney_ = user->gameMoney != nullptr ? *user->gameMoney : Data::Money();
        shownGem_ = user->diamond.val;
        shownLightning_ = user->lightning.val;
    }
    if (goldSection) {
        goldSection->UpdateMoneyText(shownMoney_.GetShortenMoney(true, false), false);
    }
    if (diamondSection) {
        diamondSection->UpdateMoneyText(std::to_string(shownGem_), false);
    }
    if (lightningSection) {
        lightningSection->UpdateMoneyText(std::to_string(shownLightning_), false);
    }
    SetIsButtonEnable(true);
    UpdateBarType(MoneyBarType::NormalBar);
}

void TopMoneyBar::UpdateMoney(const Data::Money& newMoney, Runtime::Vector2 particleStartPos, bool isPunch,
                              bool isParticleOn) {
    // The comparison must come before shownMoney_ is overwritten, or growth would never be seen.
    // Going from 100 to 150 counts as growth; 150 to 150 or to 90 changes the text without coins,
    // sound or punch.
    const bool grew = newMoney > shownMoney_;
    shownMoney_ = newMoney;
    if (isParticleOn && grew) {
        PlayEffect("Coin_Get");
        Runtime::Vector2 start = particleStartPos;
        // The squared length is tested against 1e-10, so a start within 0.00001 of the origin
        // counts as not given. If centerTrs is unset too, the coins start from that point as it
        // is.
        if (start.x * start.x + start.y * start.y < 1e-10f && centerTrs) {
            const Runtime::Vector3 centre = centerTrs->Position();
            start = {centre.x, centre.y};
        }
        if (coinParticle) {
            coinParticle->Init(start, 0.0f, 0.0f);
        }
    }
    if (goldSection) {
        goldSection->UpdateMoneyText(newMoney.GetShortenMoney(true, false), isPunch && grew);
    }
}

// Unlike gold, the punch is passed on even when the count did not grow.
void TopMoneyBar::UpdateGem(int newGem, bool isPunch) {
    shownGem_ = newGem;
    if (diamondSection) {
        diamondSection->UpdateMoneyText(std::to_string(newGem), isPunch);
    }
}

void TopMoneyBar::UpdateLightning(int newLightning, bool isPunch) {
    // Compared with the old count before it is replaced, so spending lightning stays silent;
    // isPunch goes through unchanged either way.
    if (newLightning > shownLightning_) {
        PlayEffect("Lightning_Get");
    }
    shownLightning_ = newLightning;
    if (lightningSection) {
        lightningSection->UpdateMoneyText(std::to_string(newLightning), isPunch);
    }
}

// All three sections are switched on first and each layout then hides those it does not use, so
// the result does not depend on the layout before: going from MatchBar to NormalBar brings gems
// and lightning back.
void TopMoneyBar::UpdateBarType(MoneyBarType moneyBarType) {
    for (const MoneyType type : {MoneyType::Gold, MoneyType::Diamond, MoneyType::Lightning}) {
        if (TopMoneySection* section = Section(type)) {
            section->gameObject().SetActive(true);
        }
    }
    // The layouts shown over popups share canvas 1; NormalBar is the one that changes this to 0.
    int canvas = 1;
    switch (moneyBarType) {
        case MoneyBarType::NormalBar:
            canvas = 0;
            SetSectionX(goldSection.Get(), -970.0f);
            SetSectionX(diamondSection.Get(), -560.0f);
            SetSectionX(lightningSection.Get(), -190.0f);
            break;
        case MoneyBarType::ShopBar:
            SetSectionX(goldSection.Get(), -780.0f);
            SetSectionX(diamondSection.Get(), -370.0f);
            Hide(lightningSection.Get());
            break;
        case MoneyBarType::BuildingBar:
            Hide(goldSection.Get());
            Hide(diamondSection.Get());
            SetSectionX(lightningSection.Get(), -190.0f);
            break;
        case MoneyBarType::MatchBar:
            SetSectionX(goldSection.Get(), -370.0f);
            Hide(diamondSection.Get());
            Hide(lightningSection.Get());
            break;
        default:
            // An unknown value leaves all three sections visible, with barType_ and the bar's
            // parent unchanged.
            return;
    }
    barType_ = moneyBarType;
    // If PreInit found no root for this canvas, the bar stays under its present parent, though the
    // new layout is already recorded.
    if (Runtime::Transform* root = topBarRoots_[static_cast<std::size_t>(canvas)].Get()) {
        transform().SetParent(root, false);
    }
}

void TopMoneyBar::SetIsButtonEnable(bool enable) {
    isButtonEnable_ = enable;
    for (const auto& button : moneyBarButtons) {
        if (button) {
            button->SetInteractable(enable);
        }
    }
}

void TopMoneyBar::OnPressedTopBarSection(int moneyTypeInt) {
    // The range is checked before the cast to MoneyType: 0 to 2 pass, while -1 or 3 is dropped.
    // The flag is tested here as well, so a direct call is also ignored while the buttons are
    // disabled.
    if (!isButtonEnable_ || moneyTypeInt < 0 || moneyTypeInt > static_cast<int>(MoneyType::Lightning)) {
        return;
    }
    if (onPressedSection) {
        onPressedSection(static_cast<MoneyType>(moneyTypeInt));
    }
}

}  // namespace Velk::UI
