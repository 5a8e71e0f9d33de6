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
    Engine::Ref<Engine::ParticleSystem> startParticle;
    Engine::Ref<Engine::ParticleSystem> endParticle;

    // Reads the two lifetimes.
    void PreInit() override;
    // Replaces a running firework. A start without looping only waits its delay.
    void PlayEffectRoutine(bool isLooping, float startDelay, float loopingDelay);
    // Stops the firework and clears both particle systems.
    void ClearAll();
    float GetEffectingTime() override { return _startLifeTime + _endLifeTime; }
    void PlayEffect(Engine::Vector2 spawnPos, Engine::Quaternion rotation,
                    std::function<void(const DEZoveDaz::Effect::EffectInfo&)> onComplete,
                    const std::string& effectType) override;

    bool IsRunning() const { return _routine.IsRunning(); }
    Engine::Vector2 EndParticleLocalPos() const { return _endParticleLocalPos; }

private:
    Engine::Routine EffectRoutine(bool isLooping, float startDelay, float loopingDelay);

    Engine::RoutineHandle _routine;
    float _startLifeTime = 0.0f;
    float _endLifeTime = 0.0f;
    Engine::Vector2 _endParticleLocalPos{};
};

}  // namespace Zanpo::UI::Popup
