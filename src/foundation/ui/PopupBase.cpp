/*
 * Prepares a popup's panel and plays its show and hide transitions. PreInit looks up the parts and
 * hides the panel; ShowPopup and HidePopup then pair a fade of the canvas group with a tween of
 * the panel, and as routines they end when the transition does. IsShown carries the outcome to the
 * popup queue, which waits for it after a show. Both transitions refuse to animate a popup whose
 * PreInit has not succeeded.
 */
#include "foundation/ui/PopupBase.h"

#include "base/Log.h"
#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "foundation/extensions/TransformExtensions.h"

namespace DEZoveDaz::UI {

using DEZoveDaz::Util::Log;
using Runtime::Tweens;
using Runtime::Vector3;

void PopupBase::PreInit(Runtime::RectTransform& popupCanvasTrs, float dimmingTime) {
    // Cleared first and set again only near the end, so that an early return for a missing part
    // leaves the popup marked as unprepared.
    _isPrepared = false;
    const std::string& objectName = gameObject().name();
    Runtime::Transform* panel = transform().Find("Popup");
    if (panel == nullptr) {
        Log::Error("Popup is not exist! name: " + objectName);
        return;
    }
    CanvasRootObject* root = panel->gameObject().GetComponent<CanvasRootObject>();
    if (root == nullptr) {
        Log::Error("Popup is not have CanvasRootObject.. name: " + objectName);
        return;
    }
    _popupRoot = root;
    _oriLocalPos = panel->LocalPosition().XY();
    _popupTrs = panel;

    if (dimmingHave) {
        Runtime::Transform* dimming = transform().Find("Dimming");
        if (dimming == nullptr) {
            Log::Error("Dimming is not exist! name: " + objectName);
            return;
        }
        Runtime::Image* image = dimming->gameObject().GetComponent<Runtime::Image>();
        if (image == nullptr) {
            Log::Error("Dimming's Image is not exist! name: " + objectName);
            return;
        }
        _dimmingImg = image;
        image->SetEnabled(false);
    }

    _popupCanvasTrs = &popupCanvasTrs;
    // A fade time of 0 hides the panel at once, so the popup does not fade out in view when the
    // scene starts.
    root->SetActiveCanvasGroup(false, 0.0f);
    _dimmingTime = dimmingTime;
    IsShown = false;
    _isPrepared = true;
    StopRoutine(_screenSizeRoutine);
    _screenSizeRoutine = StartRoutine(ReadScreenSize());
}

// Until this has read the canvas, a new popup's _screenSize is zero, and a sliding show would
// start at its end point and not be seen to move.
Runtime::Routine PopupBase::ReadScreenSize() {
    co_await Runtime::WaitSeconds(0.05f);
    if (Runtime::RectTransform* canvas = _popupCanvasTrs.Get()) {
        _screenSize = canvas->GetRect().Size();
    }
}

void PopupBase::ShowWill() {
    IsShown = false;
}

void PopupBase::ShowDone() {
    IsShown = true;
}

Runtime::Routine PopupBase::ShowPopup(bool isReOpen) {
    if (!_isPrepared || _popupRoot.IsNone() || _popupTrs.IsNone()) {
        Log::Error("Popup cannot be shown, its layout is incomplete. name: " + gameObject().name());
        co_return;
    }
    transform().SetAsLastSibling();

    Runtime::Transform& panel = *_popupTrs;
    // A hide cut short may have left a tween running and the panel scaled or moved away. The tween
    // is killed before the reset, as it would otherwise go on changing the panel.
    Tweens::Kill(panel);
    Extensions::Reset(panel);
    panel.SetLocalPosition({_oriLocalPos.x, _oriLocalPos.y, 0.0f});
    if (dimmingHave) {
        if (Runtime::Image* dimming = _dimmingImg.Get()) {
            dimming->SetEnabled(true);
        }
    }

    CanvasRootObject& root = *_popupRoot;
    // The alpha is set before the fade begins, so the fade runs from startPopupAlpha instead of
    // from whatever the last hide left.
    auto fadeInFromStart = [&] {
        root.SetAlpha(startPopupAlpha);
        root.SetActiveCanvasGroup(true, showingTime);
    };
    Runtime::TweenHandle movement;
    Runtime::Routine custom;
    bool waitsShowingTime = false;
    switch (popupShowType) {
        case PopupShowTransitionType::ScaleUp:
            panel.SetLocalScale({0.5f, 0.5f, 0.0f});
            fadeInFromStart();
            movement = Tweens::Scale(panel, 1.0f, showingTime).SetEase(showEase);
            break;
        case PopupShowTransitionType::Up:
        case PopupShowTransitionType::Down: {
            // With a screen height of 1920, Up starts the panel at y -1920 and Down at y 1920;
            // both then move to 0.
            const float sign = popupShowType == PopupShowTransitionType::Up ? -1.0f : 1.0f;
            panel.SetLocalPosition({0.0f, sign * _screenSize.y, 0.0f});
            fadeInFromStart();
            movement = Tweens::LocalMoveY(panel, 0.0f, showingTime).SetEase(showEase);
            break;
        }
        case PopupShowTransitionType::Left:
        case PopupShowTransitionType::Right: {
            const float sign = popupShowType == PopupShowTransitionType::Left ? -1.0f : 1.0f;
            panel.SetLocalPosition({sign * _screenSize.x, 0.0f, 0.0f});
            fadeInFromStart();
            movement = Tweens::LocalMoveX(panel, 0.0f, showingTime).SetEase(showEase);
            break;
        }
        case PopupShowTransitionType::Custom:
            custom = ShowPopupCustom();
            break;
        case PopupShowTransitionType::None:
        default:
            // Without a movement there is no tween to wait for. A first show goes on to ShowDone
            // at once while the fade still runs; only a re-open waits for showingTime.
            root.SetActiveCanvasGroup(true, showingTime);
            waitsShowingTime = true;
            break;
    }

    // A re-open skips ShowDone, so work that a derived popup starts there, such as LoadingPopup's
    // close timer, is not started a second time.
    if (isReOpen) {
        if (custom) {
            StartRoutine(std::move(custom));  // its effects play; a re-open does not wait for them
        }
        if (waitsShowingTime) {
            co_await Runtime::WaitSeconds(showingTime);
        }
        SetGoodsArea();
        IsShown = true;
    } else {
        if (custom) {
            co_await std::move(custom);
        } else if (!waitsShowingTime) {
            co_await movement.WaitForCompletion();
        }
        ShowDone();
    }
}

Runtime::Routine PopupBase::HidePopup(bool isTemporaryHide) {
    if (!_isPrepared || _popupRoot.IsNone() || _popupTrs.IsNone()) {
        IsShown = false;
        co_return;
    }
    Runtime::Transform& panel = *_popupTrs;
    Tweens::Kill(panel);
    if (dimmingHave) {
        if (Runtime::Image* dimming = _dimmingImg.Get()) {
            dimming->SetEnabled(false);
        }
    }
    _popupRoot->SetActiveCanvasGroup(false, hidingTime);
    IsShown = false;
    // A covered popup stops here: its fade goes on alone, nobody waits for it, and popupHideType
    // is not played.
    if (isTemporaryHide) {
        co_return;
    }

    Runtime::TweenHandle movement;
    switch (popupHideType) {
        case PopupHideTransitionType::ScaleDown:
            movement = Tweens::Scale(panel, Vector3{0.0f, 0.0f, 0.0f}, hidingTime).SetEase(hideEase);
            break;
        case PopupHideTransitionType::Up:
            movement = Tweens::LocalMoveY(panel, _screenSize.y, hidingTime).SetEase(hideEase);
            break;
        case PopupHideTransitionType::Down:
            movement = Tweens::LocalMoveY(panel, -_screenSize.y, hidingTime).SetEase(hideEase);
            break;
        case PopupHideTransitionType::Left:
            movement = Tweens::LocalMoveX(panel, -_screenSize.x, hidingTime).SetEase(hideEase);
            break;
        case PopupHideTransitionType::Right:
            movement = Tweens::LocalMoveX(panel, _screenSize.x, hidingTime).SetEase(hideEase);
            break;
        case PopupHideTransitionType::Custom:
            co_await HidePopupCustom();
            break;
        case PopupHideTransitionType::None:
        default:
            co_await Runtime::WaitSeconds(hidingTime);
            break;
    }
    // For Custom and None the handle was never given a tween, and their waiting has already been
    // done in the switch.
    if (movement.IsActive()) {
        co_await movement.WaitForCompletion();
    }
    IsShown = false;
}

// Earlier transitions are stopped first, since a re-open and a temporary hide running together
// would both write IsShown and the panel's fade.
void PopupBase::BeginReOpen() {
    StopTransitions();
    _reOpenRoutine = StartRoutine(ShowPopup(true));
}

void PopupBase::BeginTemporaryHide() {
    StopTransitions();
    _temporaryHideRoutine = StartRoutine(HidePopup(true));
}

void PopupBase::StopTransitions() {
    StopRoutine(_reOpenRoutine);
    StopRoutine(_temporaryHideRoutine);
    _reOpenRoutine = {};
    _temporaryHideRoutine = {};
}

}  // namespace DEZoveDaz::UI
