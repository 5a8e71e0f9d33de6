/*
 * Simulates particle systems on the CPU, driven by a per-world hook in the animation phase.
 * Enabling a system registers it, and each frame Step moves and ages the living particles, removes
 * the dead ones and then runs emission. Emission cuts the frame into windows that never cross a
 * loop's end, and each window works out which bursts and rate particles fall due. Newborn
 * particles are advanced by the rest of their frame, which is why emission must come after the
 * move of the older ones.
 */
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "base/EngineRandom.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace Runtime {

using DEZoveDaz::Util::EngineRandom;

namespace {

constexpr double kSimulateStep = 1.0 / 60.0;
constexpr int kMaxLoopsPerStep = 1000;

Color Multiply(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

float Radians(float degrees) {
    return degrees * Mathf::kPi / 180.0f;
}

}  // namespace

float MinMax::Draw() const {
    // The bounds may be given in either order. Equal bounds use no random number, so turning a
    // constant into a range shifts every later draw of a seeded run.
    return min == max ? min : EngineRandom::Range(std::min(min, max), std::max(min, max));
}

Color ColorRange::Draw() const {
    return min == max ? min : Color::LerpUnclamped(min, max, EngineRandom::Value());
}

float LifetimeCurve::Evaluate(float life) const {
    if (keys.empty()) {
        return 1.0f;
    }
    if (life <= keys.front().first) {
        return keys.front().second;
    }
    // Keys must be in ascending order of time. With keys (0, 0), (0.5, 1) and (1, 0), a life of
    // 0.25 gives 0 + 1 x 0.25 / 0.5 = 0.5. Two keys at the same time make a jump: exactly at that
    // time the earlier one applies, after it the later one.
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (life <= keys[i].first) {
            const auto& [t0, v0] = keys[i - 1];
            const auto& [t1, v1] = keys[i];
            return t1 > t0 ? v0 + (v1 - v0) * (life - t0) / (t1 - t0) : v1;
        }
    }
    return keys.back().second;
}

Color LifetimeGradient::Evaluate(float life) const {
    if (keys.empty()) {
        return Color::White();
    }
    if (life <= keys.front().first) {
        return keys.front().second;
    }
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (life <= keys[i].first) {
            const auto& [t0, c0] = keys[i - 1];
            const auto& [t1, c1] = keys[i];
            return t1 > t0 ? Color::LerpUnclamped(c0, c1, (life - t0) / (t1 - t0)) : c1;
        }
    }
    return keys.back().second;
}

// ---- the simulation of a world --------------------------------------------------------------------------

ParticleSimulation::ParticleSimulation(World& world) : world_(world) {
    hook_ = world_.AddFrameHook(FramePhase::Animation, [this] { Frame(); });
}

ParticleSimulation::~ParticleSimulation() {
    // The hook captures this, so it must not outlive the simulation.
    world_.RemoveFrameHook(hook_);
}

void ParticleSimulation::Add(ParticleSystem& system) {
    const Ref<ParticleSystem> ref(&system);
    if (std::find(systems_.begin(), systems_.end(), ref) == systems_.end()) {
        systems_.push_back(ref);
    }
}

void ParticleSimulation::Remove(const ParticleSystem& system) {
    // Also drops references whose system is already gone.
    std::erase_if(systems_, [&](const Ref<ParticleSystem>& r) { return r.Get() == &system || r.IsNone(); });
}

void ParticleSimulation::Frame() {
    const float scaled = world_.Time().DeltaTime();
    const float unscaled = world_.Time().UnscaledDeltaTime();
    // Loops over a copy, so an Add or Remove during a step cannot invalidate the iteration.
    const std::vector<Ref<ParticleSystem>> now = systems_;
    for (const Ref<ParticleSystem>& ref : now) {
        if (ParticleSystem* ps = ref.Get(); ps != nullptr && ps->IsActiveAndEnabled()) {
            ps->Step(ps->main.useUnscaledTime ? unscaled : scaled);
        }
    }
    std::erase_if(systems_, [](const Ref<ParticleSystem>& r) { return r.IsNone(); });
}

// ---- the system ----------------------------------------------------------------------------------------

void ParticleSystem::OnEnable() {
    ParticleSimulation::Of(world()).Add(*this);
    // Starting is left to the first Step, so main can still be filled in after the component is
    // added and before playOnAwake is read.
    autoPlay_ = true;
}

void ParticleSystem::OnDisable() {
    state_ = State::Stopped;
    particles_.clear();
    if (ParticleSimulation* sim = world().FindExtension<ParticleSimulation>()) {
        sim->Remove(*this);
    }
}

std::vector<ParticleSystem*> ParticleSystem::Family(bool withChildren) {
    if (!withChildren) {
        return {this};
    }
    return gameObject().GetComponentsInChildren<ParticleSystem>(true);
}

