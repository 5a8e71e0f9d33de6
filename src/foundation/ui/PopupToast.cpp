/*
 * Scales a short message from 0 to 1 to show it and back to 0 to hide it. The wait routine starts
 * only when the pop-up tween completes; it first allows a touch to close the toast, then closes it
 * through the same OnPressedToast that a touch uses. Hide clears both flags and the routine, so
 * the next Show begins afresh.
 */
#include "foundation/ui/PopupToast.h"

#include "engine/GameObject.h"
#include "engine/Tween.h"

namespace Velk::Popup {

using Runtime::Tweens;

void PopupToast::PreInit() {
    _trs = &transform();
    _canSkip = false;
    _isShowing = false;
    transform().SetLocalScale({0.0f, 0.0f, 0.0f});
}

void PopupToast::Show() {
    if (_isShowing) {
        return;
    }
    if (_trs.IsNone()) {
        _trs = &transform();
    }
    _canSkip = false;
    _isShowing = true;
    Runtime::Transform& t = *_trs;
    Tweens::Kill(t);
    t.SetLocalScale({0.0f, 0.0f, 0.0f});
    // The callback holds a checked handle, so a tween that ends after the toast is gone does
    // nothing.
    const Runtime::Ref<PopupToast> self(this);
    Tweens::Scale(t, 1.0f, 0.4f).SetEase(Runtime::Ease::OutBack).OnComplete([self] {
        if (PopupToast* toast = self.Get()) {
            toast->StopRoutine(toast->_waitRoutine);
            toast->_waitRoutine = toast->StartRoutine(toast->WaitRoutine());
        }
    });
}

Runtime::Routine PopupToast::WaitRoutine() {
    co_await Runtime::WaitSeconds(mustShowSec);
    _canSkip = true;
    // With the defaults this waits 2.5 - 1.0 = 1.5 seconds more.
    co_await Runtime::WaitSeconds(showingSec - mustShowSec);
    OnPressedToast();
}

void PopupToast::OnPressedToast() {
    if (_canSkip) {
        Hide(0.4f);
    }
}

void PopupToast::Hide(float hideTime) {
    _canSkip = false;
    _isShowing = false;
    // A closed toast keeps no timer: a late one would close or unlock the next showing.
    StopRoutine(_waitRoutine);
    _waitRoutine = {};
    if (_trs.IsNone()) {
        _trs = &transform();
    }
    Runtime::Transform& t = *_trs;
    Tweens::Kill(t);
    Tweens::Scale(t, 0.0f, hideTime).SetEase(Runtime::Ease::InBack);
}

void PopupToast::SetText(std::string text) {
    if (Runtime::Text* label = toastText.Get()) {
        label->SetText(std::move(text));
    }
}

}  // namespace Velk::Popup
