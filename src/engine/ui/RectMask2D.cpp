/*
 * Works out which part of the screen a graphic may show in, by climbing from its own object to the
 * root and intersecting the rectangles of the enabled masks it meets.
 */
#include "engine/ui/RectMask2D.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Graphic.h"

namespace Runtime {

Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x);
    const float y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.XMax(), b.XMax());
    const float y1 = std::min(a.YMax(), b.YMax());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

Rect RectMask2D::ClipRect() const {
    const RectTransform* rt = gameObject().rectTransform();
    return rt != nullptr ? rt->WorldRect() : Rect{};
}

bool RectMask2D::IsRaycastLocationValid(Vector2 p) const {
    return ClipRect().Contains(p);
}

std::optional<Rect> ClipRectFor(const Graphic& graphic) {
    std::optional<Rect> clip;
    for (const Transform* t = &graphic.transform(); t != nullptr; t = t->Parent()) {
        const RectMask2D* mask = t->gameObject().GetComponent<RectMask2D>();
        if (mask != nullptr && mask->enabled()) {
            clip = clip ? Intersect(*clip, mask->ClipRect()) : mask->ClipRect();
        }
    }
    return clip;
}

}  // namespace Runtime
