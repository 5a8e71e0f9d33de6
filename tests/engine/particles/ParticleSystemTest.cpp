/*
 * Drives particle systems through a harness that advances a small world in frames of fixed length,
 * then checks counts, ages, positions and play states. The tests of the system itself take a quiet
 * one from MakeSystem, switch on just the settings they need, start it, step the harness and read
 * the particles back. Expected values are worked out from the frame length, which is 1/64 s for a
 * harness built without options, so the times add up exactly in binary.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "base/EngineRandom.h"
#include "engine/GameObject.h"
#include "engine/harness/Harness.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"

namespace {

using DEZoveDaz::Util::ScopedRandomSource;
using DEZoveDaz::Util::SeededRandomSource;
using Runtime::Harness;
using Runtime::ParticleSystem;
using Runtime::Vector3;

Runtime::HarnessOptions Frames(double seconds) {
    Runtime::HarnessOptions o;
    o.frameSeconds = seconds;
    return o;
}

// A system that emits only what a test asks for, straight up at a fixed speed.
ParticleSystem& MakeSystem(Harness& h, const char* name = "Sparks", Runtime::Transform* parent = nullptr) {
    Runtime::GameObject& go = h.world().CreateObject(name, parent);
    auto& ps = go.AddComponent<ParticleSystem>();
    // Setting this after the component was added is still in time, because playing on awake waits
    // for the next frame.
    ps.main.playOnAwake = false;
    ps.main.loop = false;
    ps.main.duration = 1.0f;
    ps.main.startLifetime = 0.5f;
    // At zero speed a particle stays where it was born until a test adds speed, gravity or another
    // pull.
    ps.main.startSpeed = 0.0f;
    ps.emission.rateOverTime = 0.0f;
    ps.shape.enabled = false;
    return ps;
}

// Uses one frame length that divides the times evenly and one that does not. With 0.3125 s the
// half-second life runs out within the second frame and is noticed at 0.625 s; the one-second
// duration runs out within the fourth and is noticed at 1.25 s.
TEST(ParticleSystem, ABurstEmitsItsCountOnceAndTheSystemEndsAfterItsParticlesAndDuration) {
    for (const double frame : {1.0 / 64, 0.3125}) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        Harness h(Frames(frame));
        ParticleSystem& ps = MakeSystem(h);
        ps.emission.bursts = {{0.0f, 12.0f}};
        ps.Play();
        EXPECT_TRUE(ps.isPlaying());
        EXPECT_TRUE(ps.isEmitting());
        h.Step(1);
        EXPECT_EQ(ps.particleCount(), 12);
        double gone = -1.0;
        double stopped = -1.0;
        // The limit ends the loop if the system never stops; the times then stay at -1 and the
        // checks below fail. Frames of 1/64 s need 64 steps, well inside it.
        for (int i = 0; i < 200 && stopped < 0.0; ++i) {
            h.Step(1);
            const double now = h.world().Time().TimeSinceStart();
            EXPECT_LE(ps.particleCount(), 12);
            if (gone < 0.0 && ps.particleCount() == 0) {
                gone = now;
            }
            if (!ps.isPlaying()) {
                stopped = now;
            }
        }
        // Born at 0 with half a second to live; the system plays out its one-second duration.
        EXPECT_DOUBLE_EQ(gone, std::ceil(0.5 / frame - 1e-9) * frame);
        // Taking off 1e-9 keeps an exact quotient from being rounded up by a frame: 1.0 / (1/64)
        // has to give 64, not 65.
        EXPECT_DOUBLE_EQ(stopped, std::ceil(1.0 / frame - 1e-9) * frame);
        EXPECT_TRUE(ps.isStopped());
    }
}

TEST(ParticleSystem, RepeatedAndRandomBurstsAndTheParticleCap) {
    SeededRandomSource source(7);
    ScopedRandomSource seeded(source);
    Harness h(Frames(0.25));  // one frame covers all three cycles
    ParticleSystem& ps = MakeSystem(h);
    // The first burst fires three times, 0.1 s apart, at 0, 0.1 and 0.2 s, and gives 15 particles.
    // The second draws its count between 10 and 20, so the total lies between 25 and 35.
    ps.emission.bursts = {{0.0f, 5.0f, 3, 0.1f}, {0.05f, {10.0f, 20.0f}}};
    ps.Play();
    h.Step(1);
    EXPECT_GE(ps.particleCount(), 25);
    EXPECT_LE(ps.particleCount(), 35);
    // At 1.25 s the particles born up to 0.2 s are past their half second of life, so any still
    // counted would come from a later emission.
    h.StepSeconds(1.0);
    const int again = ps.particleCount();
    EXPECT_EQ(again, 0);  // nothing more: each burst cycle fires once

    ParticleSystem& capped = MakeSystem(h, "Capped");
    // The burst asks for 50, but what goes beyond the cap is dropped.
    capped.main.maxParticles = 8;
    capped.emission.bursts = {{0.0f, 50.0f}};
    capped.Play();
    h.Step(1);
    EXPECT_EQ(capped.particleCount(), 8);
}

// Particles born inside a long frame must be moved on by the rest of that frame. One born at 0.1 s
// is 0.15 s old when a 0.25 s frame ends and should stand at height 15, just as it does with short
// frames.
TEST(ParticleSystem, TheRateEmitsTheSameStreamAtAnyFrameStep) {
    std::vector<std::vector<float>> heights;
    for (const double frame : {1.0 / 64, 0.25}) {
        Harness h(Frames(frame));
        ParticleSystem& ps = MakeSystem(h);
        // Two seconds of emission outlast the one-second duration, so the system has to loop; the
        // long lifetime keeps each particle alive to be counted.
        ps.main.loop = true;
        ps.main.startLifetime = 10.0f;
        ps.main.startSpeed = 100.0f;
        ps.emission.rateOverTime = 10.0f;
        ps.Play();
        h.StepSeconds(2.0);
        std::vector<float> ys;
        for (const auto& p : ps.particles()) {
            ys.push_back(p.position.y);
        }
        // Sorting makes the comparison independent of the order in which the system stores its
        // particles.
        std::sort(ys.begin(), ys.end());
        heights.push_back(ys);
    }
    ASSERT_EQ(heights[0].size(), 20U);  // 10 a second for 2 s
    ASSERT_EQ(heights[1].size(), 20U);
    for (std::size_t i = 0; i < 20; ++i) {
        EXPECT_NEAR(heights[0][i], heights[1][i], 1e-3f) << i;
        // After sorting, index 0 is the particle born at 2.0 s, still at height 0, and index 19
        // the one born at 0.1 s, which has risen for 1.9 s to 190.
        EXPECT_NEAR(heights[0][i], 10.0f * static_cast<float>(i), 1e-3f);  // born every 0.1 s, 100 units/s
    }
}

// Everything is read at half of a one-second life, where each curve from 1 to 0 stands at 0.5. The
// curves multiply the start values: size 40 * 0.5 = 20, red 1 * 0.5, green 0.5 * 1, alpha 1 * 0.5.
TEST(ParticleSystem, SizeColourGravityAndVelocityFollowTheParticlesLife) {
    Harness h;
    ParticleSystem& ps = MakeSystem(h);
    ps.main.startLifetime = 1.0f;
    ps.main.startSize = 40.0f;
    ps.main.startColor = Runtime::Color(1, 0.5f, 0.5f, 1);
    ps.main.gravity = 100.0f;
    ps.sizeOverLifetime.enabled = true;
    ps.sizeOverLifetime.size.keys = {{0.0f, 1.0f}, {1.0f, 0.0f}};
    ps.colorOverLifetime.enabled = true;
    ps.colorOverLifetime.color.keys = {{0.0f, Runtime::Color(1, 1, 1, 1)},
                                       {1.0f, Runtime::Color(0, 1, 1, 0)}};
    ps.velocityOverLifetime.enabled = true;
    ps.velocityOverLifetime.velocity = {64.0f, 0.0f};
    ps.Emit(1);
    h.StepSeconds(0.5);
    ASSERT_EQ(ps.particleCount(), 1);
    const Runtime::Particle& p = ps.particles()[0];
    EXPECT_FLOAT_EQ(p.Age(), 0.5f);
    EXPECT_FLOAT_EQ(p.size, 20.0f);
    EXPECT_FLOAT_EQ(p.color.r, 0.5f);
    EXPECT_FLOAT_EQ(p.color.g, 0.5f);
    EXPECT_FLOAT_EQ(p.color.a, 0.5f);
    // Gravity is positive downwards: 100 units/s² for half a second gives -50. The fallen distance
    // is checked for its direction only.
    EXPECT_FLOAT_EQ(p.velocity.y, -50.0f);
    EXPECT_LT(p.position.y, 0.0f);
    // The velocity over lifetime adds 64 units/s * 0.5 s = 32 sideways, though the start speed is
    // zero.
    EXPECT_FLOAT_EQ(p.position.x, 32.0f);
}

TEST(ParticleSystem, LocalParticlesMoveWithTheEmitterWorldParticlesStayBehind) {
    Harness h;
    ParticleSystem& local = MakeSystem(h, "Local");
    ParticleSystem& world = MakeSystem(h, "World");
    world.main.simulationSpace = Runtime::ParticleSimulationSpace::World;
    for (ParticleSystem* ps : {&local, &world}) {
        ps->transform().SetPosition({100.0f, 0.0f, 0.0f});
        ps->transform().SetLocalScale({2.0f, 2.0f, 1.0f});
        ps->main.startSize = 10.0f;
        ps->Emit(1);
        // The emitter moves after the emission and no frame is stepped, so the checks below test
        // only how each space is converted to world positions.
        ps->transform().SetPosition({300.0f, 50.0f, 0.0f});
    }
    EXPECT_FLOAT_EQ(local.WorldPosition(local.particles()[0]).x, 300.0f);
    EXPECT_FLOAT_EQ(world.WorldPosition(world.particles()[0]).x, 100.0f);
    EXPECT_FLOAT_EQ(local.WorldSize(local.particles()[0]), 20.0f);
    // The emitter's scale counts in both spaces: a start size of 10 under a scale of 2 gives 20.
    EXPECT_FLOAT_EQ(world.WorldSize(world.particles()[0]), 20.0f);
}

TEST(ParticleSystem, StopClearPauseAndSimulate) {
    Harness h;
    ParticleSystem& ps = MakeSystem(h);
    ps.main.loop = true;
    ps.main.startLifetime = 1.0f;
    // At 64 a second and 64 frames a second, one particle is born per frame, so counts can be read
    // as frames.
    ps.emission.rateOverTime = 64.0f;
    ps.Play();
    h.Step(8);
    EXPECT_EQ(ps.particleCount(), 8);

    ps.Pause();
    // A paused system neither emits nor ages its particles: after 100 frames the count and the
    // first particle's age are those of frame 8.
    h.Step(100);
    EXPECT_EQ(ps.particleCount(), 8);
    EXPECT_FLOAT_EQ(ps.particles()[0].Age(), 7.0f / 64);  // the first was born at the end of frame 1
    ps.Play();
    h.Step(8);
    EXPECT_EQ(ps.particleCount(), 16);

    ps.Stop();  // the particles live out their lives
    EXPECT_FALSE(ps.isPlaying());
    EXPECT_TRUE(ps.IsAlive());
    h.Step(8);
    EXPECT_EQ(ps.particleCount(), 16);
    // The youngest particle was born in the last frame before Stop, so 8 + 64 frames take even
    // that one past its one second of life.
    h.Step(64);
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_FALSE(ps.IsAlive());

    ps.Play();
    h.Step(4);
    // Clear removes the particles but leaves the system playing, unlike Stop.
    ps.Clear();
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_TRUE(ps.isPlaying());
    ps.Stop(true, Runtime::ParticleStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(ps.particleCount(), 0);

    // The start-up screen opens with its flowers already in flight.
    ps.Simulate(4.0f);
    // Simulate runs the system ahead at once and leaves it paused, so Play is needed to carry on
    // from there.
    EXPECT_TRUE(ps.isPaused());
    EXPECT_NEAR(ps.particleCount(), 64, 1);  // one second of life at 64 a second
    ps.Play();
    EXPECT_TRUE(ps.isPlaying());
}

TEST(ParticleSystem, TheStartDelayHoldsTheFirstEmission) {
    Harness h;
    ParticleSystem& ps = MakeSystem(h);
    ps.main.startDelay = 0.25f;
    ps.emission.bursts = {{0.0f, 3.0f}};
    ps.Play();
    // Sixteen frames of 1/64 s reach exactly 0.25 s. The burst's own time of 0 counts from the end
    // of the delay, so nothing has shown yet.
    h.Step(16);
    EXPECT_EQ(ps.particleCount(), 0);
    h.Step(1);  // born at 0.25 s: a frame old
    ASSERT_EQ(ps.particleCount(), 3);
    EXPECT_FLOAT_EQ(ps.particles()[0].Age(), 1.0f / 64);
}

TEST(ParticleSystem, ParticlesCloseInOnTheirAttractionTarget) {
    Harness h;
    Runtime::GameObject& coinIcon = h.world().CreateObject("CoinIcon");
    coinIcon.transform().SetPosition({400.0f, 300.0f, 0.0f});
    ParticleSystem& ps = MakeSystem(h, "Coins");
    ps.main.startLifetime = 1.0f;
    ps.main.simulationSpace = Runtime::ParticleSimulationSpace::World;
    ps.attraction.enabled = true;
    ps.attraction.target = &coinIcon.transform();
    ps.attraction.delay = 0.5f;
    ps.attraction.strength = 1.0f;
    ps.Emit(1);
    h.StepSeconds(0.5);
    EXPECT_EQ(ps.particles()[0].position, Vector3(0.0f, 0.0f, 0.0f));  // not before the delay
    h.Step(8);
    const Vector3 mid = ps.particles()[0].position;
    EXPECT_GT(mid.x, 0.0f);
    EXPECT_LT(mid.x, 400.0f);
    // The particle starts at the origin, so its path has the slope of the target's position, 300 /
    // 400 = 0.75.
    EXPECT_FLOAT_EQ(mid.y / mid.x, 0.75f);                     // straight towards the icon
    coinIcon.transform().SetPosition({400.0f, 600.0f, 0.0f});  // it follows a moving target
    h.Step(1);
    const Vector3 turned = ps.particles()[0].position;
    EXPECT_GT(turned.y / turned.x, mid.y / mid.x);
    // With the 32 + 8 + 1 frames before, this makes 64, the whole one-second life, after which the
    // particle is gone even with a target.
    h.Step(23);
    EXPECT_EQ(ps.particleCount(), 0);
}

TEST(ParticleSystem, ChildrenFollowTheirParentAndDeactivationClears) {
    Harness h;
    ParticleSystem& parent = MakeSystem(h, "Burst");
    ParticleSystem& child = MakeSystem(h, "Glitter", &parent.transform());
    child.emission.bursts = {{0.0f, 4.0f}};
    parent.emission.bursts = {{0.0f, 2.0f}};
    // Only the parent is played; the child's burst of 4 shows that Play reaches the systems below
    // it. Deactivating the parent object likewise clears and stops both.
    parent.Play();
    EXPECT_TRUE(child.isPlaying());
    h.Step(1);
    EXPECT_EQ(child.particleCount(), 4);
    parent.gameObject().SetActive(false);
    EXPECT_EQ(parent.particleCount(), 0);
    EXPECT_EQ(child.particleCount(), 0);
    EXPECT_TRUE(child.isStopped());

    // Playing on awake: from the first frame after it became active (so code may still set it up).
    ParticleSystem& auto_ = MakeSystem(h, "Auto");
    auto_.main.playOnAwake = true;
    auto_.gameObject().SetActive(false);
    auto_.gameObject().SetActive(true);
    EXPECT_FALSE(auto_.isPlaying());
    h.Step(1);
    EXPECT_TRUE(auto_.isPlaying());
}

TEST(ParticleSystem, ASeededRandomRepeatsTheParticles) {
    std::vector<std::vector<float>> runs;
    for (int run = 0; run < 2; ++run) {
        // The source is made anew in each run so that both start from the same seed. It is
        // declared before the harness and therefore outlives it.
        SeededRandomSource source(42);
        ScopedRandomSource use(source);
        Harness h;
        ParticleSystem& ps = MakeSystem(h);
        ps.shape.enabled = true;
        ps.shape.shape = Runtime::ParticleShape::Circle;
        ps.shape.radius = 50.0f;
        ps.main.startSpeed = {100.0f, 300.0f};
        ps.main.startRotation = {0.0f, 360.0f};
        ps.emission.bursts = {{0.0f, 10.0f}};
        ps.Play();
        h.Step(3);
        std::vector<float> values;
        for (const auto& p : ps.particles()) {
            values.insert(values.end(), {p.position.x, p.position.y, p.rotation});
            EXPECT_LE(std::hypot(p.velocity.x, p.velocity.y), 300.0f + 1e-3f);
            EXPECT_GE(std::hypot(p.velocity.x, p.velocity.y), 100.0f - 1e-3f);
        }
        runs.push_back(values);
    }
    // The values are compared exactly, without a tolerance: the same seed must give the same draws
    // in the same order.
    EXPECT_EQ(runs[0], runs[1]);
}

TEST(ParticleSystem, UnscaledSystemsRunWhileTheGameStands) {
    Harness h;
    ParticleSystem& scaled = MakeSystem(h, "Scaled");
    ParticleSystem& unscaled = MakeSystem(h, "Unscaled");
    unscaled.main.useUnscaledTime = true;
    scaled.Emit(1);
    unscaled.Emit(1);
    h.world().Time().SetTimeScale(0.0f);
    // 64 frames are one second of unscaled time, twice the particles' life. At time scale 0 the
    // scaled system's particle does not age at all.
    h.Step(64);
    EXPECT_EQ(scaled.particleCount(), 1);
    EXPECT_EQ(unscaled.particleCount(), 0);
}

}  // namespace

namespace {

TEST(ParticleSystemRenderer, DrawsAQuadPerParticleWhereTheParticleIs) {
    Runtime::Harness h;
    Runtime::GameObject& go = h.world().CreateObject("Smoke");
    auto& ps = go.AddComponent<ParticleSystem>();
    auto& graphic = go.AddComponent<Runtime::ParticleSystemRenderer>();
    ps.main.playOnAwake = false;
    ps.main.startSize = 8.0f;
    ps.main.startRotation = 15.0f;
    ps.main.startColor = Runtime::Color(1, 0, 0, 0.5f);
    ps.main.startSpeed = 0.0f;
    ps.shape.enabled = false;
    ps.renderer.sprite = std::make_shared<Runtime::Sprite>("dot", Runtime::Vector2{16, 16});
    go.transform().SetPosition({200.0f, 100.0f, 0.0f});
    go.transform().SetLocalScale({2.0f, 2.0f, 1.0f});
    go.transform().SetLocalEulerAngles({0.0f, 0.0f, 30.0f});
    ps.Emit(2);
    std::vector<Runtime::DrawQuad> quads;
    // No frame is stepped: emitted particles can be drawn at once, at the place of the emitter.
    graphic.CollectQuads(quads);
    ASSERT_EQ(quads.size(), 2U);
    EXPECT_EQ(quads[0].center, Runtime::Vector2(200.0f, 100.0f));
    // The object's transform goes into each quad: size 8 * 2 = 16, and rotation 30 + 15 = 45
    // degrees.
    EXPECT_EQ(quads[0].size, Runtime::Vector2(16.0f, 16.0f));
    EXPECT_FLOAT_EQ(quads[0].rotation, 45.0f);
    EXPECT_EQ(quads[0].color, Runtime::Color(1, 0, 0, 0.5f));
    EXPECT_EQ(graphic.QuadSprite(), ps.renderer.sprite);
    EXPECT_FALSE(graphic.raycastTarget());
}

}  // namespace
