/*
 * Shows and hides a canvas group by driving its alpha and, unless the component is set to leave
 * them alone, its interactable and raycast switches. Every path gets the group through Group(),
 * which fetches it on demand, so the calls also work before PreInit has run.
 */
#include "foundation/ui/CanvasRootObject.h"

#include "base/Log.h"
#include "engine/GameObject.h"
#include "engine/Tween.h"

namespace DEZoveDaz::UI {

using DEZoveDaz::Util::Log;

void CanvasRootObject::PreInit() {
    canvasGroup = Runtime::Ref<Runtime::CanvasGroup>(GetComponent<Runtime::CanvasGroup>());
}

Runtime::CanvasGroup* CanvasRootObject::Group() {
    if (canvasGroup.IsNone()) {
        PreInit();
    }
    Runtime::CanvasGroup* group = canvasGroup.Get();
    if (group == nullptr) {
        Log::Error("CanvasRootObject \"" + name() + "\" has no canvas group");
    }
    return group;
}

void CanvasRootObject::SetAlpha(float alpha) {
    if (Runtime::CanvasGroup* g = Group()) {
        g->SetAlpha(alpha);
    }
}

void CanvasRootObject::SetActiveCanvasGroup(bool enable, float fadeTime) {
    Runtime::CanvasGroup* g = Group();
    if (g == nullptr) {
        return;
    }
    // A fade still running in the other direction would keep changing the alpha, so it is stopped
    // before the new target is applied.
    Runtime::Tweens::Kill(*g);
    if (!_isNotChangeGroupSetting) {
        g->SetInteractable(enable);
    }
    const float target = enable ? 1.0f : 0.0f;
    if (fadeTime > 0.0f) {
        Runtime::Tweens::Fade(*g, target, fadeTime);
    } else {
        g->SetAlpha(target);
    }
    if (!_isNotChangeGroupSetting) {
        g->SetBlocksRaycasts(enable);
    }
}

Runtime::Routine CanvasRootObject::SetActiveCanvasGroupCo(bool enable, float fadeTime) {
    Runtime::CanvasGroup* g = Group();
    // Without a group the routine ends at once, so a caller waiting on it is not held up.
    if (g == nullptr) {
        co_return;
    }
    Runtime::Tweens::Kill(*g);
    if (!_isNotChangeGroupSetting) {
        g->SetInteractable(enable);
        g->SetBlocksRaycasts(enable);
    }
    const float target = enable ? 1.0f : 0.0f;
    if (fadeTime > 0.0f) {
        const Runtime::TweenHandle fade = Runtime::Tweens::Fade(*g, target, fadeTime);
        // The group is not touched after this wait.
        co_await fade.WaitForCompletion();
    } else {
        g->SetAlpha(target);
    }
}

}  // namespace DEZoveDaz::UI