// Rewinds the timeline and draws a new start delay, but leaves living particles alone; callers
// that want an empty system clear them themselves.
void ParticleSystem::Restart() {
    time_ = 0.0;
    delayLeft_ = std::max(0.0f, main.startDelay.Draw());
    rateCarry_ = 0.0;
    burstsDone_.assign(emission.bursts.size(), 0);
    finished_ = false;
}

void ParticleSystem::Play(bool withChildren) {
    for (ParticleSystem* ps : Family(withChildren)) {
        // Only a stopped system rewinds; a paused one goes on from where it was, and a playing one
        // is unaffected.
        if (ps->state_ == State::Stopped) {
            ps->Restart();
        }
        ps->state_ = State::Playing;
    }
}

// With StopEmitting the living particles stay, and Step goes on moving them until they die.
void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior behavior) {
    for (ParticleSystem* ps : Family(withChildren)) {
        ps->state_ = State::Stopped;
        if (behavior == ParticleStopBehavior::StopEmittingAndClear) {
            ps->particles_.clear();
        }
    }
}

void ParticleSystem::Pause(bool withChildren) {
    for (ParticleSystem* ps : Family(withChildren)) {
        if (ps->state_ == State::Playing) {
            ps->state_ = State::Paused;
        }
    }
}

void ParticleSystem::Clear(bool withChildren) {
    for (ParticleSystem* ps : Family(withChildren)) {
        ps->particles_.clear();
    }
}

void ParticleSystem::Simulate(float seconds, bool withChildren, bool restart) {
    for (ParticleSystem* ps : Family(withChildren)) {
        if (restart) {
            ps->particles_.clear();
            ps->Restart();
        } else if (ps->state_ == State::Stopped) {
            ps->Restart();
        }
        // Step ignores a paused system, so the state has to be Playing while the time is run.
        ps->state_ = State::Playing;
        // Runs in steps of at most 1/60 s, the last one shorter: 0.04 s becomes two full steps and
        // one of about 0.0067 s. Zero or negative seconds run no step but still leave the system
        // paused.
        for (double left = std::max(0.0f, seconds); left > 0.0; left -= kSimulateStep) {
            ps->Step(std::min(left, kSimulateStep));
        }
        ps->state_ = State::Paused;
    }
}

void ParticleSystem::Emit(int count) {
    // The maxParticles limit still applies, so fewer than count may appear.
    for (int i = 0; i < count; ++i) {
        EmitAt(0.0);
    }
}

bool ParticleSystem::isEmitting() const {
    // This is already true during the start delay. It turns false when a non-looping system passes
    // its duration, although the system keeps playing until its last particle dies.
    return state_ == State::Playing && emission.enabled && !finished_;
}

int ParticleSystem::GetParticles(std::vector<Particle>& out) const {
    out = particles_;
    return static_cast<int>(out.size());
}

void ParticleSystem::SetParticles(const std::vector<Particle>& particles) {
    particles_.clear();
    for (const Particle& p : particles) {
        if (p.remainingLifetime > 0.0f) {
            particles_.push_back(p);
        }
    }
}

Vector3 ParticleSystem::WorldPosition(const Particle& p) const {
    return main.simulationSpace == ParticleSimulationSpace::World ? p.position
                                                                  : transform().TransformPoint(p.position);
}

float ParticleSystem::WorldSize(const Particle& p) const {
    if (main.simulationSpace == ParticleSimulationSpace::World) {
        return p.size;
    }
    // Takes the geometric mean of the x and y scales, so scales of 2 and 8 enlarge a particle 4
    // times. World-space particles had the same factor applied at birth and must not get it twice.
    const Vector3 s = transform().LossyScale();
    return p.size * std::sqrt(std::abs(s.x * s.y));
}

// Gives the attraction point in the simulation space, so that Move can blend it directly with
// particle positions.
Vector3 ParticleSystem::Destination() const {
    const Vector3 world = attraction.target ? attraction.target->Position() : attraction.point;
    return main.simulationSpace == ParticleSimulationSpace::World ? world
                                                                  : transform().InverseTransformPoint(world);
}

