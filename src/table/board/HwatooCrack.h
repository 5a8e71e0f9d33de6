#pragma once

#include <functional>

#include "engine/Component.h"
#include "engine/Graphic.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "foundation/patterns/IManagedObject.h"

namespace Zanpo::Ingame::Client {

// A pooled crack mark that flashes on a centre card once a seat has called three goes or more.
class HwatooCrack : public Runtime::Component, public BV_Patterns::IManagedObject {
public:
    static constexpr float kFadeInTime = 0.1f;
    static constexpr float kHoldTime = 0.8f;
    static constexpr float kFadeOutTime = 0.5f;

    // Set by the template.
    Runtime::Ref<Runtime::Image> crackImage;

    void PreInit() override;
    void Release() override;
    // Placed at spawnPos (world); fades in over 0.1 s after delay, fades out over 0.5 s after a further
    // delay + 0.8 s, then calls onComplete with itself.
    void PlayCrackEffect(Runtime::Vector2 spawnPos, float delay,
                         std::function<void(HwatooCrack&)> onComplete);
    // Fades stopped; alpha 1 when setEnable, else 0.
    void ResetObjects(bool setEnable);
};

}  // namespace Zanpo::Ingame::Client
