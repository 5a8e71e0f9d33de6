/*
 * Holds back a popup's shown state until its in-animation has ended. PreInit finds the animator
 * and subscribes to its state ends, ShowWill plays the reset state, and ShowDone notes the
 * in-state in _playingIn and plays it. When the listener hears that state end, it calls
 * OnInAnimationDone, which sets IsShown.
 */
#include "foundation/ui/AnimatorPopup.h"

#include "base/Log.h"
#include "engine/GameObject.h"

namespace DEZoveDaz::UI {

using DEZoveDaz::Util::Log;

void AnimatorPopup::PreInit(Runtime::RectTransform& popupCanvasTrs, float dimmingTime) {
    PopupBase::PreInit(popupCanvasTrs, dimmingTime);
    // An animator on the popup's own object replaces one set in the scene.
    if (Runtime::Animator* own = GetComponent<Runtime::Animator>()) {
        popupAnimator = Runtime::Ref<Runtime::Animator>(own);
    }
    if (popupAnimator.IsNone()) {
        Log::Error("AnimatorPopup \"" + name() + "\" has no animator");
    }
    ListenToAnimator();
}

void AnimatorPopup::ListenToAnimator() {
    if (Runtime::Animator* old = _listened.Get()) {
        old->RemoveListener(_listener);
    }
    _listened.Reset();
    if (Runtime::Animator* a = popupAnimator.Get()) {
        _listener = a->AddStateEndListener(*this, [this](const std::string& state) {
            // Ends of other states, such as animationReset, are ignored; clearing the name first
            // makes one start count once.
            if (!_playingIn.empty() && state == _playingIn) {
                _playingIn.clear();
                OnInAnimationDone();
            }
        });
        _listened = popupAnimator;
    }
}

void AnimatorPopup::ShowWill() {
    PopupBase::ShowWill();
    _playingIn.clear();
    if (!haveInAnimation) {
        return;
    }
    if (Runtime::Animator* a = popupAnimator.Get()) {
        a->SetEnabled(true);
        a->Play(animationReset, 0.0f);
    }
}

void AnimatorPopup::ShowDone() {
    if (!haveInAnimation) {
        IsShown = true;
        return;
    }
    IsShown = false;
    Runtime::Animator* a = popupAnimator.Get();
    if (a == nullptr) {
        Log::Error("AnimatorPopup \"" + name() + "\": no animator to play \"" + animationIn +
                   "\"; it counts as ended");
        OnInAnimationDone();
        return;
    }
    // popupAnimator may have been changed since the last subscription, so the listener moves along
    // with it.
    if (_listened.Get() != a) {
        ListenToAnimator();
    }
    // Must be set before Play, which may report the end during the call; otherwise that end would
    // be ignored and IsShown stay false.
    _playingIn = animationIn;
    a->Play(animationIn, 0.0f);  // a state that cannot play reports its end at once
}

Runtime::Routine AnimatorPopup::HidePopup(bool isTemporaryHide) {
    // From here on, an end of the in-state no longer marks the popup as shown.
    _playingIn.clear();
    if (Runtime::Animator* a = popupAnimator.Get()) {
        a->SetEnabled(false);
    }
    co_await PopupBase::HidePopup(isTemporaryHide);
}

void AnimatorPopup::OnInAnimationDone() {
    IsShown = true;
}

}  // namespace DEZoveDaz::UI
