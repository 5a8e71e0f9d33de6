#pragma once

#include <memory>
#include <utility>

#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/sdl/FontLibrary.h"
#include "engine/sdl/OffscreenView.h"
#include "hub/popupscene/HubPopupScene.h"

namespace HubPopupTest {

// The popup scene drawn by the engine (software renderer, Nanum fonts) at 960 x 540, the 1920 x 1080
// design at half size, over a plain hub-green background. Programs using it link zanpo_engine_sdl.
struct DrawnPopupScene {
    Runtime::Sdl::ScopedFontMetrics fonts;
    Runtime::Sdl::OffscreenView* view = nullptr;
    HubPopupScene s;

    DrawnPopupScene(const HubPopupScene::Build& build, SceneOptions options = {})
        : s(build, Drawn(this, std::move(options))) {}

private:
    static SceneOptions Drawn(DrawnPopupScene* self, SceneOptions o) {
        o.screen = {960, 540};
        o.beforeBuild = [self](Runtime::World& w) -> std::shared_ptr<void> {
            auto v = std::make_shared<Runtime::Sdl::OffscreenView>(w);
            self->view = v.get();
            Runtime::GameObject& ground = w.CreateUiObject("Ground");
            ground.AddComponent<Runtime::Canvas>();
            ground.AddComponent<Runtime::CanvasScaler>();
            ground.AddComponent<Runtime::Image>().SetColor({46 / 255.0f, 112 / 255.0f, 70 / 255.0f, 1.0f});
            return v;
        };
        return o;
    }
};

}  // namespace HubPopupTest
