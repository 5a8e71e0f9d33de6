#include "hub/shop/EventContent.h"

#include <utility>

#include "foundation/staticdata/SdbManager.h"
#include "hub/shop/ShopViewKit.h"

namespace Velk::Popup {

using Velk::Sdb::ButtonColor;

void EventContent::Init(std::function<void(EventOffer, int)> onBuyButton, int contentIndex) {
    _onBuyButton = std::move(onBuyButton);
    _contentIndex = contentIndex;
    _resources = DEZoveDaz::NewSdb::SdbManager::GetSdbOrNull<Velk::Sdb::VelkGameResources>();
}

void EventContent::DressButton(ButtonColor colour) {
    if (_resources) {
        ShopViewKit::SetSprite(buttonBg.Get(), _resources->GetButtonSprite(colour));
    }
    if (Runtime::GameObject* common = commonObj.Get()) {
        common->SetActive(true);
    }
}

void EventContent::PlayShow() {
    if (Runtime::Animator* animator = buyButtonAnimator.Get()) {
        animator->Play("Show", 0.0f);
    }
}

void EventContent::Buy() {
    if (_onBuyButton) {
        _onBuyButton(Offer(), _contentIndex);
    }
}

void StarterContent::Init(std::function<void(EventOffer, int)> onBuyButton, int contentIndex) {
    EventContent::Init(std::move(onBuyButton), contentIndex);
    DressButton(ButtonColor::Red);
}

void SpecialPromoContent::Init(std::function<void(EventOffer, int)> onBuyButton, int contentIndex) {
    EventContent::Init(std::move(onBuyButton), contentIndex);
    DressButton(ButtonColor::Pink);
}

void InsuranceContent::Init(std::function<void(EventOffer, int)> onBuyButton, int contentIndex) {
    EventContent::Init(std::move(onBuyButton), contentIndex);
    DressButton(ButtonColor::Yellow);
}

void InsuranceContent::OnPressedInsuranceDetailButton() {
    if (Runtime::GameObject* table = _tablePopup.Get()) {
        table->SetActive(true);
    }
}

void GoldPlusContent::Init(std::function<void(EventOffer, int)> onBuyButton, int contentIndex) {
    EventContent::Init(std::move(onBuyButton), contentIndex);
    DressButton(ButtonColor::Pink);
}

void SuperGoldPlusContent::Init(std::function<void(EventOffer, int)> onBuyButton, int contentIndex) {
    EventContent::Init(std::move(onBuyButton), contentIndex);
    DressButton(ButtonColor::Pink);
    PlayShow();
}

}  // namespace Velk::Popup
