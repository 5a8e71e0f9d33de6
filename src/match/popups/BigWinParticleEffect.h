#pragma once

#include <functional>
#include <string>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/particles/ParticleSystem.h"
#include "foundation/effect/EffectBase.h"

namespace Zanpo::UI::Popup {

// One firework of a big win: the start particle rises for its lifetime, then the end particle bursts
// where it has arrived (the start particle's velocity over lifetime, x 100 for the start particle's
// scale of 100), and, looping, again after loopingDelay.
class BigWinParticleEffect : public DEZoveDaz::Effect::EffectBase {
public:
    // Set in the scene.
    Runtime::Ref<Runtime::ParticleSystem> startParticle;
    Runtime::Ref<Runtime::ParticleSystem> endParticle;

    // Reads the two lifetimes.
    void PreInit() override;
    // Replaces a running firework. A start without looping only waits its delay.
    void PlayEffectRoutine(bool isLooping, float startDelay, float loopingDelay);
    // Stops the firework and clears both particle systems.
    void ClearAll();
    float GetEffectingTime() override { return _startLifeTime + _endLifeTime; }
    void PlayEffect(Runtime::Vector2 spawnPos, Runtime::Quaternion rotation,
                    std::function<void(const DEZoveDaz::Effect::EffectInfo&)> onComplete,
                    const std::string& effectType) override;

    bool IsRunning() const { return _routine.IsRunning(); }
    Runtime::Vector2 EndParticleLocalPos() const { return _endParticleLocalPos; }

private:
    Runtime::Routine EffectRoutine(bool isLooping, float startDelay, float loopingDelay);

    Runtime::RoutineHandle _routine;
    float _startLifeTime = 0.0f;
    float _endLifeTime = 0.0f;
    Runtime::Vector2 _endParticleLocalPos{};
};

}  // namespace Zanpo::UI::Popup
