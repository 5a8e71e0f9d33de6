/*
 * Fades a crack image in and out at a given point and hands the object back through a callback,
 * with each use starting from a stopped, invisible image so that pooled objects carry nothing
 * over.
 */
#include "table/board/HwatooCrack.h"

#include <utility>

#include "engine/GameObject.h"
#include "engine/Tween.h"

namespace Zanpo::Ingame::Client {

void HwatooCrack::PreInit() {
    ResetObjects(false);
}

void HwatooCrack::Release() {
    ResetObjects(false);
}

void HwatooCrack::ResetObjects(bool setEnable) {
    if (Runtime::Image* image = crackImage.Get()) {
        Runtime::Tweens::Kill(*image);
        image->SetAlpha(setEnable ? 1.0f : 0.0f);
    }
}

void HwatooCrack::PlayCrackEffect(Runtime::Vector2 spawnPos, float delay,
                                  std::function<void(HwatooCrack&)> onComplete) {
    ResetObjects(false);
    transform().SetPosition({spawnPos.x, spawnPos.y, 0.0f});
    Runtime::Image* image = crackImage.Get();
    if (image == nullptr) {
        // Without an image there is nothing to fade, so the callback runs at once, before this
        // call returns, and the owner can still take the object back.
        if (onComplete) {
            onComplete(*this);
        }
        return;
    }
    Runtime::Ref<HwatooCrack> self(this);
    Runtime::Ref<Runtime::Image> img(image);
    Runtime::Tweens::Fade(*image, 1.0f, kFadeInTime)
        .SetDelay(delay)
        .OnComplete([self, img, delay, done = std::move(onComplete)] {
            Runtime::Image* i = img.Get();
            if (i == nullptr) {
                return;
            }
            Runtime::Tweens::Fade(*i, 0.0f, kFadeOutTime)
                .SetDelay(delay + kHoldTime)
                .OnComplete([self, done] {
                    if (HwatooCrack* crack = self.Get(); crack != nullptr && done) {
                        done(*crack);
                    }
                });
        });
}

}  // namespace Zanpo::Ingame::Client
