/*
 * Acts as an orthographic camera by moving and scaling a UI view inside its parent. The object's
 * local position is the point looked at and orthographicSize is half the visible height. Apply
 * turns both into the view's scale and offset, while the two point conversions work from the same
 * values, so they match the picture once Apply has run.
 */
#include "hub/map/MapCamera.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/World.h"

namespace Velk {

Runtime::Vector3 MapCamera::Position() const {
    return transform().LocalPosition();
}

void MapCamera::SetPosition(Runtime::Vector3 position) {
    transform().SetLocalPosition(position);
}

Runtime::Rect MapCamera::Viewport() const {
    const Runtime::RectTransform* v = view.Get();
    const Runtime::Transform* parent = v != nullptr ? v->Parent() : nullptr;
    if (parent != nullptr && parent->AsRect() != nullptr) {
        return parent->AsRect()->WorldRect();
    }
    const Runtime::Vector2 screen = world().ScreenSize();
    return Runtime::Rect{0.0f, 0.0f, screen.x, screen.y};
}

float MapCamera::Aspect() const {
    const Runtime::Rect r = Viewport();
    return r.height > 0.0f ? r.width / r.height : 1.0f;
}

float MapCamera::PixelsPerUnit() const {
    // The floor keeps a zero size from dividing by zero. At size 4.1 a viewport 1080 pixels high
    // gives 1080 / 8.2, about 132 pixels a unit.
    const float size = orthographicSize > 1e-4f ? orthographicSize : 1e-4f;
    return Viewport().height / (2.0f * size);
}

Runtime::Vector3 MapCamera::ScreenToWorldPoint(Runtime::Vector3 screen) const {
    const Runtime::Rect r = Viewport();
    const float ppu = PixelsPerUnit();
    const Runtime::Vector3 p = Position();
    return {p.x + (screen.x - (r.x + r.width * 0.5f)) / ppu, p.y + (screen.y - (r.y + r.height * 0.5f)) / ppu,
            0.0f};
}

Runtime::Vector3 MapCamera::WorldToScreenPoint(Runtime::Vector3 point) const {
    const Runtime::Rect r = Viewport();
    const float ppu = PixelsPerUnit();
    const Runtime::Vector3 p = Position();
    return {r.x + r.width * 0.5f + (point.x - p.x) * ppu, r.y + r.height * 0.5f + (point.y - p.y) * ppu,
            0.0f};
}

Runtime::Vector2 MapCamera::MapPointOf(const Runtime::Transform& object) const {
    const Runtime::RectTransform* v = view.Get();
    if (v == nullptr) {
        const Runtime::Vector3 p = object.Position();
        return {p.x, p.y};
    }
    // Going back through the view's transform undoes the current pan and zoom, so the answer does
    // not depend on where the camera is.
    const Runtime::Vector3 local = v->InverseTransformPoint(object.Position());
    return {local.x, local.y};
}

void MapCamera::Apply() {
    Runtime::RectTransform* v = view.Get();
    if (v == nullptr || v->Parent() == nullptr || v->Parent()->AsRect() == nullptr) {
        return;
    }
    const float size = orthographicSize > 1e-4f ? orthographicSize : 1e-4f;
    // Uses the parent's local height and not the screen rectangle, because the view's scale and
    // offset are expressed in the parent's units.
    const float scale = v->Parent()->AsRect()->GetRect().height / (2.0f * size);
    const Runtime::Vector3 p = Position();
    v->SetLocalScale({scale, scale, 1.0f});
    // Shifts the view against the camera: at scale 100 a camera at x 2 moves it by -200, which
    // brings world x 2 to the centre.
    v->SetAnchoredPosition({-p.x * scale, -p.y * scale});
}

}  // namespace Velk
