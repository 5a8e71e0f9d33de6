#pragma once

#include "engine/Ease.h"
#include "engine/Graphic.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Transform.h"
#include "foundation/ui/CanvasRootObject.h"

namespace DEZoveDaz::UI {

enum class PopupShowTransitionType {
    None = 0,
    ScaleUp = 1,
    Up = 2,
    Down = 3,
    Left = 4,
    Right = 5,
    Custom = 6
};
enum class PopupHideTransitionType {
    None = 0,
    ScaleDown = 1,
    Up = 2,
    Down = 3,
    Left = 4,
    Right = 5,
    Custom = 6
};

// The base of every popup: a component whose object holds a child "Popup" (the panel, with a
// CanvasRootObject and its canvas group) and, when dimmingHave is set, a child "Dimming" with an image
// covering the screen. The popup queue (PopupManager2) calls PreInit once per scene and ShowWill,
// ShowPopup, HideWill and HidePopup for every show and hide.
//
// A popup of a game screen derives from it, overrides the notices it needs and fills itself from its
// caller right after the queue has handed it out:
//     class AskPopup : public DEZoveDaz::UI::PopupBase {
//         void ShowWill() override { PopupBase::ShowWill(); ... }
//         void OnPressedBackKey() override { ZIDer::Popup::PopupManager2::Instance()->HidePopup("AskPopup",
//         0); }
//     };
class PopupBase : public Runtime::Component {
public:
    // Set in the scene.
    PopupShowTransitionType popupShowType = PopupShowTransitionType::None;
    PopupHideTransitionType popupHideType = PopupHideTransitionType::None;
    Runtime::Ease showEase = Runtime::Ease::Linear;
    Runtime::Ease hideEase = Runtime::Ease::Linear;
    float startPopupAlpha = 0.5f;  // panel alpha at the start of a moving or scaling show
    float showingTime = 0.3f;      // seconds of the show transition and of the panel's fade-in
    float hidingTime = 0.3f;       // seconds of the hide transition and of the panel's fade-out
    bool dimmingHave = true;

    // Found by PreInit.
    Runtime::Ref<CanvasRootObject> _popupRoot;
    Runtime::Ref<Runtime::Transform> _popupTrs;
    Runtime::Vector2 _oriLocalPos{};
    Runtime::Ref<Runtime::Image> _dimmingImg;
    Runtime::Ref<Runtime::RectTransform> _popupCanvasTrs;
    Runtime::Vector2 _screenSize{};  // the popup canvas's size, read 0.05 s after PreInit
    float _dimmingTime = 0.0f;       // kept; the dimming image switches on and off at once

    // True while the popup is fully shown and ready for input.
    bool IsShown = false;

    virtual void PreInit(Runtime::RectTransform& popupCanvasTrs, float dimmingTime);
    // The show transition: a first show ends with ShowDone, a re-open with SetGoodsArea and IsShown.
    virtual Runtime::Routine ShowPopup(bool isReOpen);
    // The Custom transitions; an empty routine waits for nothing.
    virtual Runtime::Routine ShowPopupCustom() { return {}; }
    virtual Runtime::Routine HidePopupCustom() { return {}; }
    // A popup refreshes its currency display here.
    virtual void SetGoodsArea() {}
    virtual void ShowWill();
    virtual void ShowDone();
    // The hide transition; a temporary hide (the popup is covered by another) only fades the panel out.
    virtual Runtime::Routine HidePopup(bool isTemporaryHide);
    virtual void HideWill() {}
    // Nothing in the base; popups that react to the back key override it.
    virtual void OnPressedBackKey() {}
    void HideDone() { IsShown = false; }

    // PreInit found the panel and the dimming image; a popup whose PreInit stopped early cannot be shown.
    bool IsPrepared() const { return _isPrepared; }

    // The transitions the popup queue starts without waiting for them (a re-open of the popup under a
    // closed one, a temporary hide under a new one) run on the popup itself. Starting one stops the
    // other, and the queue stops both before it shows or hides the popup, so a late re-open never
    // marks a hidden popup as shown.
    void BeginReOpen();
    void BeginTemporaryHide();
    void StopTransitions();

private:
    Runtime::Routine ReadScreenSize();

    bool _isPrepared = false;
    Runtime::RoutineHandle _reOpenRoutine;
    Runtime::RoutineHandle _temporaryHideRoutine;
    Runtime::RoutineHandle _screenSizeRoutine;
};

}  // namespace DEZoveDaz::UI
