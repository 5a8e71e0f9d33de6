#include "foundation/ui/CanvasRootObject.h"

#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "base/Log.h"

namespace DEZoveDaz::UI {

using DEZoveDaz::Util::Log;

void CanvasRootObject::PreInit() {
    canvasGroup = Engine::Ref<Engine::CanvasGroup>(GetComponent<Engine::CanvasGroup>());
}

Engine::CanvasGroup* CanvasRootObject::Group() {
    if (canvasGroup.IsNone()) {
        PreInit();
    }
    Engine::CanvasGroup* group = canvasGroup.Get();
    if (group == nullptr) {
        Log::Error("CanvasRootObject \"" + name() + "\" has no canvas group");
    }
    return group;
}

void CanvasRootObject::SetAlpha(float alpha) {
    if (Engine::CanvasGroup* g = Group()) {
        g->SetAlpha(alpha);
    }
}

void CanvasRootObject::SetActiveCanvasGroup(bool enable, float fadeTime) {
    Engine::CanvasGroup* g = Group();
    if (g == nullptr) {
        return;
    }
    Engine::Tweens::Kill(*g);
    if (!_isNotChangeGroupSetting) {
        g->SetInteractable(enable);
    }
    const float target = enable ? 1.0f : 0.0f;
    if (fadeTime > 0.0f) {
        Engine::Tweens::Fade(*g, target, fadeTime);
    } else {
        g->SetAlpha(target);
    }
    if (!_isNotChangeGroupSetting) {
        g->SetBlocksRaycasts(enable);
    }
}

Engine::Routine CanvasRootObject::SetActiveCanvasGroupCo(bool enable, float fadeTime) {
    Engine::CanvasGroup* g = Group();
    if (g == nullptr) {
        co_return;
    }
    Engine::Tweens::Kill(*g);
    if (!_isNotChangeGroupSetting) {
        g->SetInteractable(enable);
        g->SetBlocksRaycasts(enable);
    }
    const float target = enable ? 1.0f : 0.0f;
    if (fadeTime > 0.0f) {
        const Engine::TweenHandle fade = Engine::Tweens::Fade(*g, target, fadeTime);
        co_await fade.WaitForCompletion();
    } else {
        g->SetAlpha(target);
    }
}

}  // namespace DEZoveDaz::UI
