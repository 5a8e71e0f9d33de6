/*
 * Runs a tabbed shop popup that opens and closes through the popup manager. PreInit prepares the
 * content found under each tab and hands it the shared money bar, so it has to run before a tab is
 * shown. A pressed tab title arrives as an index, is range checked and ends in UpdateCurSection,
 * which restyles the tabs and then shows the chosen content. The close button is switched off in
 * PreInit and HideWill and on in ShowWill.
 */
#include "hub/shop/ShopPopup.h"

#include "base/Log.h"
#include "engine/Component.h"
#include "foundation/ui/PopupManager2.h"
#include "hub/shop/ShopRewards.h"

namespace Velk::Popup {

using DEZoveDaz::Util::Log;
using ZIDer::Popup::PopupManager2;

namespace {

// Gives null both for a tab without an object and for an object without content, so callers need
// one check. The first component that implements SectionInterface wins.
SectionInterface* SectionOf(const ShopSectionData& data) {
    Runtime::GameObject* object = data.sectionObj.Get();
    if (object == nullptr) {
        return nullptr;
    }
    for (const auto& component : object->Components()) {
        if (auto* section = dynamic_cast<SectionInterface*>(component.get())) {
            return section;
        }
    }
    return nullptr;
}

}  // namespace

void ShopPopup::PreInit(Runtime::RectTransform& popupCanvasTrs, float dimmingTime) {
    PopupBase::PreInit(popupCanvasTrs, dimmingTime);
    for (auto& [type, data] : shopSectionDictionary) {
        if (SectionInterface* section = SectionOf(data)) {
            section->PreInit();
            section->SetMoneyBar(moneyBar);
        } else {
            Log::Warning("ShopPopup: the tab " + std::to_string(static_cast<int>(type)) +
                         " has no content; it shows empty");
        }
    }
    if (Runtime::GameObject* close = closeButton.Get()) {
        close->SetActive(false);
    }
}

void ShopPopup::ShowWill() {
    PopupBase::ShowWill();
    if (Runtime::GameObject* close = closeButton.Get()) {
        close->SetActive(true);
    }
}

void ShopPopup::HideWill() {
    PopupBase::HideWill();
    if (Runtime::GameObject* close = closeButton.Get()) {
        close->SetActive(false);
    }
}

void ShopPopup::OnPressedBackKey() {
    PopupManager2::Instance()->HidePopup(kName, 0.0f);
}

void ShopPopup::OnPressedCloseButton() {
    PopupManager2::Instance()->HidePopup(kName, 0.0f);
}

// Visits every tab, so the old one is switched off without being remembered. A type missing from
// the dictionary leaves all tabs off and shows no content.
void ShopPopup::UpdateCurSection(ShopSectionType newSectionType) {
    _curShopSectionType = newSectionType;
    SectionInterface* shown = nullptr;
    for (auto& [type, data] : shopSectionDictionary) {
        const bool selected = type == newSectionType;
        if (Runtime::Text* title = data.sectionTitle.Get()) {
            title->SetColor(selected ? enableSectionTitleColor : disableSectionTitleColor);
        }
        if (Runtime::GameObject* object = data.sectionObj.Get()) {
            object->SetActive(selected);
        }
        if (Runtime::Image* bg = data.sectionBg.Get()) {
            const std::shared_ptr<Runtime::Sprite>& sprite = selected ? activeSectionBg : inactiveSectionBg;
            // An unset sprite keeps the background the tab already has.
            if (sprite) {
                bg->SetSprite(sprite);
                bg->SetType(sprite->HasBorder() ? Runtime::Image::Type::Sliced
                                                : Runtime::Image::Type::Simple);
            }
        }
        if (selected) {
            shown = SectionOf(data);
        }
    }
    // Show waits until the loop ends, so the other tabs are already inactive and its own object
    // active.
    if (shown != nullptr) {
        shown->Show();
    }
}

void ShopPopup::OnPressedSectionTitle(int sectionIndex) {
    // Items serves as the upper bound, so it must stay the highest enum value. An index of -1 only
    // logs, and the current tab stays.
    if (sectionIndex < 0 || sectionIndex > static_cast<int>(ShopSectionType::Items)) {
        Log::Warning("ShopPopup: no tab " + std::to_string(sectionIndex));
        return;
    }
    UpdateCurSection(static_cast<ShopSectionType>(sectionIndex));
}

ShopPopup* ShopPopup::ShowOn(ShopSectionType shopSectionType) {
    ShopPopup* shop = PopupManager2::Instance()->ShowPopup<ShopPopup>(0.0f);
    if (shop == nullptr) {
        Log::Error("ShopPopup: the shop is not registered; it cannot open");
        return nullptr;
    }
    // The tab is chosen on the instance the manager returned, hence after ShowPopup.
    shop->UpdateData(shopSectionType);
    return shop;
}

bool ShopPopup::TakesPress(const Runtime::Component& inside, const std::string& what) {
    const ShopPopup* shop = inside.GetComponentInParent<ShopPopup>();
    if (shop == nullptr) {
        Log::Error("ShopPopup: " + what + " comes from outside a shop; it is ignored");
        return false;
    }
    return ShopRewards::TakesGrantPress(*shop, what);
}

}  // namespace Velk::Popup
