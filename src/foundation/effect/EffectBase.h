#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "foundation/patterns/IManagedObject.h"

namespace Runtime {
class ParticleSystem;
}

namespace DEZoveDaz::Effect {

class EffectBase;

// A played effect as it reports back when its time is over.
struct EffectInfo {
    Runtime::Ref<EffectBase> effect;
    std::string effectType;
};

// An effect of the EffectManager's pools, played by template name at a position and returned to its
// pool when GetEffectingTime() seconds (scaled game time) have passed.
class EffectBase : public Runtime::Component, public BV_Patterns::IManagedObject {
public:
    // Set on the template.
    int effectCount = 1;           // how many copies the pool makes
    bool isOnPopupEffect = false;  // under the effect root above the popups
    bool isActiveOnOff = false;    // the object is active only while it plays

    void PreInit() override {}
    // Deactivates the object when isActiveOnOff.
    void Release() override;
    virtual void PlayEffect(Runtime::Vector2 spawnPos, Runtime::Quaternion rotation,
                            std::function<void(const EffectInfo&)> onComplete, const std::string& effectType);
    virtual void PlayedEffect();
    virtual float GetEffectingTime() = 0;

    const std::string& EffectType() const { return _effectType; }
    bool IsPlaying() const { return _timer.IsRunning(); }

protected:
    std::function<void(const EffectInfo&)> _onComplete;
    std::string _effectType;

private:
    Runtime::Routine WaitAndReport(float seconds);
    Runtime::RoutineHandle _timer;
};

// One particle system on the effect's own object.
class ParticleEffect : public EffectBase {
public:
    void PlayEffect(Runtime::Vector2 spawnPos, Runtime::Quaternion rotation,
                    std::function<void(const EffectInfo&)> onComplete,
                    const std::string& effectType) override;
    // The upper value of the system's start lifetime.
    float GetEffectingTime() override;
};

// Several particle systems (set on the template) played together; the effect lasts as long as the
// longest start lifetime among them.
class MultipleParticle : public EffectBase {
public:
    std::vector<Runtime::Ref<Runtime::ParticleSystem>> particleSystems;

    void PreInit() override;
    void PlayEffect(Runtime::Vector2 spawnPos, Runtime::Quaternion rotation,
                    std::function<void(const EffectInfo&)> onComplete,
                    const std::string& effectType) override;
    float GetEffectingTime() override { return _longestLifeTime; }

protected:
    float _longestLifeTime = 0.0f;
};

}  // namespace DEZoveDaz::Effect
