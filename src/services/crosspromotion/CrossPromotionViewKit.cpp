#include "services/crosspromotion/CrossPromotionViewKit.h"

#include "engine/Tween.h"
#include "services/crosspromotion/NewCrossPromotionUtil.h"

namespace NewCrossPromotion::ViewKit {

void ApplyPlayColor(Engine::Image* image, const std::string& playColorCode) {
    Engine::Color color;
    if (image != nullptr && Util::NewCrossPromotionUtil::TryParseHtmlString("#" + playColorCode, color)) {
        image->SetColor(color);
    }
}

void StartPulse(Engine::Transform* target) {
    if (target == nullptr) {
        return;
    }
    Engine::Tweens::Kill(*target);
    target->SetLocalScale({1, 1, 1});
    Engine::Tweens::Scale(*target, 0.95f, 0.4f)
        .SetEase(Engine::Ease::InOutSine)
        .SetLoops(-1, Engine::LoopType::Yoyo);
}

void StopPulse(Engine::Transform* target) {
    if (target != nullptr) {
        Engine::Tweens::Kill(*target);
    }
}

}  // namespace NewCrossPromotion::ViewKit
