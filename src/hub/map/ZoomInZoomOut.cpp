/*
 * Steers the map camera from three sources: drags and pinches read in Update, wheel turns passed
 * to Wheel, and flights started by ForceMoveCam. A drag just sets target_, and Move eases the
 * camera towards it within the bounds. The wheel and the flights write the camera directly and
 * then bring target_ into line, so the easing does not pull it back. Input counts after PreInit,
 * and forced_ shuts it out from the start of a flight until its zoom back has ended.
 */
#include "hub/map/ZoomInZoomOut.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "hub/economy/VelkGameUtil.h"
#include "hub/map/MapCamera.h"

namespace Velk {

namespace {

float Distance(Runtime::Vector2 a, Runtime::Vector2 b) {
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    return std::sqrt(dx * dx + dy * dy);
}

// One axis of the bounds: a half view narrower than the half district stays inside it, a wider one is
// centred on the district.
float Clamp(float centre, float halfView, float bound) {
    // Has to come first, since a view this wide cannot satisfy both tests below.
    if (halfView >= bound) {
        return 0.0f;
    }
    // With a bound of 6 and a half view of 4.1, a centre of 3 would show up to 7.1, so it is
    // pulled back to 1.9.
    if (centre + halfView > bound) {
        centre = bound - halfView;
    }
    if (centre - halfView < -bound) {
        centre = halfView - bound;
    }
    return centre;
}

}  // namespace

void ZoomInZoomOut::PreInit() {
    if (!camera) {
        camera = GetComponent<MapCamera>();
    }
    if (!camera) {
        return;
    }
    camera->orthographicSize = zoomOutDefault;
    camera->SetPosition({0.2f, 1.0f, -10.0f});
    target_ = camera->Position();
    IsEnable = true;
    prepared_ = true;
    camera->Apply();
}

// Uses the camera without a check, so callers must have tested it.
Runtime::Vector3 ZoomInZoomOut::PointerWorld() const {
    return camera->ScreenToWorldPoint(
        {world().Input().PointerPosition().x, world().Input().PointerPosition().y, 0.0f});
}

Runtime::Vector3 ZoomInZoomOut::AdjustEndPos(Runtime::Vector3 target) const {
    if (!camera) {
        return target;
    }
    const float halfHeight = camera->orthographicSize;
    const float halfWidth = halfHeight * camera->Aspect();
    return {Clamp(target.x, halfWidth, camMaxBound.x), Clamp(target.y, halfHeight, camMaxBound.y), target.z};
}

void ZoomInZoomOut::Update() {
    if (!prepared_ || !IsEnable || forced_ || !camera) {
        return;
    }
    const Runtime::InputState& input = world().Input();
    if (input.PointerDownThisFrame()) {
        // The press decides: a drag is the map's when nothing but the map and fee tags is under it.
        dragOwned_ = !Zanpo::Util::VelkGameUtil::IsOnUIObject(world(), hits_);
    }
    const bool held = input.PointerHeld() && dragOwned_;
    // While nothing is pressed the flag is cleared again each frame, so the anchor follows the
    // pointer until a press fixes it.
    if (input.PointerDownThisFrame() || !FirstMouseUpCheck) {
        FirstMouseUpCheck = true;
        touchStart_ = PointerWorld();
    }
    if (input.TouchCount() == 2 && dragOwned_) {
        secondFinger_ = true;
        const Runtime::Touch& a = input.GetTouch(0);
        const Runtime::Touch& b = input.GetTouch(1);
        const float now = Distance(a.position, b.position);
        // The earlier finger positions are rebuilt from this frame's movement, so no pinch state
        // has to be kept.
        const float before = Distance({a.position.x - a.deltaPosition.x, a.position.y - a.deltaPosition.y},
                                      {b.position.x - b.deltaPosition.x, b.position.y - b.deltaPosition.y});
        // Fingers that part from 200 to 230 pixels take 30 x 0.01 = 0.3 off the size, a closer
        // view.
        camera->orthographicSize =
            std::clamp(camera->orthographicSize - (now - before) * zoomSpeed, zoomOutMin, zoomOutMax);
        // Skips Move, so the map does not pan during a pinch.
        return;
    }
    if (held) {
        // The finger left after a pinch is not where the drag began; without a new anchor the map
        // would jump.
        if (secondFinger_) {
            secondFinger_ = false;
            touchStart_ = PointerWorld();
        }
        const Runtime::Vector3 p = camera->Position();
        const Runtime::Vector3 now = PointerWorld();
        // Aims to bring the grabbed world point back under the pointer: grabbed at x 3 with the
        // pointer now over x 2, the target lies one unit to the right of the camera.
        target_ = {p.x + touchStart_.x - now.x, p.y + touchStart_.y - now.y, p.z};
    } else if (!input.PointerHeld()) {
        FirstMouseUpCheck = false;
        secondFinger_ = false;
        // Letting go drops what is left of the easing, so the map stops at once.
        target_ = camera->Position();
    }
    Move();
}

void ZoomInZoomOut::Move() {
    const Runtime::Vector3 clamped = AdjustEndPos(target_);
    const Runtime::Vector3 p = camera->Position();
    // The cap stops a slow frame from overshooting: at speed 8, a frame of 0.05 s covers 0.4 of
    // the way and one of 0.125 s or more covers all of it.
    const float t = std::clamp(Runtime::Time::DeltaTime() * camMoveSpeed, 0.0f, 1.0f);
    camera->SetPosition({p.x + (clamped.x - p.x) * t, p.y + (clamped.y - p.y) * t, p.z});
}

void ZoomInZoomOut::Wheel(float notches, Runtime::Vector2 screenPoint) {
    if (!prepared_ || !IsEnable || forced_ || !camera || notches == 0.0f) {
        return;
    }
    const Runtime::Vector3 at = camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0.0f});
    const float before = camera->orthographicSize;
    const float after = std::clamp(before - notches * wheelZoomStep, zoomOutMin, zoomOutMax);
    // The world point under the pointer stays under it.
    const Runtime::Vector3 p = camera->Position();
    // Distances from the pointer's world point shrink with the size: going from 4 to 3 gives 0.75,
    // so the camera moves a quarter of the way to that point.
    const float k = after / before;
    // Must be set before AdjustEndPos, which reads the size to find the bounds.
    camera->orthographicSize = after;
    camera->SetPosition(AdjustEndPos({at.x + (p.x - at.x) * k, at.y + (p.y - at.y) * k, p.z}));
    target_ = camera->Position();
}