void ParticleSystem::EmitAt(double preAge) {
    // A full system drops the new particle before any random draw is made.
    if (static_cast<int>(particles_.size()) >= main.maxParticles) {
        return;
    }
    Particle p;
    // The lower bound keeps the later division of age by lifetime defined.
    p.startLifetime = std::max(0.0001f, main.startLifetime.Draw());
    p.remainingLifetime = p.startLifetime;
    p.startSize = main.startSize.Draw();
    p.size = p.startSize;
    p.rotation = main.startRotation.Draw();
    p.startColor = main.startColor.Draw();
    p.color = p.startColor;

    Vector2 pos{};
    // The default is the emitter's origin, heading up; it holds when the shape is disabled, and
    // Box keeps the direction.
    Vector2 dir{0.0f, 1.0f};
    if (shape.enabled) {
        switch (shape.shape) {
            case ParticleShape::Cone: {
                pos = {EngineRandom::Range(-shape.radius, shape.radius), 0.0f};
                const float a = Radians(EngineRandom::Range(-shape.angle, shape.angle));
                // An angle of 0 points straight up, and positive angles lean towards -x.
                dir = {-std::sin(a), std::cos(a)};
                break;
            }
            case ParticleShape::Circle: {
                const float a = Radians(EngineRandom::Range(0.0f, shape.arc));
                // The square root spreads particles evenly over the disc's area, where a plain
                // draw would crowd the centre: a draw of 0.25 lands at half the radius.
                const float r = shape.radius * std::sqrt(EngineRandom::Value());
                dir = {std::cos(a), std::sin(a)};
                pos = dir * r;
                break;
            }
            case ParticleShape::Box:
                pos = {EngineRandom::Range(-0.5f, 0.5f) * shape.boxSize.x,
                       EngineRandom::Range(-0.5f, 0.5f) * shape.boxSize.y};
                break;
        }
    }
    const float speed = main.startSpeed.Draw();
    Vector3 velocity{dir.x * speed, dir.y * speed, 0.0f};
    Vector3 position{pos.x, pos.y, 0.0f};
    if (main.simulationSpace == ParticleSimulationSpace::World) {
        const Transform& t = transform();
        const Vector3 origin = t.TransformPoint({0.0f, 0.0f, 0.0f});
        position = t.TransformPoint(position);
        // Transforming the velocity as a point and subtracting the transformed origin applies the
        // emitter's rotation and scale but cancels its translation.
        const Vector3 tip = t.TransformPoint(velocity);
        velocity = {tip.x - origin.x, tip.y - origin.y, 0.0f};
        const Vector3 s = t.LossyScale();
        p.startSize *= std::sqrt(std::abs(s.x * s.y));
        p.size = p.startSize;
    }
    p.position = position;
    p.velocity = velocity;
    if (preAge > 0.0) {
        Move(p, preAge, Destination(), attraction.enabled);
        // A particle whose whole life fits into the rest of the frame is never stored.
        if (p.remainingLifetime <= 0.0f) {
            return;
        }
    }
    particles_.push_back(p);
}

void ParticleSystem::Move(Particle& p, double seconds, const Vector3& destination, bool attract) const {
    const auto dt = static_cast<float>(seconds);
    p.remainingLifetime -= dt;
    float gravity = main.gravity;
    if (main.simulationSpace == ParticleSimulationSpace::World) {
        // World-space velocities were scaled at birth, so gravity, given in local units, needs the
        // emitter's scale here.
        gravity *= transform().LossyScale().y;
    }
    p.velocity.y -= gravity * dt;
    // The extra velocity goes into a copy; added to p.velocity it would build up with every step.
    Vector3 v = p.velocity;
    if (velocityOverLifetime.enabled) {
        v.x += velocityOverLifetime.velocity.x;
        v.y += velocityOverLifetime.velocity.y;
    }
    p.position += v * dt;
    const float life = std::clamp(p.Age() / p.startLifetime, 0.0f, 1.0f);
    p.size = p.startSize * (sizeOverLifetime.enabled ? sizeOverLifetime.size.Evaluate(life) : 1.0f);
    p.color = colorOverLifetime.enabled ? Multiply(p.startColor, colorOverLifetime.color.Evaluate(life))
                                        : p.startColor;
    if (attract) {
        // With lifetime 1, delay 0.2 and strength 0.5, a particle of age 0.6 gets t = 0.5 x 0.4 /
        // 0.8 = 0.25 and covers a quarter of the remaining distance. Before the delay the clamp
        // gives 0, and a delay as long as the lifetime means no pull at all. Only the position
        // changes, not the velocity.
        const float span = p.startLifetime - attraction.delay;
        const float t =
            span > 0.0f ? std::clamp(attraction.strength * (p.Age() - attraction.delay) / span, 0.0f, 1.0f)
                        : 0.0f;
        p.position = Vector3::LerpUnclamped(p.position, destination, t);
    }
}

void ParticleSystem::Step(double frameSeconds) {
    if (autoPlay_) {
        autoPlay_ = false;
        // If Play was called before the first step, the system is already playing and is not
        // started again.
        if (main.playOnAwake && state_ == State::Stopped) {
            Play(false);
        }
    }
    if (state_ == State::Paused || frameSeconds <= 0.0) {
        return;
    }
    // Runs for stopped systems too, so particles left after Stop finish their lives.
    if (!particles_.empty()) {
        const Vector3 destination = Destination();
        for (Particle& p : particles_) {
            Move(p, frameSeconds, destination, attraction.enabled);
        }
        std::erase_if(particles_, [](const Particle& p) { return p.remainingLifetime <= 0.0f; });
    }
    if (state_ != State::Playing) {
        return;
    }
    RunEmission(frameSeconds);
    // A non-looping system stops by itself only after its last particle has died.
    if (finished_ && particles_.empty()) {
        state_ = State::Stopped;
    }
}

