#pragma once

#include <cstdlib>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "base/EngineRandom.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/harness/Harness.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/sdl/FontLibrary.h"
#include "engine/sdl/OffscreenView.h"
#include "foundation/sound/SoundManager.h"
#include "foundation/staticdata/SdbManager.h"
#include "hub/staticdata/VelkSetting.h"
#include "playerdata/GameSetting.h"
#include "support/GoldenImage.h"
#include "table/CardSpriteManager.h"
#include "table/Hwatoo.h"
#include "table/TableTestSupport.h"
#include "table/staticdata/ZanpoGameResources.h"

namespace WidgetTest {

// A world drawn offscreen on the table's felt: a 1920 x 1080 design canvas on a screen of the given size
// (960 x 540 for goldens: the design at half size; ZANPO_WIDGET_PICTURE_SCALE=1 draws at full size for a
// closer look, to be compared by eye, not with the goldens; a picture made at the design size asks for
// 1920 x 1080 itself), with the real sprites,
// the Nanum fonts, both static-data folders and the card table's sound set-up (silent). The card sprites
// are filled once per process: a picture test runs in a program of its own, so that they are drawn ones.
struct DrawnWidgets {
    static constexpr Runtime::Color kFelt{38 / 255.0f, 92 / 255.0f, 62 / 255.0f, 1.0f};

    std::unique_ptr<Runtime::PreferenceStore> store = Runtime::PreferenceStore::OpenInMemory();
    Runtime::ScopedPreferenceStore scopedStore{*store};
    Runtime::Harness h;
    Runtime::World& w = h.world();
    Runtime::Sdl::ScopedFontMetrics fonts;
    Runtime::Sdl::OffscreenView view{w};
    Runtime::Transform& canvas;

    explicit DrawnWidgets(bool designSize = false) : h(Options(designSize)), canvas(MakeCanvas(h.world())) {
        DEZoveDaz::Util::EngineRandom::Seed(1);  // particles and shakes draw from it
        Zanpo::Sdb::ZanpoGameResources::RegisterSdbType();
        Zanpo::Sdb::GameSetting::RegisterSdbType();
        Velk::Sdb::VelkSetting::RegisterSdbType();  // the hub's settings share the folder
        DEZoveDaz::NewSdb::SdbManager::SetAssetRoot(TableTest::AssetRoot());
        DEZoveDaz::NewSdb::SdbManager::InitSdbManager({"Sdb/Zanpo", "Sdb/Common"});
        Zanpo::Ingame::Client::CardSpriteManager::PreInit();
        Zanpo::Ingame::Client::Hwatoo::RegisterPrefab(w.Resources());
        DEZoveDaz::Sound::SoundManager::Instance()->PreInit(false, true, true, "Sounds/SFX/Zanpo",
                                                            "Sounds/BGM", "Main", 1.0f, 1.0f);
        h.Step();
    }

    // Full size when asked for a closer look.
    static bool FullSize() {
        const char* v = std::getenv("ZANPO_WIDGET_PICTURE_SCALE");
        return v != nullptr && std::string(v) == "1";
    }
    // Compares with the golden at half size; at full size only saves the picture next to the build.
    ::testing::AssertionResult Matches(const std::string& golden, const std::string& name) {
        const std::string file =
            std::string(ZANPO_BINARY_DIR) + "/" + name + (FullSize() ? "_full.png" : ".png");
        view.SavePng(file);
        if (FullSize()) {
            return ::testing::AssertionSuccess() << "saved " << file;
        }
        return ZanpoTest::MatchesGoldenImage(golden, view.Capture());
    }

    // The world point (screen pixels) of a design point (from the lower-left corner).
    Runtime::Vector2 ToWorld(Runtime::Vector2 design) const {
        const float s = w.ScreenSize().x / 1920.0f;
        return {design.x * s, design.y * s};
    }

    // A UI object of that size whose centre stands at (x, y) design units from the lower-left corner.
    Runtime::GameObject& Place(const char* name, Runtime::Vector2 centre, Runtime::Vector2 size) {
        Runtime::GameObject& g = w.CreateUiObject(name, &canvas);
        Runtime::RectTransform& r = *g.rectTransform();
        r.SetAnchors({0, 0}, {0, 0});
        r.SetSizeDelta(size);
        r.SetAnchoredPosition(centre);
        return g;
    }

private:
    static Runtime::HarnessOptions Options(bool designSize) {
        Runtime::HarnessOptions o;
        o.screenSize = designSize || FullSize() ? Runtime::Vector2{1920, 1080} : Runtime::Vector2{960, 540};
        o.assetRoot = TableTest::AssetRoot();
        return o;
    }
    static Runtime::Transform& MakeCanvas(Runtime::World& w) {
        Runtime::GameObject& c = w.CreateUiObject("Canvas");
        c.AddComponent<Runtime::Canvas>();
        c.AddComponent<Runtime::CanvasScaler>();
        c.AddComponent<Runtime::Image>().SetColor(kFelt);
        return c.transform();
    }
};

}  // namespace WidgetTest
