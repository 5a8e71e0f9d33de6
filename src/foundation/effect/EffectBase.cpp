#include "foundation/effect/EffectBase.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "base/Log.h"

namespace DEZoveDaz::Effect {

using DEZoveDaz::Util::Log;

void EffectBase::Release() {
    if (isActiveOnOff) {
        gameObject().SetActive(false);
    }
}

void EffectBase::PlayEffect(Engine::Vector2 spawnPos, Engine::Quaternion rotation,
                            std::function<void(const EffectInfo&)> onComplete,
                            const std::string& effectType) {
    if (isActiveOnOff) {
        gameObject().SetActive(true);
    }
    transform().SetRotation(rotation);
    transform().SetPosition({spawnPos.x, spawnPos.y, 0.0f});
    _onComplete = std::move(onComplete);
    _effectType = effectType;
    if (_timer.IsRunning()) {
        StopRoutine(_timer);
    }
    Log::Debug("Effect: " + effectType);
    _timer = StartRoutine(WaitAndReport(GetEffectingTime()));
}

Engine::Routine EffectBase::WaitAndReport(float seconds) {
    co_await Engine::WaitSeconds(seconds);
    PlayedEffect();
}

void EffectBase::PlayedEffect() {
    if (_onComplete) {
        const std::function<void(const EffectInfo&)> report = _onComplete;
        report(EffectInfo{Engine::Ref<EffectBase>(this), _effectType});
    }
}

void ParticleEffect::PlayEffect(Engine::Vector2 spawnPos, Engine::Quaternion rotation,
                                std::function<void(const EffectInfo&)> onComplete,
                                const std::string& effectType) {
    EffectBase::PlayEffect(spawnPos, rotation, std::move(onComplete), effectType);
    if (auto* ps = GetComponent<Engine::ParticleSystem>()) {
        ps->Play();
    }
}

float ParticleEffect::GetEffectingTime() {
    const auto* ps = GetComponent<Engine::ParticleSystem>();
    return ps != nullptr ? std::max(ps->main.startLifetime.min, ps->main.startLifetime.max) : 0.0f;
}

void MultipleParticle::PreInit() {
    _longestLifeTime = 0.0f;
    for (const auto& ref : particleSystems) {
        if (const Engine::ParticleSystem* ps = ref.Get()) {
            _longestLifeTime =
                std::max({_longestLifeTime, ps->main.startLifetime.min, ps->main.startLifetime.max});
        }
    }
}

void MultipleParticle::PlayEffect(Engine::Vector2 spawnPos, Engine::Quaternion rotation,
                                  std::function<void(const EffectInfo&)> onComplete,
                                  const std::string& effectType) {
    EffectBase::PlayEffect(spawnPos, rotation, std::move(onComplete), effectType);
    for (const auto& ref : particleSystems) {
        if (Engine::ParticleSystem* ps = ref.Get()) {
            ps->Play();
        }
    }
}

}  // namespace DEZoveDaz::Effect
