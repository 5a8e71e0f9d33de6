/*
 * Builds overlay pieces from engine objects: a root canvas with its scaler, children placed around
 * their parent's middle, and centred white text. The returned references are to objects created
 * through the world, so callers can go on adjusting them.
 */
#include "platform/core/OverlayUi.h"

#include <utility>

#include "engine/Canvas.h"

namespace Platform::OverlayUi {

Runtime::GameObject& RootCanvas(Runtime::World& w, const char* name, int sortingOrder) {
    Runtime::GameObject& root = w.CreateUiObject(name);
    Runtime::Canvas& canvas = root.AddComponent<Runtime::Canvas>();
    canvas.SetSortingOrder(sortingOrder);
    Runtime::CanvasScaler& scaler = root.AddComponent<Runtime::CanvasScaler>();
    const Runtime::Vector2 screen = w.ScreenSize();
    // 1920 / 1080 is about 1.78. A 2560 x 1080 screen (2.37) gives 1, a 1280 x 1024 one (1.25)
    // gives 0, and an equal aspect gives 0 too. The height test avoids a division by zero. The
    // value is worked out once, when the canvas is made.
    scaler.SetMatchWidthOrHeight(screen.y > 0 && screen.x / screen.y > 1920.0f / 1080.0f ? 1.0f : 0.0f);
    return root;
}

Runtime::GameObject& Child(Runtime::World& w, const char* name, Runtime::Transform& parent,
                           Runtime::Vector2 size, Runtime::Vector2 position) {
    Runtime::GameObject& go = w.CreateUiObject(name, &parent);
    Runtime::RectTransform& rt = *go.rectTransform();
    rt.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(position);
    return go;
}

Runtime::Text& AddText(Runtime::GameObject& go, std::string text, int size) {
    Runtime::Text& t = go.AddComponent<Runtime::Text>();
    t.SetText(std::move(text));
    t.SetFontSize(size);
    t.SetAlignment(Runtime::Text::Alignment::MiddleCenter);
    t.SetColor(Runtime::Color::White());
    return t;
}

}  // namespace Platform::OverlayUi
