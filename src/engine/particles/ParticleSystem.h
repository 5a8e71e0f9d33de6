#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "engine/Asset.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/World.h"

namespace Runtime {

class Transform;

// A value drawn between two bounds for each particle (the engine random, so a seeded source repeats it).
struct MinMax {
    float min = 0.0f;
    float max = 0.0f;

    constexpr MinMax() = default;
    constexpr MinMax(float v) : min(v), max(v) {}  // NOLINT: a constant
    constexpr MinMax(float lo, float hi) : min(lo), max(hi) {}
    float Draw() const;
};

// A colour drawn between two colours (one blend for all channels).
struct ColorRange {
    Color min = Color::White();
    Color max = Color::White();

    constexpr ColorRange() = default;
    constexpr ColorRange(Color c) : min(c), max(c) {}  // NOLINT: a constant
    constexpr ColorRange(Color a, Color b) : min(a), max(b) {}
    Color Draw() const;
};

// A multiplier over a particle's life (0 = born, 1 = dies): straight lines between keys, held outside
// them; 1 without keys.
struct LifetimeCurve {
    std::vector<std::pair<float, float>> keys;
    float Evaluate(float life) const;
};

// A colour over a particle's life; white without keys.
struct LifetimeGradient {
    std::vector<std::pair<float, Color>> keys;
    Color Evaluate(float life) const;
};

enum class ParticleSimulationSpace {
    Local,  // particles move with the emitter
    World,  // particles stay where they were emitted
};

enum class ParticleShape {
    Cone,    // from a line of width 2 x radius along x, up (+y) within +-angle degrees
    Circle,  // from a disc of the radius, outwards, within `arc` degrees from +x
    Box,     // from a box of boxSize, up (+y)
};

enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };

struct Particle {
    Vector3 position;  // in the simulation space (the emitter's local space or the world)
    Vector3 velocity;  // units a second, same space
    float startLifetime = 1.0f;
    float remainingLifetime = 1.0f;
    float startSize = 1.0f;
    float size = 1.0f;      // the start size times the size over lifetime
    float rotation = 0.0f;  // degrees about z
    Color startColor = Color::White();
    Color color = Color::White();  // the start colour times the colour over lifetime

    float Age() const { return startLifetime - remainingLifetime; }
};

// Emits, moves and ages particles; drawn as quads of the renderer module's sprite. Sizes, speeds,
// gravity and shapes are in the emitter's local units; in world space they are converted with the
// emitter's placement when a particle is born. Runs in the animation phase on scaled time (unless
// main.useUnscaledTime). Times of bursts count from the start of each loop of `duration`.
//     auto& ps = object.AddComponent<Runtime::ParticleSystem>();
//     ps.main.loop = false;  ps.main.startLifetime = {0.6f, 0.9f};  ps.main.startSpeed = {200, 400};
//     ps.emission.rateOverTime = 0;  ps.emission.bursts = {{0.0f, {12, 16}}};
//     ps.Play();
class ParticleSystem : public Component {
public:
    struct MainModule {
        float duration = 5.0f;
        bool loop = true;
        MinMax startDelay = 0.0f;
        MinMax startLifetime = 5.0f;
        MinMax startSpeed = 5.0f;
        MinMax startSize = 1.0f;
        MinMax startRotation = 0.0f;  // degrees
        ColorRange startColor;
        float gravity = 0.0f;  // units a second squared, pulling towards -y
        ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
        bool playOnAwake = true;  // starts in the first animation phase after the object becomes active
        int maxParticles = 1000;
        bool useUnscaledTime = false;
    } main;

    struct Burst {
        float time = 0.0f;
        MinMax count = 30.0f;
        int cycles = 1;
        float repeatInterval = 0.01f;
        float probability = 1.0f;
    };
    struct EmissionModule {
        bool enabled = true;
        float rateOverTime = 10.0f;  // particles a second
        std::vector<Burst> bursts;
    } emission;

