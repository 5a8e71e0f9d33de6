/*
 * Gives play buttons their downloaded colour and an endless breathing scale. Each function does
 * nothing on a null target.
 */
#include "services/crosspromotion/CrossPromotionViewKit.h"

#include "engine/Tween.h"
#include "services/crosspromotion/NewCrossPromotionUtil.h"

namespace NewCrossPromotion::ViewKit {

void ApplyPlayColor(Runtime::Image* image, const std::string& playColorCode) {
    Runtime::Color color;
    if (image != nullptr && Util::NewCrossPromotionUtil::TryParseHtmlString("#" + playColorCode, color)) {
        image->SetColor(color);
    }
}

void StartPulse(Runtime::Transform* target) {
    if (target == nullptr) {
        return;
    }
    // Killing the old tween and resetting the scale first keeps a restart from stacking two loops
    // or breathing from a shrunken size.
    Runtime::Tweens::Kill(*target);
    target->SetLocalScale({1, 1, 1});
    Runtime::Tweens::Scale(*target, 0.95f, 0.4f)
        .SetEase(Runtime::Ease::InOutSine)
        .SetLoops(-1, Runtime::LoopType::Yoyo);
}

void StopPulse(Runtime::Transform* target) {
    if (target != nullptr) {
        // The scale is not reset here; StartPulse does that.
        Runtime::Tweens::Kill(*target);
    }
}

}  // namespace NewCrossPromotion::ViewKit
