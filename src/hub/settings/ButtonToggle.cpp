/*
 * Switches between the two sets of graphics; all changes of state go through Apply, which gives
 * the sets opposite alphas.
 */
#include "hub/settings/ButtonToggle.h"

#include "engine/Tween.h"

namespace Velk::Popup {

void ButtonToggle::Apply(bool on, bool fade) {
    _isOn = on;
    auto set = [&](const std::vector<Runtime::Ref<Runtime::Graphic>>& images, float alpha) {
        for (const auto& ref : images) {
            Runtime::Graphic* image = ref.Get();
            if (image == nullptr) {
                continue;
            }
            // Ends a fade still running from an earlier press, which would otherwise go on
            // changing the alpha set here.
            Runtime::Tweens::Kill(*image);
            if (fade) {
                Runtime::Tweens::Fade(*image, alpha, changeTime).SetTarget(*image);
            } else {
                Runtime::Color c = image->color();
                c.a = alpha;
                image->SetColor(c);
            }
        }
    };
    set(onImages, on ? 1.0f : 0.0f);
    set(offImages, on ? 0.0f : 1.0f);
}

}  // namespace Velk::Popup
