#include "match/popups/BigWinParticleEffect.h"

#include "engine/GameObject.h"

namespace Zanpo::UI::Popup {

void BigWinParticleEffect::PreInit() {
    EffectBase::PreInit();
    if (const Engine::ParticleSystem* start = startParticle.Get()) {
        _startLifeTime = start->main.startLifetime.max;
    }
    if (const Engine::ParticleSystem* end = endParticle.Get()) {
        _endLifeTime = end->main.startLifetime.max;
    }
}

void BigWinParticleEffect::PlayEffectRoutine(bool isLooping, float startDelay, float loopingDelay) {
    StopRoutine(_routine);
    _routine = StartRoutine(EffectRoutine(isLooping, startDelay, loopingDelay));
}

Engine::Routine BigWinParticleEffect::EffectRoutine(bool isLooping, float startDelay, float loopingDelay) {
    co_await Engine::WaitSeconds(startDelay);
    while (isLooping) {
        if (Engine::ParticleSystem* start = startParticle.Get()) {
            start->Play();
        }
        co_await Engine::WaitSeconds(_startLifeTime);
        if (Engine::ParticleSystem* end = endParticle.Get()) {
            const Engine::Vector2 v = startParticle.Get() != nullptr
                                          ? startParticle->velocityOverLifetime.velocity
                                          : Engine::Vector2{};
            _endParticleLocalPos = {v.x * _startLifeTime * 100.0f, v.y * _startLifeTime * 100.0f};
            end->transform().SetLocalPosition({_endParticleLocalPos.x, _endParticleLocalPos.y, 0.0f});
            end->Play();
        }
        co_await Engine::WaitSeconds(_endLifeTime);
        co_await Engine::WaitSeconds(loopingDelay);
    }
}

void BigWinParticleEffect::ClearAll() {
    StopRoutine(_routine);
    for (Engine::ParticleSystem* ps : {startParticle.Get(), endParticle.Get()}) {
        if (ps != nullptr) {
            ps->Stop(true, Engine::ParticleStopBehavior::StopEmittingAndClear);
            ps->Clear();
        }
    }
}

void BigWinParticleEffect::PlayEffect(Engine::Vector2 spawnPos, Engine::Quaternion rotation,
                                      std::function<void(const DEZoveDaz::Effect::EffectInfo&)> onComplete,
                                      const std::string& effectType) {
    EffectBase::PlayEffect(spawnPos, rotation, std::move(onComplete), effectType);
    PlayEffectRoutine(false, 0.0f, 0.0f);
}

}  // namespace Zanpo::UI::Popup
