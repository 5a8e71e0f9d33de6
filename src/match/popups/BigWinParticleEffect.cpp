/*
 * Alternates two particle systems from one routine, placing the second where the first one's
 * travel ends. PreInit must run before a start, because the waits and the travel distance both use
 * the lifetimes it reads. A new start or ClearAll stops the routine held in _routine, so at most
 * one drives the particles.
 */
#include "match/popups/BigWinParticleEffect.h"

#include "engine/GameObject.h"

namespace Zanpo::UI::Popup {

void BigWinParticleEffect::PreInit() {
    EffectBase::PreInit();
    if (const Runtime::ParticleSystem* start = startParticle.Get()) {
        // The maximum is taken so that the wait covers the longest-lived particle: a range of 0.5
        // to 1.2 gives 1.2.
        _startLifeTime = start->main.startLifetime.max;
    }
    if (const Runtime::ParticleSystem* end = endParticle.Get()) {
        _endLifeTime = end->main.startLifetime.max;
    }
}

void BigWinParticleEffect::PlayEffectRoutine(bool isLooping, float startDelay, float loopingDelay) {
    StopRoutine(_routine);
    _routine = StartRoutine(EffectRoutine(isLooping, startDelay, loopingDelay));
}

Runtime::Routine BigWinParticleEffect::EffectRoutine(bool isLooping, float startDelay, float loopingDelay) {
    co_await Runtime::WaitSeconds(startDelay);
    while (isLooping) {
        if (Runtime::ParticleSystem* start = startParticle.Get()) {
            start->Play();
        }
        co_await Runtime::WaitSeconds(_startLifeTime);
        if (Runtime::ParticleSystem* end = endParticle.Get()) {
            const Runtime::Vector2 v = startParticle.Get() != nullptr
                                           ? startParticle->velocityOverLifetime.velocity
                                           : Runtime::Vector2{};
            // A velocity of (0, 3) over 1.5 seconds puts the burst at (0, 450). Without a start
            // particle the velocity is zero and the burst stays at the local origin.
            _endParticleLocalPos = {v.x * _startLifeTime * 100.0f, v.y * _startLifeTime * 100.0f};
            end->transform().SetLocalPosition({_endParticleLocalPos.x, _endParticleLocalPos.y, 0.0f});
            end->Play();
        }
        co_await Runtime::WaitSeconds(_endLifeTime);
        co_await Runtime::WaitSeconds(loopingDelay);
    }
}

void BigWinParticleEffect::ClearAll() {
    // The routine is stopped first, as it would otherwise play the cleared systems again on its
    // next step.
    StopRoutine(_routine);
    for (Runtime::ParticleSystem* ps : {startParticle.Get(), endParticle.Get()}) {
        if (ps != nullptr) {
            ps->Stop(true, Runtime::ParticleStopBehavior::StopEmittingAndClear);
            ps->Clear();
        }
    }
}

void BigWinParticleEffect::PlayEffect(Runtime::Vector2 spawnPos, Runtime::Quaternion rotation,
                                      std::function<void(const DEZoveDaz::Effect::EffectInfo&)> onComplete,
                                      const std::string& effectType) {
    EffectBase::PlayEffect(spawnPos, rotation, std::move(onComplete), effectType);
    PlayEffectRoutine(false, 0.0f, 0.0f);
}

}  // namespace Zanpo::UI::Popup
