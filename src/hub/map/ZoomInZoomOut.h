#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace Runtime {
class GameObject;
}

namespace Velk {

class MapCamera;

// The hub map's camera control: one finger (or the mouse) drags the map, two fingers pinch the zoom, the
// mouse wheel zooms about the pointer; the view stays inside the district's bounds. A drag belongs to the
// map when it starts on the map or on a rent fee tag; one that starts on a button or a popup never moves
// it, wherever it goes. A purchase flies the camera to the new building and back to the normal zoom;
// touches are ignored until it is back.
class ZoomInZoomOut : public Runtime::Component {
public:
    Runtime::Ref<MapCamera> camera;
    float camMoveSpeed = 8.0f;
    float zoomSpeed = 0.01f;                    // size per pixel of pinch
    float wheelZoomStep = 0.35f;                // size per wheel notch
    Runtime::Vector2 camMaxBound{10.4f, 6.0f};  // half extents of the district (world units)
    float zoomOutDefault = 4.1f;
    float zoomOutMin = 2.7f;  // the closest view
    float zoomOutMax = 5.8f;

    bool FirstMouseUpCheck = false;
    bool IsEnable = false;

    // Normal zoom, position (0.2, 1, -10), enabled.
    void PreInit();
    // Flies to endPos at the zoom in `time` seconds, then, 0.5 s later, zooms back to the normal size.
    void ForceMoveCam(Runtime::Vector2 endPos, float zoom, float time);
    // Stops where the camera is.
    void StopPosLerp();
    // A wheel turn of `notches` (positive: away from the player, closer view) at a screen point.
    void Wheel(float notches, Runtime::Vector2 screenPoint);

    // The target clamped into the bounds at the current size: a view narrower than the district stays
    // inside it, a wider one is centred on it.
    Runtime::Vector3 AdjustEndPos(Runtime::Vector3 target) const;

    bool IsForcedFlight() const { return forced_; }
    Runtime::Vector3 Target() const { return target_; }

protected:
    void Update() override;

private:
    Runtime::Vector3 PointerWorld() const;
    void Move();

    std::vector<Runtime::GameObject*> hits_;
    Runtime::Vector3 touchStart_;
    Runtime::Vector3 target_;
    bool secondFinger_ = false;
    bool forced_ = false;
    bool prepared_ = false;
    bool dragOwned_ = false;  // the press that is held started on the map
};

}  // namespace Velk
