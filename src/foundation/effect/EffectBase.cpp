/*
 * Plays pooled effects and reports when their time is over. PlayEffect places the object, stores
 * the callback and effect type, and starts a timer routine for GetEffectingTime() seconds; when
 * that ends, PlayedEffect hands the effect and its type to the callback. The two particle classes
 * run this base step first and then start their systems. MultipleParticle needs PreInit to have
 * run before it is played, since its duration is computed there.
 */
#include "foundation/effect/EffectBase.h"

#include <algorithm>

#include "base/Log.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/particles/ParticleSystem.h"

namespace DEZoveDaz::Effect {

using DEZoveDaz::Util::Log;

void EffectBase::Release() {
    if (isActiveOnOff) {
        gameObject().SetActive(false);
    }
}

void EffectBase::PlayEffect(Runtime::Vector2 spawnPos, Runtime::Quaternion rotation,
                            std::function<void(const EffectInfo&)> onComplete,
                            const std::string& effectType) {
    if (isActiveOnOff) {
        gameObject().SetActive(true);
    }
    transform().SetRotation(rotation);
    transform().SetPosition({spawnPos.x, spawnPos.y, 0.0f});
    _onComplete = std::move(onComplete);
    _effectType = effectType;
    // A replay while the timer still runs replaces that timer, so the earlier play never reports
    // and only the latest callback is called, once.
    if (_timer.IsRunning()) {
        StopRoutine(_timer);
    }
    Log::Debug("Effect: " + effectType);
    _timer = StartRoutine(WaitAndReport(GetEffectingTime()));
}

Runtime::Routine EffectBase::WaitAndReport(float seconds) {
    co_await Runtime::WaitSeconds(seconds);
    PlayedEffect();
}

void EffectBase::PlayedEffect() {
    if (_onComplete) {
        // The call runs on a local copy because the callback may play this effect again or destroy
        // it, which would change _onComplete in the middle of its own call.
        const std::function<void(const EffectInfo&)> report = _onComplete;
        report(EffectInfo{Runtime::Ref<EffectBase>(this), _effectType});
    }
}

void ParticleEffect::PlayEffect(Runtime::Vector2 spawnPos, Runtime::Quaternion rotation,
                                std::function<void(const EffectInfo&)> onComplete,
                                const std::string& effectType) {
    EffectBase::PlayEffect(spawnPos, rotation, std::move(onComplete), effectType);
    if (auto* ps = GetComponent<Runtime::ParticleSystem>()) {
        ps->Play();
    }
}

float ParticleEffect::GetEffectingTime() {
    const auto* ps = GetComponent<Runtime::ParticleSystem>();
    // A start lifetime of 0.5 to 2 seconds gives 2; an object without a particle system gives 0.
    return ps != nullptr ? std::max(ps->main.startLifetime.min, ps->main.startLifetime.max) : 0.0f;
}

void MultipleParticle::PreInit() {
    // Starts from 0 so that a repeated call does not keep an old maximum. Lifetimes of 1 to 2 and
    // 0.5 to 3 give 3; empty references are skipped.
    _longestLifeTime = 0.0f;
    for (const auto& ref : particleSystems) {
        if (const Runtime::ParticleSystem* ps = ref.Get()) {
            _longestLifeTime =
                std::max({_longestLifeTime, ps->main.startLifetime.min, ps->main.startLifetime.max});
        }
    }
}

void MultipleParticle::PlayEffect(Runtime::Vector2 spawnPos, Runtime::Quaternion rotation,
                                  std::function<void(const EffectInfo&)> onComplete,
                                  const std::string& effectType) {
    EffectBase::PlayEffect(spawnPos, rotation, std::move(onComplete), effectType);
    for (const auto& ref : particleSystems) {
        if (Runtime::ParticleSystem* ps = ref.Get()) {
            ps->Play();
        }
    }
}

}  // namespace DEZoveDaz::Effect