void ZoomInZoomOut::ForceMoveCam(Runtime::Vector2 endPos, float zoom, float time) {
    if (!camera) {
        return;
    }
    forced_ = true;
    MapCamera* cam = camera.Get();
    // A flight still running (or its zoom back) gives way to this one.
    Runtime::Tweens::Kill(cam->transform());
    Runtime::Tweens::Kill(*cam);
    const auto getSize = [cam] { return cam->orthographicSize; };
    const auto setSize = [cam](float v) { cam->orthographicSize = v; };
    // The target ties this tween to the camera, so that the kill above can find it when a new
    // flight begins; the move has the transform as its own target.
    Runtime::Tweens::To(getSize, setSize, zoom, time).SetTarget(*cam);
    const Runtime::Vector3 end{endPos.x, endPos.y, -10.0f};
    Runtime::Tweens::LocalMove(cam->transform(), end, time)
        .OnComplete([this, cam, end, time, getSize, setSize] {
            // Anchor and target are moved to the landing point, so nothing from before the flight
            // is left to act on later.
            touchStart_ = PointerWorld();
            FirstMouseUpCheck = true;
            target_ = end;
            // The way back takes the same time again after the pause, so a flight of 1 s keeps
            // input out for 2.5 s in all.
            Runtime::Tweens::To(getSize, setSize, zoomOutDefault, time)
                .SetDelay(0.5f)
                .SetTarget(*cam)
                // Zooming out may widen the view past the district: it is held inside all the way.
                .OnUpdate([this, cam] { cam->SetPosition(AdjustEndPos(cam->Position())); })
                .OnComplete([this, cam] {
                    // forced_ is released last, once position and target agree, so the first Move
                    // afterwards has nothing to correct.
                    cam->SetPosition(AdjustEndPos(cam->Position()));
                    target_ = cam->Position();
                    forced_ = false;
                });
        });
}

void ZoomInZoomOut::StopPosLerp() {
    if (camera) {
        target_ = camera->Position();
    }
}

}  // namespace Velk
