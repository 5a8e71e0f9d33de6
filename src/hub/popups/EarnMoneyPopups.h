#pragma once

#include <memory>

#include "engine/Graphic.h"
#include "engine/Object.h"
#include "engine/anim/Animator.h"
#include "foundation/ui/PopupBase.h"
#include "hub/popups/PopupFilling.h"
#include "hub/popups/WatchAdOffer.h"
#include "hub/staticdata/VelkSetting.h"

namespace Velk::Popup {

// What the rent popups ask of the hub screen: collect the rent of every owned building times the
// multiple (credited with the cooldown restarted and saved). The hub screen implements it.
class IEarnMoneyScreen {
public:
    virtual ~IEarnMoneyScreen() = default;
    virtual void AddEarnMoney(int multiple) = 0;
};

// The rent offer of the rent button: collect the rent once, or watch the rewarded video of
// "EarnMultipleEvent" for the multiple of the owned building count (VelkSetting.earnMoneyMultipleArr).
// One answer per showing: the earn button collects once and closes; a rewarded end of that placement
// closes the offer and shows SuccessEarnMoneyPopup with the multiple, which pays when it is confirmed.
// While a video is on its way the earn button waits; an unrewarded end leaves the offer open. The back
// key closes it without paying (a video still on its way keeps its reward). Rent is paid only while it is
// due (UserData.nextCanEarnMoneyTime has come), so a second queued showing or a clock turned back never
// pays the same rent twice.
class EarnMoneyEventPopup : public DEZoveDaz::UI::PopupBase {
public:
    // Set in the scene.
    Runtime::Ref<Runtime::Text> earnMoneyText;
    Runtime::Ref<Runtime::Text> multipleText;
    Runtime::Ref<Runtime::Animator> bubbleAnimator;
    Runtime::Ref<IEarnMoneyScreen> velkScreen;

    void PreInit(Runtime::RectTransform& popupCanvasTrs, float dimmingTime) override;
    void ShowWill() override;
    void HideWill() override;
    void OnPressedEarnButton();
    void OnPressedAdButton();
    void OnPressedBackKey() override;

    // ---- read access for tests
    int Multiple() const { return _multiple; }

private:
    std::shared_ptr<Velk::Sdb::VelkSetting> _setting;
    WatchAdOffer _video;
    int _multiple = 1;
    bool _isAnswered = false;
};

// The confirmation after a rewarded rent video: OK (or the back key) collects the rent times the
// multiple, once per showing, while the rent is due.
class SuccessEarnMoneyPopup : public DEZoveDaz::UI::PopupBase {
public:
    // Set in the scene.
    Runtime::Ref<Runtime::Text> multipleText;
    Runtime::Ref<IEarnMoneyScreen> velkScreen;

    void UpdateData(int multiple);
    void ShowWill() override;
    void OnPressedOkButton();
    void OnPressedBackKey() override { OnPressedOkButton(); }

private:
    FillingQueue<int> _fills;
    int _multiple = 1;
    bool _isAnswered = false;
};

// The rent is due (the held record's next rent time has come) and a screen takes it; otherwise logged.
bool CanCollectRent(const IEarnMoneyScreen* screen, const char* who);

}  // namespace Velk::Popup
