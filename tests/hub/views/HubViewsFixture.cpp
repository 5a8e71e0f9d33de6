/*
 * Brings up a complete hub for view tests and drives it with pointer input. The constructor first
 * installs the state shared by the process (service settings, preferences, save, tables, sound and
 * ads), then builds the map and the HUD in one build scope and runs a frame. The views are
 * pre-initialised after that frame, unless the test asks to do it itself. The pointer helpers
 * queue an event and step a frame, so a test sees its effect on return. The destructor clears the
 * shared state again.
 */
#include "HubViewsFixture.h"

#include <gtest/gtest.h>

#include "TableTestSupport.h"
#include "engine/Asset.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioBackend.h"
#include "foundation/save/GameDataManager2.h"
#include "foundation/sound/SoundManager.h"
#include "foundation/staticdata/SdbManager.h"
#include "hub/economy/VelkGameUtil.h"
#include "hub/hud/BottomButtonAligner.h"
#include "hub/hud/EarnMoneyButton.h"
#include "hub/hud/TopMoneyBar.h"
#include "hub/map/BuildingManager.h"
#include "hub/map/BuildingTouchController.h"
#include "hub/map/ZoomInZoomOut.h"
#include "hub/staticdata/VelkGameResources.h"
#include "playerdata/GameData.h"
#include "playerdata/GameSetting.h"
#include "services/ads/AdManager.h"

