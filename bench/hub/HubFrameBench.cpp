// One whole frame of the hub at 1920 x 1080 on SDL's software renderer: the district's ground, all ten
// buildings owned with their fee tags bobbing and their idle bounce, the six walking characters and the
// HUD over them (the currency bar, the profile, the side buttons, the rent button with its bubble, the play
// button), with the frame loop around the drawing.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "base/DateTime.h"
#include "base/WallClock.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/harness/Harness.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/sdl/FontLibrary.h"
#include "engine/sdl/OffscreenView.h"
#include "foundation/save/GameDataManager2.h"
#include "foundation/staticdata/SdbManager.h"
#include "hub/economy/VelkGameUtil.h"
#include "hub/hud/EarnMoneyButton.h"
#include "hub/hud/HubHudScene.h"
#include "hub/hud/ProfileButton.h"
#include "hub/hud/TopMoneyBar.h"
#include "hub/map/BuildingManager.h"
#include "hub/map/Characters.h"
#include "hub/map/HubMapScene.h"
#include "hub/map/MapCamera.h"
#include "hub/map/ZoomInZoomOut.h"
#include "hub/staticdata/VelkGameResources.h"
#include "playerdata/GameData.h"
#include "playerdata/GameSetting.h"
#include "playerdata/UserData.h"

namespace {

// Builds the hub map and its HUD on two root canvases, brings them to a steady running state and
// times whole frames, drawing included. The save data, static data and settings are process-wide,
// so they are prepared before the scene is built and cleared again at the end. Two environment
// variables can change the zoom or hide parts of the scene before the timing, to see what each
// costs.
Runtime::GameObject& RootCanvas(Runtime::World& world, const char* name, int order) {
    Runtime::GameObject& canvas = world.CreateUiObject(name);
    canvas.AddComponent<Runtime::Canvas>().SetSortingOrder(order);
    canvas.AddComponent<Runtime::CanvasScaler>();
    return canvas;
}

void BM_HubFrame(benchmark::State& state) {
    // The store and the clock are declared before the scoped objects that refer to them. Locals
    // are destroyed in reverse order, so each scope ends while its target still exists.
    auto store = Runtime::PreferenceStore::OpenInMemory();
    Runtime::ScopedPreferenceStore useStore(*store);
    // A manual clock gives every run the same date and time, whatever the machine's own clock
    // says.
    DEZoveDaz::Util::ManualWallClock clock(DEZoveDaz::Util::DateTime(2024, 6, 1, 10, 0, 0));
    DEZoveDaz::Util::ScopedWallClock useClock(clock);
    Runtime::Sdl::ScopedFontMetrics metrics;
    Runtime::HarnessOptions options;
    options.assetRoot = ZANPO_ASSET_DIR;
    Runtime::Harness h(options);
    Runtime::World& w = h.world();
    Runtime::Sdl::OffscreenView view(w);
    view.DrawEachFrame(true);

    // Google Benchmark calls this function several times in one process, so state left by an
    // earlier call is dropped before fresh user and game data go in.
    DEZoveDaz::Data::GameDataManager2::ResetForTesting();
    DEZoveDaz::Data::GameDataManager2::PreInit(std::make_shared<Data::UserData>(),
                                               std::make_shared<Data::GameData>(), nullptr);
    auto user = DEZoveDaz::Data::GameDataManager2::GetData<Data::UserData>();
    Velk::Sdb::RegisterHubSdbTypes();
    Zanpo::Sdb::GameSetting::RegisterSdbType();
    DEZoveDaz::NewSdb::SdbManager::SetAssetRoot(ZANPO_ASSET_DIR);
    DEZoveDaz::NewSdb::SdbManager::InitSdbManager({"Sdb/Velk", "Sdb/Common"});
    Zanpo::Util::VelkGameUtil::ForgetSetting();
    // Ten indices, 0 to 9, make every building owned, so each one is part of the measured frame.
    user->haveBuildingIndexList = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    // One second before the manual clock's present time, so the rent is already due when the HUD
    // is set up.
    user->nextCanEarnMoneyTime = clock.Now().AddSeconds(-1);
    user->userName.val = "화투왕";

    // Optionals let both be filled inside the build scope below, outlive it, and be released by
    // hand before the shared data is torn down.
    std::optional<Velk::UI::HubHud> hud;
    std::optional<Velk::HubMap> map;
    {
        Runtime::World::BuildScope scope(w);
        Runtime::GameObject& background = RootCanvas(w, "BackgroundCanvas", 0);
        Runtime::GameObject& mapRoot = w.CreateUiObject("Map", &background.transform());
        mapRoot.rectTransform()->StretchToParent();
        // Sorting order 10 against the background's 0 puts the HUD above the map.
        Runtime::GameObject& canvas = RootCanvas(w, "Canvas", 10);
        Runtime::GameObject& screen = w.CreateUiObject("VelkScreen", &canvas.transform());
        screen.rectTransform()->StretchToParent();
        hud.emplace(Velk::UI::HubHudScene::Build(screen));
        // The HUD must exist first, because the map's build takes it as an argument.
        map.emplace(Velk::HubMapScene::Build(mapRoot, *hud));
    }
    h.Step();
    map->zoomInZoomOut.PreInit();
    map->buildingManager.PreInit();
    hud->topMoneyBar.PreInit();
    hud->earnMoneyButton.PreInit();
    map->buildingManager.InitBuildings();
    hud->profileButton.UpdateProfileButton();
    h.StepSeconds(3.0);  // the characters are on their walks, the buildings bounce
    // Without ZOOM the camera keeps the size it has after the warm-up. The value must begin with a
    // number, since std::stof throws otherwise.
    if (const char* zoom = std::getenv("ZOOM")) {
        map->camera.orthographicSize = std::stof(zoom);
        map->zoomInZoomOut.StopPosLerp();
        h.Step(2);
    }
    if (const char* hide = std::getenv("HIDE")) {
        for (const char* path :
             {"BackgroundCanvas/Map/MapView/Ground", "Canvas", "BackgroundCanvas/Map/MapView/BackRow",
              "BackgroundCanvas/Map/MapView/FrontRow", "TopBarCanvas"}) {
            if (std::string(hide).find(path) != std::string::npos) {
                h.Find(path)->SetActive(false);
            }
        }
    }

    for (auto _ : state) {
        h.Step();
    }
    // These figures describe the last frame drawn, not an average over the run.
    state.counters["images"] = view.Renderer().LastStats().images;
    state.counters["texts"] = view.Renderer().LastStats().texts;
    state.counters["characters"] = static_cast<double>(map->characterManager.Characters().size());
    state.SetItemsProcessed(state.iterations());
    // Released while the world and the static data are still there, as the harness is destroyed
    // only when the function returns.
    hud.reset();
    map.reset();
    Zanpo::Util::VelkGameUtil::ForgetSetting();
    DEZoveDaz::NewSdb::SdbManager::ReleaseAllSdb();
    DEZoveDaz::Data::GameDataManager2::ResetForTesting();
}

// CPU time is taken for the whole process, so work on other threads counts too. Only the
// aggregates of the five repetitions are printed.
BENCHMARK(BM_HubFrame)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->MeasureProcessCPUTime();

}  // namespace
