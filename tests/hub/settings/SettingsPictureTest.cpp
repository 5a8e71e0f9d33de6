// The settings popup's main section drawn by the engine (software renderer, Nanum fonts), compared with a
// golden PNG at 960 x 540.
#include <gtest/gtest.h>

#include <memory>

#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/sdl/FontLibrary.h"
#include "engine/sdl/OffscreenView.h"
#include "foundation/sound/SoundManager.h"
#include "hub/popupscene/HubPopupScene.h"
#include "hub/settings/SettingsBuilder.h"
#include "support/GoldenImage.h"

namespace {

constexpr Runtime::Color kGround{46 / 255.0f, 112 / 255.0f, 70 / 255.0f, 1.0f};

struct Drawn {
    Runtime::Sdl::ScopedFontMetrics fonts;
    Runtime::Sdl::OffscreenView* view = nullptr;
    HubPopupTest::HubPopupScene s;

    static HubPopupTest::SceneOptions Options(Drawn* self) {
        HubPopupTest::SceneOptions o;
        o.screen = {960, 540};
        o.beforeBuild = [self](Runtime::World& w) -> std::shared_ptr<void> {
            auto v = std::make_shared<Runtime::Sdl::OffscreenView>(w);
            self->view = v.get();
            Runtime::GameObject& ground = w.CreateUiObject("Ground");
            ground.AddComponent<Runtime::Canvas>();
            ground.AddComponent<Runtime::CanvasScaler>();
            ground.AddComponent<Runtime::Image>().SetColor(kGround);
            return v;
        };
        return o;
    }
    Drawn()
        : s([](Runtime::World& w, Runtime::Transform& root) { Velk::Popup::BuildSettingPopup(w, root); },
            Options(this)) {}
};

TEST(SettingsPictures, TheMainSectionWithTheMusicSwitchedOff) {
    Drawn d;
    DEZoveDaz::Sound::SoundManager::Instance()->PreInit(true, true, true, "Sounds/SFX/Velk", "Sounds/BGM",
                                                        "Main", 0.5f, 1.0f);
    DEZoveDaz::Sound::SoundManager::Instance()->SetIsBgmOn(false);
    ASSERT_TRUE(d.s.ShowAndWait("SettingPopup"));
    d.s.h.StepSeconds(0.5);
    EXPECT_TRUE(ZanpoTest::MatchesGoldenImage("tests/hub/settings/golden/settings.png", d.view->Capture()));
}

}  // namespace