void ParticleSystem::RunEmission(double seconds) {
    if (delayLeft_ > 0.0) {
        // The delay may end inside a frame; only what is left of the frame goes to emission.
        const double used = std::min(delayLeft_, seconds);
        delayLeft_ -= used;
        seconds -= used;
        if (seconds <= 0.0) {
            return;
        }
    }
    // A zero duration would leave the loop below without progress.
    const double duration = std::max(0.0001f, main.duration);
    for (int loops = 0; seconds > 0.0 && !finished_; ++loops) {
        const double to = time_ + seconds;
        if (to < duration) {
            EmitWindow(time_, to, 0.0);
            time_ = to;
            break;
        }
        // The frame crosses the loop's end. With duration 1, time 0.9 and a frame of 0.25 s, the
        // window 0.9 to 1.0 is emitted with 0.15 s following it, and the next pass covers 0 to
        // 0.15 of the new loop.
        seconds = to - duration;
        EmitWindow(time_, duration, seconds);
        if (!main.loop) {
            time_ = duration;
            finished_ = true;
            break;
        }
        time_ = 0.0;
        // Bursts fire again in each loop, while rateCarry_ is kept so that the rate runs on evenly
        // across the seam.
        burstsDone_.assign(emission.bursts.size(), 0);
        // Bounds the work when the frame is far longer than the duration: a one-second frame at
        // the 0.0001 s minimum would need about 10000 loops. The rest of the frame is dropped.
        if (loops >= kMaxLoopsPerStep) {
            break;
        }
    }
}

// Emits what falls due in [from, to) of the current loop (`after`: seconds of the frame that follow the
// window); each particle is aged by the part of the frame after its birth, so the stream looks the same
// at any frame rate.
void ParticleSystem::EmitWindow(double from, double to, double after) {
    if (!emission.enabled || to <= from) {
        return;
    }
    // The burst list may have been edited since the restart; added entries start with no cycles
    // done.
    if (burstsDone_.size() != emission.bursts.size()) {
        burstsDone_.resize(emission.bursts.size(), 0);
    }
    // Bursts and the rate, in time order.
    struct Due {
        double at;
        int count;
    };
    std::vector<Due> due;
    for (std::size_t i = 0; i < emission.bursts.size(); ++i) {
        const Burst& b = emission.bursts[i];
        const int cycles = std::max(1, b.cycles);
        while (burstsDone_[i] < cycles) {
            // A burst at 0.5 with 3 cycles and an interval of 0.2 is due at 0.5, 0.7 and 0.9. The
            // done count remembers the next cycle between windows, and a time at or beyond the
            // duration is never reached. Cycles that passed while emission was off are counted
            // here without emitting.
            const double at = b.time + burstsDone_[i] * std::max(0.0f, b.repeatInterval);
            if (at >= to) {
                break;
            }
            ++burstsDone_[i];
            if (at < from) {
                continue;  // skipped over by a restart within the loop
            }
            // Each cycle is decided by its own draw, and a probability of 1 or more uses none.
            if (b.probability >= 1.0f || EngineRandom::Value() <= b.probability) {
                due.push_back(Due{at, static_cast<int>(std::lround(b.count.Draw()))});
            }
        }
    }
    if (emission.rateOverTime > 0.0f) {
        const double rate = emission.rateOverTime;
        // With a carry of 0.5, rate 10 and a window of 0.2 s the total is 2.5: two particles, due
        // 0.05 and 0.15 s into the window, and 0.5 is carried on. Without the carry, low rates at
        // short frames would never emit.
        const double total = rateCarry_ + rate * (to - from);
        const auto n = static_cast<int>(std::floor(total));
        for (int k = 0; k < n; ++k) {
            due.push_back(Due{from + ((k + 1) - rateCarry_) / rate, 1});
        }
        rateCarry_ = total - n;
    }
    // The sort is stable, so at equal times bursts come before rate particles and keep their list
    // order. The order decides which particles still fit under maxParticles.
    std::stable_sort(due.begin(), due.end(), [](const Due& a, const Due& b) { return a.at < b.at; });
    for (const Due& d : due) {
        for (int k = 0; k < d.count; ++k) {
            // The age at the end of the frame is the rest of the window plus what follows it: due
            // at 0.95 in a window ending at 1.0 with 0.15 s after it gives 0.2 s. The max absorbs
            // a due time that rounding put slightly past the window.
            EmitAt(std::max(0.0, to - d.at) + after);
        }
    }
}

}  // namespace Runtime
