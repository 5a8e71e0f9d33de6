/*
 * Builds a small UI world from the real assets and lets tests draw it offscreen. A DrawnScene sets
 * up the harness, the view and a scaled canvas; its helpers then add boxes, images and labels
 * below that canvas. Tests usually call h.Step() to run a frame and then view.Capture() to get the
 * pixels.
 */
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

inline Runtime::HarnessOptions Options(Runtime::Vector2 screen) {
    Runtime::HarnessOptions o;
    o.screenSize = screen;
    // An absolute path, so the tests find the assets from any working directory.
    o.assetRoot = std::string(ZANPO_SOURCE_DIR) + "/assets";
    return o;
}

// A headless world drawn offscreen with the software renderer and the real fonts, with a canvas that
// scales the 1920 x 1080 design to its screen.
struct DrawnScene {
    // The order of the members matters, since they are built from top to bottom: the world comes
    // from the harness, the view needs the world, and MakeCanvas() uses w. Destruction runs the
    // other way.
    Runtime::Sdl::ScopedFontMetrics metrics;
    Runtime::Harness h;
    Runtime::World& w = h.world();
    Runtime::Sdl::OffscreenView view{w};
    Runtime::GameObject& canvas = MakeCanvas();

    explicit DrawnScene(Runtime::Vector2 screen = {960, 540}) : h(Options(screen)) {}

    Runtime::GameObject& MakeCanvas() {
        Runtime::GameObject& c = w.CreateUiObject("Canvas");
        c.AddComponent<Runtime::Canvas>();
        c.AddComponent<Runtime::CanvasScaler>();
        return c;
    }
    std::shared_ptr<Runtime::Sprite> Sprite(const std::string& path) {
        return w.Resources().Load<Runtime::Sprite>(path);
    }
    // A rectangle of that design size with its centre at `centre` from the canvas centre.
    Runtime::GameObject& Box(const std::string& name, Runtime::Transform* parent, Runtime::Vector2 size,
                             Runtime::Vector2 centre = {}) {
        Runtime::GameObject& g = w.CreateUiObject(name, parent != nullptr ? parent : &canvas.transform());
        g.rectTransform()->SetSizeDelta(size);
        g.rectTransform()->SetAnchoredPosition(centre);
        return g;
    }
    Runtime::Image& Fill(Runtime::GameObject& g, Runtime::Color c) {
        // Adds a new Image on every call, so change an existing one through the returned
        // reference.
        Runtime::Image& image = g.AddComponent<Runtime::Image>();
        image.SetColor(c);
        return image;
    }
    Runtime::Text& Label(Runtime::GameObject& parent, const std::string& text, int size, Runtime::Color c) {
        Runtime::GameObject& g = w.CreateUiObject("Text", &parent.transform());
        g.rectTransform()->StretchToParent();
        Runtime::Text& t = g.AddComponent<Runtime::Text>();
        t.SetText(text);
        t.SetFontSize(size);
        t.SetColor(c);
        return t;
    }
};

}  // namespace SdlTest