    struct ShapeModule {
        bool enabled = true;
        ParticleShape shape = ParticleShape::Cone;
        float radius = 1.0f;
        float angle = 25.0f;  // cone half-angle, degrees
        float arc = 360.0f;   // circle arc, degrees
        Vector2 boxSize{1.0f, 1.0f};
    } shape;

    // A velocity added to every particle's own (the big-win effect reads its constants).
    struct VelocityOverLifetimeModule {
        bool enabled = false;
        Vector2 velocity;
    } velocityOverLifetime;

    struct SizeOverLifetimeModule {
        bool enabled = false;
        LifetimeCurve size;
    } sizeOverLifetime;

    struct ColorOverLifetimeModule {
        bool enabled = false;
        LifetimeGradient color;
    } colorOverLifetime;

    // Pulls particles towards a point (the target's world position, or `point` without a target): after
    // `delay` seconds of a particle's life, each frame it moves to lerp(position, destination, t) with
    // t = strength x (age - delay) / (lifetime - delay), so at the end of its life it closes `strength` of
    // the remaining distance. The coins that fly into the money bar work this way.
    struct AttractionModule {
        bool enabled = false;
        Ref<Transform> target;
        Vector3 point;
        float delay = 0.0f;
        float strength = 0.5f;
    } attraction;

    struct RendererModule {
        std::shared_ptr<Sprite> sprite;  // none: plain squares of the particle colour
    } renderer;

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);
    // Runs `seconds` of simulation at once (from the start when restart), then holds the system paused:
    // Play goes on from there.
    void Simulate(float seconds, bool withChildren = true, bool restart = true);
    // Emits particles now, playing or not.
    void Emit(int count);

    bool isPlaying() const { return state_ == State::Playing; }
    bool isPaused() const { return state_ == State::Paused; }
    bool isStopped() const { return state_ == State::Stopped; }
    bool isEmitting() const;
    // Playing, or stopped with particles still alive.
    bool IsAlive() const { return isPlaying() || !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    // Seconds into the current loop.
    float time() const { return static_cast<float>(time_); }

    const std::vector<Particle>& particles() const { return particles_; }
    int GetParticles(std::vector<Particle>& out) const;
    // Replaces the living particles (those with no remaining life are dropped).
    void SetParticles(const std::vector<Particle>& particles);
    // A particle's position and size in the world (where it is drawn).
    Vector3 WorldPosition(const Particle& p) const;
    float WorldSize(const Particle& p) const;

    // Advances by frame seconds; the animation phase calls it.
    void Step(double frameSeconds);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    enum class State { Stopped, Playing, Paused };
    std::vector<ParticleSystem*> Family(bool withChildren);
    void Restart();
    void EmitAt(double preAge);
    void Move(Particle& p, double seconds, const Vector3& destination, bool attract) const;
    Vector3 Destination() const;
    void RunEmission(double seconds);
    void EmitWindow(double from, double to, double after);

    State state_ = State::Stopped;
    std::vector<Particle> particles_;
    double time_ = 0.0;       // seconds into the current loop
    double delayLeft_ = 0.0;  // of the start delay
    double rateCarry_ = 0.0;  // a fraction of a particle owed by the rate
    std::vector<int> burstsDone_;
    bool finished_ = false;  // a non-looping system has passed its duration
    bool autoPlay_ = false;  // enabled since the last step: playOnAwake applies
};

// The particle systems of one world, stepped in its animation phase in the order they were enabled.
class ParticleSimulation final : public WorldExtension {
public:
    explicit ParticleSimulation(World& world);
    ~ParticleSimulation() override;
    ParticleSimulation(const ParticleSimulation&) = delete;
    ParticleSimulation& operator=(const ParticleSimulation&) = delete;

    static ParticleSimulation& Of(World& world) { return world.Extension<ParticleSimulation>(); }
    void Add(ParticleSystem& system);
    void Remove(const ParticleSystem& system);

private:
    void Frame();
    World& world_;
    std::vector<Ref<ParticleSystem>> systems_;
    int hook_ = 0;
};

}  // namespace Runtime
