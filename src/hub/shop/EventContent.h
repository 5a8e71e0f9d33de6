#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/Button.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Object.h"
#include "engine/anim/Animator.h"
#include "hub/staticdata/VelkGameResources.h"

namespace Velk::Popup {

class EventContent;

// The offer a page's button grants.
enum class EventOffer { None, Starter, SpecialPromo, Insurance, GoldPlus, SuperGoldPlus };

// A page of the offer carousel. The carousel copies the page's template, fills it with Init (its action and
// its place) and runs Show when the page becomes current; the page's button calls the action with its offer.
class EventContent : public Runtime::Component {
public:
    // Set in the scene.
    Runtime::Ref<Runtime::Button> buyButton;
    Runtime::Ref<Runtime::Animator> buyButtonAnimator;  // pulses the button ("Show")
    Runtime::Ref<Runtime::Image> buttonBg;
    Runtime::Ref<Runtime::GameObject> commonObj;

    virtual void Init(std::function<void(EventOffer, int)> onBuyButton, int contentIndex);
    virtual void Show() {}
    virtual void OnPressedBuyButton() {}
    virtual EventOffer Offer() const { return EventOffer::None; }
    int ContentIndex() const { return _contentIndex; }
    std::string ToString() const override { return "EventContent"; }

protected:
    // The offer pages: the button's look of its colour and the pulse at every show.
    void DressButton(Velk::Sdb::ButtonColor colour);
    void PlayShow();
    void Buy();

    std::function<void(EventOffer, int)> _onBuyButton;
    int _contentIndex = 0;
    std::shared_ptr<const Velk::Sdb::VelkGameResources> _resources;
};

class StarterContent : public EventContent {
public:
    void Init(std::function<void(EventOffer, int)> onBuyButton, int contentIndex) override;
    void Show() override { PlayShow(); }
    void OnPressedBuyButton() override { Buy(); }
    EventOffer Offer() const override { return EventOffer::Starter; }
    std::string ToString() const override { return "StarterContent"; }
};

class SpecialPromoContent : public EventContent {
public:
    void Init(std::function<void(EventOffer, int)> onBuyButton, int contentIndex) override;
    void Show() override { PlayShow(); }
    void OnPressedBuyButton() override { Buy(); }
    EventOffer Offer() const override { return EventOffer::SpecialPromo; }
    std::string ToString() const override { return "SpecialPromoContent"; }
};

// The insurance page, with the button that shows the payout table.
class InsuranceContent : public EventContent {
public:
    Runtime::Ref<Runtime::GameObject> _tablePopup;

    void Init(std::function<void(EventOffer, int)> onBuyButton, int contentIndex) override;
    void Show() override { PlayShow(); }
    void OnPressedBuyButton() override { Buy(); }
    void OnPressedInsuranceDetailButton();
    EventOffer Offer() const override { return EventOffer::Insurance; }
    std::string ToString() const override { return "InsuranceContent"; }
};

class GoldPlusContent : public EventContent {
public:
    void Init(std::function<void(EventOffer, int)> onBuyButton, int contentIndex) override;
    void Show() override { PlayShow(); }
    void OnPressedBuyButton() override { Buy(); }
    EventOffer Offer() const override { return EventOffer::GoldPlus; }
    std::string ToString() const override { return "GoldPlusContent"; }
};

class SuperGoldPlusContent : public EventContent {
public:
    void Init(std::function<void(EventOffer, int)> onBuyButton, int contentIndex) override;
    void Show() override { PlayShow(); }
    void OnPressedBuyButton() override { Buy(); }
    EventOffer Offer() const override { return EventOffer::SuperGoldPlus; }
    std::string ToString() const override { return "SuperGoldPlusContent"; }
};

// The friend invitation: the page's button hands the invitation (a subject naming the player as the
// referrer, and the game's download page as its text) to the platform's share sheet. It grants nothing and
// changes nothing in the player's record.
class InviteEventContent : public EventContent {
public:
    static constexpr const char* kMimeType = "text/plain";
    static constexpr const char* kChooserTitle = "Share Via";

    // Set in the scene.
    Runtime::Ref<Runtime::Text> topDescText;
    // Built at Init: the invitation's subject and its text (VelkSetting::downloadPageUrl).
    std::string subject;
    std::string body;

    void Init(std::function<void(EventOffer, int)> onBuyButton, int contentIndex) override;
    void Show() override { PlayShow(); }
    void OnPressedBuyButton() override;
    std::string ToString() const override { return "InviteEventContent"; }
};

}  // namespace Velk::Popup
