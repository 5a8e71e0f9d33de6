// The change from the hub to the card table and from the table back to the hub, as the program makes it:
// the program's own set-up, the scene load and the frames until the new scene's screen is up, headless
// (sprites known by their size, no drawing), wall time.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "TableTestSupport.h"
#include "app/ProgramScenes.h"
#include "base/DateTime.h"
#include "base/WallClock.h"
#include "engine/SceneManager.h"
#include "engine/harness/Harness.h"
#include "engine/prefs/PreferenceStore.h"
#include "foundation/save/GameDataManager2.h"
#include "foundation/staticdata/SdbManager.h"
#include "foundation/ui/ScreenManager.h"
#include "hub/economy/VelkGameUtil.h"

namespace {

struct Program {
    std::unique_ptr<Runtime::PreferenceStore> store = Runtime::PreferenceStore::OpenInMemory();
    Runtime::ScopedPreferenceStore useStore{*store};
    DEZoveDaz::Util::ManualWallClock clock{DEZoveDaz::Util::DateTime(2024, 6, 3, 10, 0, 0)};
    DEZoveDaz::Util::ScopedWallClock useClock{clock};
    Runtime::Harness h{Options()};

    static Runtime::HarnessOptions Options() {
        Runtime::HarnessOptions o;
        o.assetRoot = TableTest::AssetRoot();
        return o;
    }
    Program() {
        DEZoveDaz::Data::GameDataManager2::ResetForTesting();
        Zanpo::Util::VelkGameUtil::ForgetSetting();
        TableTest::RegisterSvgSizeLoader(h.world().Resources());
        DEZoveDaz::NewSdb::SdbManager::SetAssetRoot(TableTest::AssetRoot());
        Zanpo::App::PrepareTheGame(h.world(), false);
    }
    ~Program() {
        Zanpo::Util::VelkGameUtil::ForgetSetting();
        DEZoveDaz::Data::GameDataManager2::ResetForTesting();
    }
    // Loads the scene and steps until its screen is the current one.
    void Change(const std::string& scene, const std::string& screen) {
        h.LoadScene(scene);
        h.StepUntil([&] { return DEZoveDaz::UI::ScreenManager::Instance()->CurScreenType() == screen; }, 600);
    }
};

void BM_HubToTable(benchmark::State& state) {
    Program p;
    p.Change("VelkScene", "VelkScreen");
    for (auto _ : state) {
        p.Change("ZanpoScene", "InGameScreen");
        state.PauseTiming();
        p.Change("VelkScene", "VelkScreen");
        state.ResumeTiming();
    }
}

void BM_TableToHub(benchmark::State& state) {
    Program p;
    p.Change("VelkScene", "VelkScreen");
    for (auto _ : state) {
        state.PauseTiming();
        p.Change("ZanpoScene", "InGameScreen");
        state.ResumeTiming();
        p.Change("VelkScene", "VelkScreen");
    }
}

BENCHMARK(BM_HubToTable)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->UseRealTime();
BENCHMARK(BM_TableToHub)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->UseRealTime();

}  // namespace
