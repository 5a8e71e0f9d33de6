#pragma once
// The hub's map and HUD built as the hub screen builds them, on the virtual clock, with the shipped
// tables, a held save record in an in-memory store, a manual wall clock, a fake ad service and the
// silent sound backend; pointer helpers that go through the engine's input.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/DateTime.h"
#include "base/WallClock.h"
#include "engine/harness/Harness.h"
#include "engine/prefs/PreferenceStore.h"
#include "hub/hud/HubHudScene.h"
#include "hub/map/HubMapScene.h"
#include "platform/ads/FakeAdMediation.h"
#include "platform/core/Service.h"
#include "platform/core/ServiceSettings.h"
#include "playerdata/UserData.h"
#include "support/LogCapture.h"

namespace HubViewsTest {

struct Options {
    Runtime::Vector2 screen{1920.0f, 1080.0f};
    // Where "Sdb/..." is read from (the shipped assets unless set).
    std::string sdbRoot;
    std::vector<std::string> sdbFolders{"Sdb/Velk", "Sdb/Common"};
    // Before anything is built: the world is made, the save record is held.
    std::function<void(Runtime::World&)> beforeBuild;
    // Sprites known by their size only (false: a drawing view loads the pictures).
    bool sizeOnlySprites = true;
    // The screen's PreInit order on the map and HUD (off: the test calls PreInitAll itself).
    bool preInit = true;
};

class Fixture {
public:
    explicit Fixture(Options options = {});
    ~Fixture();
    Fixture(const Fixture&) = delete;
    Fixture& operator=(const Fixture&) = delete;

    // The hub screen's PreInit order: camera, buildings, bar, rent button, fee-tag tap, side buttons.
    void PreInitAll();

    // The pointer (the mouse) through the engine's input, one frame each.
    void Press(Runtime::Vector2 at);
    void MoveTo(Runtime::Vector2 at);
    void Release(Runtime::Vector2 at);
    void Drag(Runtime::Vector2 from, Runtime::Vector2 to, int frames);
    // A finger (pointer id >= 1).
    void Finger(Runtime::InputEvent::Kind kind, int id, Runtime::Vector2 at);
    // Where an object is drawn (its rectangle's centre, screen pixels).
    Runtime::Vector2 ScreenCentre(const std::string& path) const;
    int Played(const std::string& clip) const;

    ZanpoTest::LogCapture log;
    Platform::FakeAdMediation ads;
    Platform::ScopedService<Platform::IAdMediation> useAds{ads};
    Platform::ServiceSettings settings;
    std::unique_ptr<Runtime::PreferenceStore> store;
    std::unique_ptr<Runtime::ScopedPreferenceStore> useStore;
    DEZoveDaz::Util::ManualWallClock clock{DEZoveDaz::Util::DateTime(2024, 6, 1, 10, 0, 0)};
    DEZoveDaz::Util::ScopedWallClock useClock{clock};
    Runtime::Harness h;
    std::shared_ptr<Data::UserData> user;
    Runtime::GameObject* mapRoot = nullptr;
    Runtime::GameObject* screen = nullptr;
    std::optional<Velk::UI::HubHud> hud;
    std::optional<Velk::HubMap> map;
    int rentPresses = 0;
};

}  // namespace HubViewsTest
