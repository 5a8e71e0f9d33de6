#pragma once

#include <string>

#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/harness/Harness.h"

namespace UiTest {

// A 1920 x 1080 canvas with helpers to make rectangles on it and to drive the pointer.
struct UiScene {
    Engine::Harness h;
    Engine::World& w = h.world();
    Engine::GameObject& canvas = MakeCanvas();

    Engine::GameObject& MakeCanvas() {
        Engine::GameObject& c = w.CreateUiObject("Canvas");
        c.AddComponent<Engine::Canvas>();
        c.AddComponent<Engine::CanvasScaler>();
        return c;
    }
    // A rectangle of that size with its centre at (x, y) from the bottom left of its parent.
    Engine::GameObject& Box(const std::string& name, Engine::Transform* parent, Engine::Vector2 size,
                            Engine::Vector2 centre = {}) {
        Engine::GameObject& g = w.CreateUiObject(name, parent != nullptr ? parent : &canvas.transform());
        Engine::RectTransform& rt = *g.rectTransform();
        rt.SetAnchors({0, 0}, {0, 0});
        rt.SetSizeDelta(size);
        rt.SetAnchoredPosition(centre);
        return g;
    }
    void Down(Engine::Vector2 p, int id = 0) { Queue(Engine::InputEvent::Kind::PointerDown, p, id); }
    void Move(Engine::Vector2 p, int id = 0) { Queue(Engine::InputEvent::Kind::PointerMove, p, id); }
    void Up(Engine::Vector2 p, int id = 0) { Queue(Engine::InputEvent::Kind::PointerUp, p, id); }
    void Queue(Engine::InputEvent::Kind k, Engine::Vector2 p, int id) {
        w.Input().Queue(Engine::InputEvent(k, Engine::KeyCode::None, p, id));
    }
    void Key(Engine::KeyCode key) {
        w.Input().Queue(Engine::InputEvent(Engine::InputEvent::Kind::KeyDown, key));
        w.Input().Queue(Engine::InputEvent(Engine::InputEvent::Kind::KeyUp, key));
    }
    // A drag from a to b in `steps` frames, released in the last.
    void Drag(Engine::Vector2 a, Engine::Vector2 b, int steps) {
        Down(a);
        h.Step();
        for (int i = 1; i <= steps; ++i) {
            Move(Engine::Vector2::LerpUnclamped(a, b, static_cast<float>(i) / static_cast<float>(steps)));
            if (i == steps) {
                Up(b);
            }
            h.Step();
        }
    }
};

}  // namespace UiTest
