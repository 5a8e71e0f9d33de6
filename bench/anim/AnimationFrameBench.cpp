// One frame of the animation phase: banners with a three-curve looping clip and event, and burst
// particle systems the size of the table's effects.
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/anim/Animator.h"
#include "engine/harness/Harness.h"
#include "engine/particles/ParticleSystem.h"

namespace {

using namespace Runtime;

// Times one harness step over two kinds of animated load: UI banners driven by animators and
// particle systems that keep emitting. Each benchmark builds its scene once in its own Harness,
// with the object count taken from the benchmark argument, and runs some frames untimed so that
// the loop measures a scene already in motion. The banners share one controller and each also
// carries a component that counts animation events.
class Listener : public Component, public AnimationEventReceiver {
public:
    int heard = 0;
    void OnAnimationEvent(const AnimationEvent& /*event*/) override { ++heard; }
};

// Every curve has keys at 0 s and 0.5 s, and the event at 0.25 s falls halfway between them.
// Looping keeps the curves and the event active however many frames the benchmark runs.
std::shared_ptr<AnimatorController> BannerController() {
    auto clip = std::make_shared<AnimationClip>("Show");
    // Writes the same number into all four value slots, so one helper serves the two-component
    // scale and the one-component rotation and alpha.
    auto curve = [](AnimatedProperty p, int components, float a, float b) {
        AnimationCurve c;
        c.property = p;
        c.components = components;
        AnimationKey k0;
        k0.time = 0.0;
        k0.value = {a, a, a, a};
        AnimationKey k1;
        k1.time = 0.5;
        k1.value = {b, b, b, b};
        k1.ease = Ease::OutBack;
        c.keys = {k0, k1};
        return c;
    };
    clip->AddCurve(curve(AnimatedProperty::Scale, 2, 0.0f, 1.0f));
    clip->AddCurve(curve(AnimatedProperty::Rotation, 1, -10.0f, 0.0f));
    clip->AddCurve(curve(AnimatedProperty::Alpha, 1, 0.0f, 1.0f));
    clip->AddEvent(0.25, "OnHalf");
    clip->SetLooping(true);
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState("Show", clip);
    return controller;
}

void BM_AnimatorsFrame(benchmark::State& state) {
    Harness h;
    World& w = h.world();
    GameObject& canvas = w.CreateUiObject("Canvas");
    canvas.AddComponent<Canvas>();
    const auto controller = BannerController();
    for (int i = 0; i < state.range(0); ++i) {
        GameObject& g = w.CreateUiObject("Banner" + std::to_string(i), &canvas.transform());
        g.AddComponent<Image>();
        g.AddComponent<Listener>();
        g.AddComponent<Animator>().SetController(controller);
    }
    // The first two frames run outside the timed loop, which keeps any first-frame work out of the
    // result.
    h.Step(2);
    for (auto _ : state) {
        h.Step(1);
    }
}
BENCHMARK(BM_AnimatorsFrame)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_ParticlesFrame(benchmark::State& state) {
    Harness h;
    World& w = h.world();
    for (int i = 0; i < state.range(0); ++i) {
        auto& ps = w.CreateObject("Smoke" + std::to_string(i)).AddComponent<ParticleSystem>();
        // Lifetimes between 0.5 and 1.0 average 0.75 s, so at 40 particles a second about 40 *
        // 0.75 = 30 are alive. The longest life equals the one-second warm-up, so the count has
        // levelled off when timing starts.
        ps.main.startLifetime = {0.5f, 1.0f};
        ps.main.startSpeed = {50.0f, 150.0f};
        ps.main.gravity = 100.0f;
        ps.emission.rateOverTime = 40.0f;
        ps.sizeOverLifetime.enabled = true;
        ps.sizeOverLifetime.size.keys = {{0.0f, 1.0f}, {1.0f, 0.0f}};
        ps.colorOverLifetime.enabled = true;
        ps.colorOverLifetime.color.keys = {{0.0f, Color::White()}, {1.0f, Color::Clear()}};
    }
    h.StepSeconds(1.0);  // about 30 particles alive in each
    for (auto _ : state) {
        h.Step(1);
    }
}
BENCHMARK(BM_ParticlesFrame)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
