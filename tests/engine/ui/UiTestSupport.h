#pragma once

#include <string>

#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/harness/Harness.h"

namespace UiTest {

// A 1920 x 1080 canvas with helpers to make rectangles on it and to drive the pointer.
struct UiScene {
    Runtime::Harness h;
    Runtime::World& w = h.world();
    Runtime::GameObject& canvas = MakeCanvas();

    Runtime::GameObject& MakeCanvas() {
        Runtime::GameObject& c = w.CreateUiObject("Canvas");
        c.AddComponent<Runtime::Canvas>();
        c.AddComponent<Runtime::CanvasScaler>();
        return c;
    }
    // A rectangle of that size with its centre at (x, y) from the bottom left of its parent.
    Runtime::GameObject& Box(const std::string& name, Runtime::Transform* parent, Runtime::Vector2 size,
                             Runtime::Vector2 centre = {}) {
        Runtime::GameObject& g = w.CreateUiObject(name, parent != nullptr ? parent : &canvas.transform());
        Runtime::RectTransform& rt = *g.rectTransform();
        rt.SetAnchors({0, 0}, {0, 0});
        rt.SetSizeDelta(size);
        rt.SetAnchoredPosition(centre);
        return g;
    }
    void Down(Runtime::Vector2 p, int id = 0) { Queue(Runtime::InputEvent::Kind::PointerDown, p, id); }
    void Move(Runtime::Vector2 p, int id = 0) { Queue(Runtime::InputEvent::Kind::PointerMove, p, id); }
    void Up(Runtime::Vector2 p, int id = 0) { Queue(Runtime::InputEvent::Kind::PointerUp, p, id); }
    void Queue(Runtime::InputEvent::Kind k, Runtime::Vector2 p, int id) {
        w.Input().Queue(Runtime::InputEvent(k, Runtime::KeyCode::None, p, id));
    }
    void Key(Runtime::KeyCode key) {
        w.Input().Queue(Runtime::InputEvent(Runtime::InputEvent::Kind::KeyDown, key));
        w.Input().Queue(Runtime::InputEvent(Runtime::InputEvent::Kind::KeyUp, key));
    }
    // A drag from a to b in `steps` frames, released in the last.
    void Drag(Runtime::Vector2 a, Runtime::Vector2 b, int steps) {
        Down(a);
        h.Step();
        for (int i = 1; i <= steps; ++i) {
            Move(Runtime::Vector2::LerpUnclamped(a, b, static_cast<float>(i) / static_cast<float>(steps)));
            if (i == steps) {
                Up(b);
            }
            h.Step();
        }
    }
};

}  // namespace UiTest
