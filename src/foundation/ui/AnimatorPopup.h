#pragma once

#include <string>

#include "engine/Object.h"
#include "engine/anim/Animator.h"
#include "foundation/ui/PopupBase.h"

namespace DEZoveDaz::UI {

// A popup whose appearance is a clip of its own animator: it counts as shown only when the state
// `animationIn` has played to its end (OnInAnimationDone). An in-state that cannot play (no animator,
// no such state, no clip) is logged and counts as ended at once, so the popup queue always goes on.
class AnimatorPopup : public PopupBase {
public:
    // Set in the scene.
    bool haveInAnimation = true;
    std::string animationIn = "In";
    std::string animationReset = "Reset";
    Runtime::Ref<Runtime::Animator> popupAnimator;

    void PreInit(Runtime::RectTransform& popupCanvasTrs, float dimmingTime) override;
    void ShowWill() override;
    void ShowDone() override;
    Runtime::Routine HidePopup(bool isTemporaryHide) override;
    // The end of the in-state: the popup is shown.
    virtual void OnInAnimationDone();

private:
    void ListenToAnimator();

    std::string _playingIn;  // the in-state whose end is awaited ("" when none)
    Runtime::Ref<Runtime::Animator> _listened;
    Runtime::Animator::ListenerId _listener = 0;
};

}  // namespace DEZoveDaz::UI
