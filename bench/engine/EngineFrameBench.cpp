// One frame of a UI scene of 1,000 objects, each with an endless tween and a running routine.
#include <benchmark/benchmark.h>

#include "engine/Canvas.h"
#include "engine/Graphic.h"
#include "engine/harness/Harness.h"

namespace {

using namespace Runtime;

// Times a frame in which every card has a tween that never ends and a coroutine that never
// returns, so the load does not fade during the run. The coroutine loops forever but suspends at
// both awaits, handing control back to the frame loop.
class Bobber : public Component {
public:
    int ticks = 0;
    Routine Run() {
        for (;;) {
            co_await WaitSeconds(0.05f);
            ++ticks;
            co_await NextFrame();
        }
    }
};

void BM_FrameWithTweensAndRoutines(benchmark::State& state) {
    Harness h;
    World& w = h.world();
    GameObject& canvas = w.CreateUiObject("Canvas");
    canvas.AddComponent<Canvas>();
    canvas.AddComponent<CanvasScaler>();
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        GameObject& g = w.CreateUiObject("Card" + std::to_string(i), &canvas.transform());
        // Lays the cards out in rows of 40, 40 units apart: card 85 gets column 5 and row 2, so
        // (200, 80).
        g.rectTransform()->SetAnchoredPosition(
            {static_cast<float>(i % 40) * 40.0f, static_cast<float>(i / 40) * 40.0f});
        g.AddComponent<Image>();
        // Durations run from 1.0 to 1.6 in seven steps, so the cards do not all turn round on the
        // same frame.
        Tweens::LocalMoveY(g.transform(), 500.0f, 1.0f + static_cast<float>(i % 7) * 0.1f)
            .SetLoops(-1, LoopType::Yoyo)
            .SetEase(Ease::InOutQuad);
        auto& b = g.AddComponent<Bobber>();
        b.StartRoutine(b.Run());
    }
    h.Step(2);
    for (auto _ : state) {
        h.Step();
    }
    state.counters["objects"] = count;
    // Counts frames, not objects, so the items rate reads as frames per second.
    state.SetItemsProcessed(state.iterations());
}

BENCHMARK(BM_FrameWithTweensAndRoutines)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
