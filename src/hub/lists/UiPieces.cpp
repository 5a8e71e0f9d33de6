/*
 * Makes the parts the hub's popups are put together from: centred UI objects with a picture or
 * text, animation controllers read from JSON, and a horizontal recycling grid. A Piece creates its
 * object in the constructor, and Picture and Words add their component to that same object. A
 * missing sprite or a refused animation is logged, and the caller gets an image without a sprite
 * or a null controller.
 */
#include "hub/lists/UiPieces.h"

#include "base/Log.h"
#include "engine/Resources.h"
#include "engine/ui/RectMask2D.h"

namespace Velk::Popup::UiPieces {

using DEZoveDaz::Util::Log;

Piece::Piece(Runtime::World& w, const std::string& name, Runtime::Transform& parent, Runtime::Vector2 size,
             Runtime::Vector2 centre)
    : w_(w), g_(w.CreateUiObject(name, &parent)) {
    Runtime::RectTransform& rt = *g_.rectTransform();
    // Both anchors sit on the parent's middle, so the size doesn't stretch with the parent and
    // `centre` is an offset from that point.
    rt.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(centre);
}

Runtime::Image& Piece::Picture(const std::string& sprite, bool takesTouches) const {
    Runtime::Image& image = g_.AddComponent<Runtime::Image>();
    if (!sprite.empty()) {
        std::shared_ptr<Runtime::Sprite> s = w_.Resources().Load<Runtime::Sprite>(sprite);
        if (!s) {
            Log::Error("Hub popups: no sprite \"" + sprite + "\"");
        } else if (s->HasBorder()) {
            // Slicing keeps the corners of a bordered sprite undistorted when the piece is larger
            // than the sprite.
            image.SetType(Runtime::Image::Type::Sliced);
        }
        image.SetSprite(std::move(s));
    }
    image.SetRaycastTarget(takesTouches);
    return image;
}

Runtime::Text& Piece::Words(const std::string& text, int fontSize, Runtime::Color color) const {
    Runtime::Text& t = g_.AddComponent<Runtime::Text>();
    t.SetFont(kFont);
    t.SetText(text);
    t.SetFontSize(fontSize);
    t.SetColor(color);
    t.SetAlignment(Runtime::Text::Alignment::MiddleCenter);
    return t;
}

std::shared_ptr<Runtime::AnimatorController> Controller(const std::string& name, const char* json) {
    std::string error;
    auto controller = Runtime::AnimatorController::FromJson(json, {}, &error);
    if (!controller) {
        Log::Error("Hub popups: the animation \"" + name + "\" is refused: " + error);
    }
    return controller;
}

Runtime::RecyclingGridScrollView& HorizontalGrid(Runtime::World& w, Runtime::Transform& parent,
                                                 Runtime::Vector2 viewSize, Runtime::Vector2 centre,
                                                 Runtime::Vector2 cellSize, float spacing, int sidePadding) {
    Piece view(w, "Grid", parent, viewSize, centre);
    view.Picture("", true).SetColor({1.0f, 1.0f, 1.0f, 0.0f});  // a drag anywhere in the view scrolls
    view.object().AddComponent<Runtime::RectMask2D>();
    Runtime::GameObject& content = w.CreateUiObject("Content", &view.transform());
    Runtime::RecyclingGridScrollView& grid = view.object().AddComponent<Runtime::RecyclingGridScrollView>();
    grid.axis = Runtime::RecyclingGridScrollView::Axis::Horizontal;
    grid.cellsPerLine = 1;
    grid.cellSize = cellSize;
    grid.spacing = {spacing, 0.0f};
    grid.padding.left = sidePadding;
    grid.padding.right = sidePadding;
    // Centres the single row vertically: a view 700 high with cells 600 high gets 50 above them.
    // The cast drops a fraction, so a height of 701 also gives 50.
    grid.padding.top = static_cast<int>((viewSize.y - cellSize.y) / 2.0f);
    grid.movementType = Runtime::ScrollRect::MovementType::Elastic;
    // ListGrid::CentreCell needs both the content and the viewport; with either one unset it
    // returns 0 without scrolling.
    grid.content = content.rectTransform();
    grid.viewport = view.object().rectTransform();
    return grid;
}

}  // namespace Velk::Popup::UiPieces
