/*
 * Gives hub buttons a click sound, attached once in Start, and a breathing scale that SetAnimation
 * starts and stops.
 */
#include "hub/hud/ButtonHelpers.h"

#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "foundation/sound/SoundManager.h"

namespace Velk::UI {

void ButtonSound::Start() {
    auto* button = GetComponent<Runtime::Button>();
    if (button == nullptr) {
        return;
    }
    const Runtime::Ref<Runtime::Button> self(button);
    const Runtime::Ref<Runtime::CanvasGroup> group(GetComponent<Runtime::CanvasGroup>());
    // Remembered because an empty reference alone cannot tell a button that had no group from one
    // whose group is gone; the second stays silent.
    const bool hasGroup = group.Get() != nullptr;
    button->onClick.AddListener([self, group, hasGroup] {
        const Runtime::Button* b = self.Get();
        if (b == nullptr || !b->IsInteractable()) {
            return;
        }
        if (hasGroup && (group.Get() == nullptr || group->alpha() <= 0.0f)) {
            return;
        }
        if (auto* sound = DEZoveDaz::Sound::SoundManager::Instance()) {
            sound->PlayEffect("ButtonClick");
        }
    });
}

void ButtonScaleUpDownAnimation::SetAnimation(bool isEnable) {
    // Ending the old loop and restoring scale 1 first keeps repeated calls from stacking loops,
    // and turning the effect off from leaving the button partly shrunk.
    Runtime::Tweens::Kill(transform());
    transform().SetLocalScale({1.0f, 1.0f, 1.0f});
    animating_ = isEnable;
    if (isEnable) {
        Runtime::Tweens::Scale(transform(), minScale, scaleTime)
            .SetEase(Runtime::Ease::InOutQuad)
            .SetLoops(-1, Runtime::LoopType::Yoyo);
    }
}

}  // namespace Velk::UI
