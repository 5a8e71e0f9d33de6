#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/Button.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/particles/ParticleSystem.h"
#include "foundation/ui/AnimatorPopup.h"
#include "foundation/ui/PopupBase.h"
#include "hub/economy/VelkGameUtil.h"
#include "hub/popups/PopupFilling.h"
#include "hub/popups/RewardKit.h"
#include "hub/popups/WatchAdOffer.h"
#include "hub/staticdata/VelkGameResources.h"
#include "hub/staticdata/VelkSetting.h"
#include "records/Money.h"

// The capsule gacha: the opening popup that draws and credits the money, the shop's capsule section
// (gold and VIP capsules for gems, the free one for a rewarded video) and the free-capsule offer.
namespace Velk::Popup {

// True when the capsule has outcomes whose weights add up to more than zero; otherwise logs why `who`
// draws nothing from it.
bool HasWeightedOutcomes(const Velk::Sdb::CapsuleGachaData& capsule, const char* who);
// Opens openCount capsules of the kind in "OpenCapsulePopup" (drawn and credited when it is filled, at
// once). While the popup shows or a show of it is queued, the new opening waits in the waiting list, so
// no show is dropped. False (logged) when no such popup is registered.
bool OpenCapsule(const Velk::Sdb::CapsuleGachaData& capsule, int openCount);

// The opening of one or ten capsules: filling it draws every capsule from the kind's weighted outcomes
// (the engine's random source), credits the amounts in draw order and saves once with the cloud copy,
// before anything plays. The "In" clip shows the capsule; its end, or the skip button, hands the amounts
// on to RewardCoinPopup (shown without crediting) and closes this popup, once per showing. The back key
// does nothing. A capsule that cannot be drawn (no weighted outcomes, no count) credits nothing and its
// showing closes at once.
class OpenCapsulePopup : public DEZoveDaz::UI::AnimatorPopup,
                         public Runtime::AnimationEventReceiver,
                         public Velk::Popup::CapsuleOpener {
public:
    // Set in the scene.
    Runtime::Ref<Runtime::Image> capsuleImage;
    Runtime::Ref<Runtime::GameObject> tenCountTag;  // the ten-capsule badge
    std::vector<Runtime::Ref<Runtime::ParticleSystem>> vipPsArray;

    void PreInit(Runtime::RectTransform& popupCanvasTrs, float dimmingTime) override;
    void UpdateData(const Velk::Sdb::CapsuleGachaData& capsuleGachaData, int openCount) override;

    void ShowWill() override;
    void ShowDone() override;
    void OnPressedBackKey() override {}

    void OnStartVipEffect();
    void OnStartOpenSound();
    void OnInAnimationDone() override;
    void OnPressedSkip();
    void OnAnimationEvent(const Runtime::AnimationEvent& event) override;

    // ---- read access for tests
    const std::vector<Data::Money>& RandomGetMoneyList() const { return _randomGetMoneyList; }

private:
    struct Fill {
        Velk::Sdb::CapsuleGachaData capsule;
        int openCount = 0;
        std::vector<Data::Money> draws;
        bool credited = false;
    };
    void HandOn();

    std::shared_ptr<Velk::Sdb::VelkGameResources> _velkResources;
    FillingQueue<Fill> _fills;
    std::optional<Fill> _curData;
    std::vector<Data::Money> _randomGetMoneyList;  // the amounts of the showing
    bool _skipOnce = false;
    int _curOpenCount = 0;
};

// One tab of the shop: prepared once by its host, shown when the tab opens, refreshing the host's bar.
class SectionInterface {
public:
    virtual ~SectionInterface() = default;
    virtual void PreInit() = 0;
    virtual void Show() = 0;
    virtual void MoneyBar(Velk::UI::MoneyBarDisplay* bar) = 0;
};

// The capsule section: gold and VIP capsules bought with gems (one or ten at a time) and the free capsule
// for a rewarded video of "FreeCapsule". It works on its own: the hub screen's free-capsule button calls
// OnPressedFreeCapsule, which prepares the section first when no host has. While its object is active
// the free button follows the video's readiness (SetAdButton). A capsule whose price or outcomes are
// missing is not sold (logged, no gems spent); one opening at a time (a press while a capsule opening
// shows or waits is refused). Gems short: openGemShop runs (the shop's gem tab), nothing is spent.
class CapsuleGachaSection : public Runtime::Component, public SectionInterface {
public:
    // Set in the scene.
    std::vector<Runtime::Ref<Runtime::Animator>> capsuleAnimators;  // "Show" when the section shows
    std::vector<Runtime::Ref<Runtime::Text>> goldCapsuleCostText;   // the price of one, of ten
    std::vector<Runtime::Ref<Runtime::Text>> vipCapsuleCostText;
    Runtime::Ref<Runtime::Image> adButtonIcon;
    Runtime::Ref<Runtime::Image> adButtonBg;
    Runtime::Ref<Runtime::Text> adButtonText;
    Runtime::Ref<Runtime::Button> adButton;
    // Opens the shop on its gem tab; without one, a shortage is only logged.
    std::function<void()> openGemShop;

    void PreInit() override;
    void Show() override;
    void MoneyBar(Velk::UI::MoneyBarDisplay* bar) override;
    Velk::UI::MoneyBarDisplay* MoneyBar() const { return _moneyBar.Get(); }

    void OnPressedFreeCapsule();
    void OnPressedGoldCapsule(int openCount);
    void OnPressedVipCapsule(int openCount);
    // The free button's look: interactable, yellow, opaque icon and white caption while a video is ready.
    void SetAdButton(bool enable);

    // ---- read access for tests
    bool IsPreInit() const { return _isPreInit; }

protected:
    void Update() override;

private:
    bool EnsurePrepared();
    void BuyCapsule(Velk::Sdb::CapsuleType type, int openCount);

    std::shared_ptr<Velk::Sdb::VelkSetting> _setting;
    std::shared_ptr<Velk::Sdb::VelkGameResources> _velkResources;
    std::optional<Velk::Sdb::CapsuleGachaData> _freeCapsuleGachaData;
    std::optional<Velk::Sdb::CapsuleGachaData> _goldCapsuleGachaData;
    std::optional<Velk::Sdb::CapsuleGachaData> _vipCapsuleGachaData;
    MoneyBarRef _moneyBar;
    WatchAdOffer _freeVideo;
    std::optional<bool> _adButtonShown;  // the readiness the button shows
    bool _isPreInit = false;
};

// The free-capsule offer the hub queues at zero money: a rewarded video of "FreeCapsule" for one free
// capsule. A rewarded end takes every waiting free-refill and free-capsule offer out of the waiting list,
// closes this popup and opens the capsule. The close button and the back key close it.
class CapsuleEventPopup : public DEZoveDaz::UI::PopupBase {
public:
    // Set in the scene.
    Runtime::Ref<Runtime::Animator> freeGachaAnimator;  // "Show" at each show
    Runtime::Ref<Runtime::Transform> buttonAnimation;   // the free button, pulsing while the offer shows

    void PreInit(Runtime::RectTransform& popupCanvasTrs, float dimmingTime) override;
    void ShowWill() override;
    void HideWill() override;
    void OnPressedFreeGachaButton();
    void OnPressedCloseButton();
    void OnPressedBackKey() override { OnPressedCloseButton(); }

private:
    std::optional<Velk::Sdb::CapsuleGachaData> _freeCapsuleGachaData;
    WatchAdOffer _video;
    bool _isClosing = false;
};

}  // namespace Velk::Popup
