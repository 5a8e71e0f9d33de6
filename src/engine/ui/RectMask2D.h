#pragma once

#include <optional>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/UiQueries.h"

namespace Runtime {

class Graphic;

// Clips everything below it to its rectangle: nothing is drawn outside it and nothing outside it takes
// a touch (the viewport of a scroll view).
class RectMask2D final : public Component, public RaycastFilter {
public:
    bool IsRaycastLocationValid(Vector2 screenPoint) const override;
    // The clipping rectangle in screen pixels (origin bottom left).
    Rect ClipRect() const;
};

// Where a graphic may be drawn: the intersection of the rectangles of the masks above it (its own object
// included), or nothing when no mask clips it.
std::optional<Rect> ClipRectFor(const Graphic& graphic);
Rect Intersect(const Rect& a, const Rect& b);

}  // namespace Runtime