namespace HubViewsTest {

namespace {

Runtime::HarnessOptions HarnessFor(const Options& options) {
    Runtime::HarnessOptions o;
    o.screenSize = options.screen;
    o.assetRoot = TableTest::AssetRoot();
    return o;
}

Runtime::GameObject& RootCanvas(Runtime::World& world, const char* name, int order) {
    Runtime::GameObject& canvas = world.CreateUiObject(name);
    canvas.AddComponent<Runtime::Canvas>().SetSortingOrder(order);
    canvas.AddComponent<Runtime::CanvasScaler>();
    return canvas;
}

}  // namespace

Fixture::Fixture(Options options)
    : settings(Platform::ServiceSettings::Defaults("/nowhere", "/nowhere")), h(HarnessFor(options)) {
    // Hands out the address of a member, which is why the destructor has to take it back.
    Platform::ServiceSettings::Install(&settings);
    store = Runtime::PreferenceStore::OpenInMemory();
    // Refers to the store opened just before, so the store has to exist first.
    useStore = std::make_unique<Runtime::ScopedPreferenceStore>(*store);
    Runtime::World& w = h.world();
    // Registered before the scene is built, so the sprites the build loads already go through it.
    if (options.sizeOnlySprites) {
        TableTest::RegisterSvgSizeLoader(w.Resources());
    }
    DEZoveDaz::Data::GameDataManager2::ResetForTesting();
    DEZoveDaz::Data::GameDataManager2::PreInit(std::make_shared<Data::UserData>(),
                                               std::make_shared<Data::GameData>(), nullptr);
    user = DEZoveDaz::Data::GameDataManager2::GetData<Data::UserData>();
    Velk::Sdb::RegisterHubSdbTypes();
    Zanpo::Sdb::GameSetting::RegisterSdbType();
    // An empty sdbRoot means the shipped tables. Another root moves the tables only; the harness
    // keeps reading its other assets from the shipped folder.
    DEZoveDaz::NewSdb::SdbManager::SetAssetRoot(options.sdbRoot.empty() ? TableTest::AssetRoot()
                                                                        : options.sdbRoot);
    DEZoveDaz::NewSdb::SdbManager::InitSdbManager(options.sdbFolders);
    // Follows the load, so the economy helper does not keep settings from the tables of an earlier
    // fixture.
    Zanpo::Util::VelkGameUtil::ForgetSetting();
    DEZoveDaz::Sound::SoundManager::Instance()->PreInit(true, true, true, "Sounds/SFX/Velk", "Sounds/BGM",
                                                        "Main", 0.5f, 1.0f);
    // Placed among the resources before the ad manager starts, with only reward ads switched on.
    w.Resources().Add("AdSettings", std::make_shared<Runtime::TextAsset>(
                                        R"({"IsAdDebug": false, "IsUsingReward": true, "IsUsingInter": false,
                                            "IsUsingBanner": false})"));
    PlumetPackage::Ads::AdManager::Instance()->Init(false);
    // Runs with the services ready but before the first hub object exists; an empty function is
    // skipped.
    if (options.beforeBuild) {
        options.beforeBuild(w);
    }
    {
        Runtime::World::BuildScope scope(w);
        Runtime::GameObject& background = RootCanvas(w, "BackgroundCanvas", 0);
        mapRoot = &w.CreateUiObject("Map", &background.transform());
        mapRoot->rectTransform()->StretchToParent();
        Runtime::GameObject& canvas = RootCanvas(w, "Canvas", 10);
        screen = &w.CreateUiObject("VelkScreen", &canvas.transform());
        screen->rectTransform()->StretchToParent();
        // The HUD is built before the map because the map's Build takes a reference to it.
        hud.emplace(Velk::UI::HubHudScene::Build(*screen));
        map.emplace(Velk::HubMapScene::Build(*mapRoot, *hud));
    }
    // Runs one frame after the build scope has closed and before any view is pre-initialised.
    h.Step();
    if (options.preInit) {
        PreInitAll();
    }
}

// The body runs before the members are destroyed, so the shared state is cleared while the world
// still exists.
Fixture::~Fixture() {
    Zanpo::Util::VelkGameUtil::ForgetSetting();
    DEZoveDaz::NewSdb::SdbManager::ReleaseAllSdb();
    DEZoveDaz::Data::GameDataManager2::ResetForTesting();
    Platform::ServiceSettings::Install(nullptr);
}

void Fixture::PreInitAll() {
    map->zoomInZoomOut.PreInit();
    map->buildingManager.PreInit();
    hud->topMoneyBar.PreInit();
    hud->earnMoneyButton.PreInit();
    // Counts the presses instead of acting on them. The callback holds this, so it must not be
    // called after the fixture is gone.
    map->buildingTouchController.PreInit([this] { ++rentPresses; });
    hud->bottomButtonAligner.PreInit();
}

void Fixture::Press(Runtime::Vector2 at) {
    h.world().Input().Queue(
        Runtime::InputEvent(Runtime::InputEvent::Kind::PointerDown, Runtime::KeyCode::None, at, 0));
    h.Step();
}

void Fixture::MoveTo(Runtime::Vector2 at) {
    h.world().Input().Queue(
        Runtime::InputEvent(Runtime::InputEvent::Kind::PointerMove, Runtime::KeyCode::None, at, 0));
    h.Step();
}

void Fixture::Release(Runtime::Vector2 at) {
    h.world().Input().Queue(
        Runtime::InputEvent(Runtime::InputEvent::Kind::PointerUp, Runtime::KeyCode::None, at, 0));
    h.Step();
}

// Moves in equal steps: from x 0 to 100 in 4 frames it passes 25, 50, 75 and 100. With the press
// and the release that makes frames + 2 steps, and with 0 frames there are no moves at all.
void Fixture::Drag(Runtime::Vector2 from, Runtime::Vector2 to, int frames) {
    Press(from);
    for (int i = 1; i <= frames; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(frames);
        MoveTo({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
    }
    Release(to);
}

// Only queues the event, so several fingers can act in the same frame; the caller has to step the
// harness.
void Fixture::Finger(Runtime::InputEvent::Kind kind, int id, Runtime::Vector2 at) {
    h.world().Input().Queue(Runtime::InputEvent(kind, Runtime::KeyCode::None, at, id));
}

Runtime::Vector2 Fixture::ScreenCentre(const std::string& path) const {
    const Runtime::GameObject* object = h.Find(path);
    if (object == nullptr || object->rectTransform() == nullptr) {
        // Records a failure and returns a default point, so the test goes on and the message names
        // the missing path.
        ADD_FAILURE() << "no UI object " << path;
        return {};
    }
    const Runtime::Rect r = object->rectTransform()->WorldRect();
    return {r.x + r.width / 2, r.y + r.height / 2};
}

int Fixture::Played(const std::string& clip) const {
    // The space after the name ends it, so a clip whose name merely begins the same way is not
    // counted.
    return log.Count("Sound: " + clip + " ", false);
}

}  // namespace HubViewsTest
