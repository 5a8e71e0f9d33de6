#pragma once

#include <memory>
#include <string>

#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Resources.h"
#include "engine/harness/Harness.h"
#include "engine/sdl/FontLibrary.h"
#include "engine/sdl/OffscreenView.h"

namespace SdlTest {

inline Engine::HarnessOptions Options(Engine::Vector2 screen) {
    Engine::HarnessOptions o;
    o.screenSize = screen;
    o.assetRoot = std::string(ZANPO_SOURCE_DIR) + "/assets";
    return o;
}

// A headless world drawn offscreen with the software renderer and the real fonts, with a canvas that
// scales the 1920 x 1080 design to its screen.
struct DrawnScene {
    Engine::Sdl::ScopedFontMetrics metrics;
    Engine::Harness h;
    Engine::World& w = h.world();
    Engine::Sdl::OffscreenView view{w};
    Engine::GameObject& canvas = MakeCanvas();

    explicit DrawnScene(Engine::Vector2 screen = {960, 540}) : h(Options(screen)) {}

    Engine::GameObject& MakeCanvas() {
        Engine::GameObject& c = w.CreateUiObject("Canvas");
        c.AddComponent<Engine::Canvas>();
        c.AddComponent<Engine::CanvasScaler>();
        return c;
    }
    std::shared_ptr<Engine::Sprite> Sprite(const std::string& path) {
        return w.Resources().Load<Engine::Sprite>(path);
    }
    // A rectangle of that design size with its centre at `centre` from the canvas centre.
    Engine::GameObject& Box(const std::string& name, Engine::Transform* parent, Engine::Vector2 size,
                            Engine::Vector2 centre = {}) {
        Engine::GameObject& g = w.CreateUiObject(name, parent != nullptr ? parent : &canvas.transform());
        g.rectTransform()->SetSizeDelta(size);
        g.rectTransform()->SetAnchoredPosition(centre);
        return g;
    }
    Engine::Image& Fill(Engine::GameObject& g, Engine::Color c) {
        Engine::Image& image = g.AddComponent<Engine::Image>();
        image.SetColor(c);
        return image;
    }
    Engine::Text& Label(Engine::GameObject& parent, const std::string& text, int size, Engine::Color c) {
        Engine::GameObject& g = w.CreateUiObject("Text", &parent.transform());
        g.rectTransform()->StretchToParent();
        Engine::Text& t = g.AddComponent<Engine::Text>();
        t.SetText(text);
        t.SetFontSize(size);
        t.SetColor(c);
        return t;
    }
};

}  // namespace SdlTest
