/*
 * Three entry points, the two Init overloads here and the header's Init_WorldToOverlay, lead to
 * StartAttraction, which resets the particle system, aims its attraction at the destination and
 * starts the Attract routine. That routine plays the system after the delay, then watches the
 * particle count frame by frame to report ended particles. The flag running_ spans the delay and
 * the flight.
 */
#include "hub/hud/ParticleAttractorLinear.h"

#include "base/Log.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/particles/ParticleSystem.h"

namespace Zanpo::Util {

Runtime::ParticleSystem* ParticleAttractorLinear::System() const {
    return GetComponent<Runtime::ParticleSystem>();
}

// Without a target it logs a warning and returns, so an attraction already running goes on
// untouched.
void ParticleAttractorLinear::Init(Runtime::Vector2 startPos, float delay, float delay2) {
    if (!target) {
        DEZoveDaz::Util::Log::Warning("ParticleAttractorLinear: no target on " + gameObject().Path());
        return;
    }
    Init(startPos, *target, delay, delay2);
}

void ParticleAttractorLinear::Init(Runtime::Vector2 startPos, Runtime::Transform& endTrs, float delay,
                                   float delay2) {
    StartAttraction(startPos, endTrs, delay, delay2, nullptr);
}

void ParticleAttractorLinear::StartAttraction(Runtime::Vector2 startPos, Runtime::Transform& endTrs,
                                              float delay, float delay2,
                                              std::function<void()> onEndEachParticle) {
    Runtime::ParticleSystem* system = System();
    if (system == nullptr || !gameObject().activeInHierarchy()) {
        DEZoveDaz::Util::Log::Warning("ParticleAttractorLinear: no playing particle system on " +
                                      gameObject().Path());
        return;
    }
    // The old routine must end before the system is reused: it would otherwise go on counting the
    // new particles and clear running_ at its own end.
    StopRoutine(routine_);
    system->Stop(true, Runtime::ParticleStopBehavior::StopEmittingAndClear);
    transform().SetPosition({startPos.x, startPos.y, 0.0f});
    system->main.simulationSpace = Runtime::ParticleSimulationSpace::World;
    system->main.playOnAwake = false;
    system->attraction.enabled = true;
    system->attraction.target = &endTrs;
    // A negative delay2 counts as 0, so the pull begins at a particle's birth.
    system->attraction.delay = delay2 > 0.0f ? delay2 : 0.0f;
    system->attraction.strength = 0.5f;
    onEndEachParticle_ = std::move(onEndEachParticle);
    running_ = true;
    routine_ = StartRoutine(Attract(delay));
}

Runtime::Routine ParticleAttractorLinear::Attract(float delay) {
    if (delay > 0.0f) {
        co_await Runtime::WaitSeconds(delay);
    }
    Runtime::ParticleSystem* system = System();
    if (system == nullptr) {
        running_ = false;
        co_return;
    }
    system->Play();
    co_await Runtime::NextFrame();
    int alive = system->particleCount();
    while (system->IsAlive()) {
        co_await Runtime::NextFrame();
        const int now = system->particleCount();
        // A fall from 10 to 7 particles between two frames runs the callback three times; a rise
        // gives a negative number and runs none.
        for (int ended = alive - now; ended > 0 && onEndEachParticle_; --ended) {
            onEndEachParticle_();
        }
        alive = now;
    }
    running_ = false;
}

}  // namespace Zanpo::Util
