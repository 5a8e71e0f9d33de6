#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace Runtime {
class RectTransform;
class Transform;
}  // namespace Runtime

namespace Velk {

// The hub map's orthographic camera. The map is a UI object (`view`) whose local units are the map's
// world units; the camera places and scales it inside its parent's rectangle (the viewport) so that the
// camera's position (its object's local position, z -10) is at the viewport's centre and the viewport is
// 2 x orthographicSize world units high.
class MapCamera : public Runtime::Component {
public:
    float orthographicSize = 4.1f;
    Runtime::Ref<Runtime::RectTransform> view;

    Runtime::Vector3 Position() const;
    void SetPosition(Runtime::Vector3 position);
    // The viewport in screen pixels (origin bottom left); the whole screen without a view.
    Runtime::Rect Viewport() const;
    // Width over height of the viewport.
    float Aspect() const;
    // Screen pixels per world unit.
    float PixelsPerUnit() const;
    Runtime::Vector3 ScreenToWorldPoint(Runtime::Vector3 screen) const;
    Runtime::Vector3 WorldToScreenPoint(Runtime::Vector3 world) const;
    // Where an object of the map is, in world units.
    Runtime::Vector2 MapPointOf(const Runtime::Transform& object) const;
    // Places the view for the current position and size (every late update, and on demand).
    void Apply();

protected:
    void LateUpdate() override { Apply(); }
};

}  // namespace Velk
