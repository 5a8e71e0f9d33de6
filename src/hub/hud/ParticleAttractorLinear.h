#pragma once

#include <functional>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace Runtime {
class ParticleSystem;
class Transform;
}  // namespace Runtime

namespace Zanpo::Util {

// Flies the particles of the particle system on its object into a target: the coins that fly into the
// currency bar's coin icon. The system lives on a screen canvas (world positions are screen pixels), so
// the target is followed wherever it moves. Each particle, once `delay2` seconds old, closes in on the
// target's position and covers half of what is left by the end of its life (the system's attraction
// module).
//     coins.Init(startOnScreen, 0, 0);                             // to `target`
//     coins.Init_WorldToOverlay(homeOnMap, camera, coinIcon, 0, 0.7f, nullptr);
// A new attraction on the same attractor stops the running one and clears its particles.
class ParticleAttractorLinear : public Runtime::Component {
public:
    // The default destination.
    Runtime::Ref<Runtime::Transform> target;

    void Init(Runtime::Vector2 startPos, float delay, float delay2);
    void Init(Runtime::Vector2 startPos, Runtime::Transform& endTrs, float delay, float delay2);
    // The start given as a point of the map's world, put on the screen through the camera (anything with
    // WorldToScreenPoint); onEndEachParticle (may be empty) runs once for every particle that ended.
    template <class Camera>
    void Init_WorldToOverlay(Runtime::Vector2 startPos, const Camera& cam, Runtime::Transform& endTrs,
                             float delay, float delay2, std::function<void()> onEndEachParticle) {
        const Runtime::Vector3 screen =
            cam.WorldToScreenPoint(Runtime::Vector3{startPos.x, startPos.y, 0.0f});
        StartAttraction({screen.x, screen.y}, endTrs, delay, delay2, std::move(onEndEachParticle));
    }

    // An attraction is running (its delay, or particles alive).
    bool IsAttracting() const { return running_; }
    Runtime::ParticleSystem* System() const;

protected:
    void OnDisable() override { running_ = false; }

private:
    void StartAttraction(Runtime::Vector2 startPos, Runtime::Transform& endTrs, float delay, float delay2,
                         std::function<void()> onEndEachParticle);
    Runtime::Routine Attract(float delay);

    std::function<void()> onEndEachParticle_;
    Runtime::RoutineHandle routine_;
    bool running_ = false;
};

// Easing of a value between two ends: method(start, end, value) with value 0..1.
namespace EasingUtil {

using EasingMethod = float (*)(float start, float end, float value);

// A linear step from start to end, value held within 0..1.
inline float linear(float start, float end, float value) {
    value = value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value);
    return start + (end - start) * value;
}

inline Runtime::Vector3 EaseVector3(EasingMethod method, Runtime::Vector3 start, Runtime::Vector3 end,
                                    float value) {
    return {method(start.x, end.x, value), method(start.y, end.y, value), method(start.z, end.z, value)};
}

}  // namespace EasingUtil

}  // namespace Zanpo::Util
