// The card table of the real scene, headless on the virtual clock.
//   BM_TableFrame: one frame of the table in mid-game (every card dealt, a few turns played, no popup),
//     drawn at 1920 x 1080 by SDL's software renderer. The game is frozen (time scale 0) while it is
//     measured, so every frame draws the same table.
//   BM_TurnStartSimulation: the simulated result saved at a turn start (simulator and save).
//   BM_AutoPlayedGameFrame: the frames of whole games with the user's seat on auto play, not drawn: the
//     turn manager's routine, the simulator call at every turn start, the board's animations and the
//     rest of the frame loop. Reported per frame, with the slowest frame of the game.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/sdl/FontLibrary.h"
#include "engine/sdl/OffscreenView.h"
#include "foundation/ui/PopupManager2.h"
#include "match/flow/TableVisit.h"
#include "records/ZanpoGlobalValue.h"

namespace {

using MatchFlowTest::Player;
using MatchFlowTest::TableVisit;
using MatchFlowTest::VisitOptions;

// Plays by presses until the user has had `turns` turns and no popup shows.
bool PlayInto(TableVisit& v, Player& person, int turns) {
    return person.PlayUntil(
        [&] {
            return person.turnsChecked >= turns && v.Board().canCardTouch &&
                   ZIDer::Popup::PopupManager2::Instance()->TopShowingPopup() == nullptr;
        },
        900.0);
}

void BM_TableFrame(benchmark::State& state) {
    Runtime::Sdl::ScopedFontMetrics fonts;
    Runtime::Sdl::OffscreenView* view = nullptr;
    VisitOptions options;
    options.beforeBuild = [&view](Runtime::World& w) -> std::shared_ptr<void> {
        auto v = std::make_shared<Runtime::Sdl::OffscreenView>(w);
        view = v.get();
        return v;
    };
    TableVisit v(options);
    Player person(v, 7);
    if (!PlayInto(v, person, 4)) {
        state.SkipWithError("the game did not reach the user's fourth turn");
        return;
    }
    Runtime::Time::SetTimeScale(0.0f);
    view->DrawEachFrame(true);
    for (auto _ : state)
        v.h.Step();
    view->DrawEachFrame(false);
}
BENCHMARK(BM_TableFrame)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The turn manager's heaviest step, at the start of every turn: the outcome simulator plays the rest of the
// game on copies and the result is written into the save (an in-memory store here).
void BM_TurnStartSimulation(benchmark::State& state) {
    TableVisit v;
    Player person(v, 7);
    if (!PlayInto(v, person, 3)) {
        state.SkipWithError("the game did not reach the user's third turn");
        return;
    }
    for (auto _ : state)
        v.Flow().SaveGameSimulatedResultData();
}
BENCHMARK(BM_TurnStartSimulation)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_AutoPlayedGameFrame(benchmark::State& state) {
    double slowest = 0.0;
    long frames = 0;
    double total = 0.0;
    for (auto _ : state) {
        TableVisit v;
        Player person(v, static_cast<std::uint32_t>(frames + 1));
        // The first-player draw by hand, then the auto-play button once the deal shows it.
        while (!Zanpo::ZanpoGlobalValue::isAutoPlaying && !v.Ready("GameResultPopup")) {
            auto* button = v.Board().autoPlayButtonObj.Get();
            if (button != nullptr && button->activeInHierarchy()) {
                v.h.Tap("Canvas/ScreenRoot/InGameScreen/Table/AutoPlayButton");
                break;
            }
            person.Step();
        }
        while (!v.Ready("GameResultPopup")) {
            const auto start = std::chrono::steady_clock::now();
            v.h.Step();
            const double seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            slowest = std::max(slowest, seconds);
            total += seconds;
            ++frames;
            if (frames > 64L * 3600 * 10)
                break;
        }
    }
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["ms_per_frame"] = frames > 0 ? 1000.0 * total / static_cast<double>(frames) : 0.0;
    state.counters["slowest_ms"] = 1000.0 * slowest;
}
BENCHMARK(BM_AutoPlayedGameFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
