/*
 * Moves a content rectangle behind a viewport in answer to drags, the wheel and code. The pointer
 * handlers place the content at once, while LateUpdate does what takes time: it springs the
 * content back, lets it coast, measures the speed of a drag and reports changes of position.
 * CalculateOffset is the common measure of how far the content lies outside its limits, worked out
 * in the viewport's local space. A drag needs OnBeginDrag first, since OnDrag measures from the
 * points stored there.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/World.h"

namespace Runtime {
namespace {

// Shrinks an overshoot so that it nears the view's size but never reaches it, keeping its sign. An
// overshoot of 100 in a view of 200 gives k = 1 - 1 / 1.275, about 0.216, and so a stretch of
// about 43.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0.0f) {
        return 0.0f;
    }
    const float k = 1.0f - 1.0f / ((std::fabs(overStretching) * 0.55f / viewSize) + 1.0f);
    return k * viewSize * (overStretching < 0.0f ? -1.0f : 1.0f);
}

float Get(Vector2 v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float& At(Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

constexpr float kWheelStep = 60.0f;  // content units per wheel notch

// The content's and the view's sizes and minimum edges along one axis.
struct AxisExtent {
    float cSize;
    float vSize;
    float cMin;
    float vMin;
};

AxisExtent ExtentOn(int axis, const Rect& view, const Rect& bounds) {
    return {axis == 0 ? bounds.width : bounds.height, axis == 0 ? view.width : view.height,
            axis == 0 ? bounds.x : bounds.y, axis == 0 ? view.x : view.y};
}

}  // namespace

// Follows the target like a critically damped spring. The velocity is read and written back, so
// the caller has to keep it from one frame to the next.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Approximates exp(-x): at x = 1 it is 1 / 2.715, about 0.368. It stays between 0 and 1 for
    // long frames, so the motion does not blow up.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float out = target + (change + temp) * decay;
    if ((target - current > 0.0f) == (out > target)) {  // never past the target
        out = target;
        velocity = deltaTime > 0.0f ? (out - target) / deltaTime : 0.0f;
    }
    return out;
}

RectTransform* ScrollRect::ViewportRect() const {
    if (RectTransform* v = viewport.Get()) {
        return v;
    }
    return gameObject().rectTransform();
}

Rect ScrollRect::ViewRect() const {
    const RectTransform* v = ViewportRect();
    return v != nullptr ? v->GetRect() : Rect{};
}

// The corners are taken through world space into the viewport's space and boxed there, so a scaled
// or turned content can still be compared with ViewRect.
Rect ScrollRect::ContentBounds() const {
    const RectTransform* v = ViewportRect();
    const RectTransform* c = content.Get();
    if (v == nullptr || c == nullptr) {
        return {};
    }
    Vector3 corners[4];
    c->GetWorldCorners(corners);
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (const Vector3& w : corners) {
        const Vector3 p = v->InverseTransformPoint(w);
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// Returns the correction that brings the content back inside its limits once it has moved by
// delta. With a view of 0..100 and content at -20..130, a delta of 30 puts the content's minimum
// at 10, so the result is -10. An axis that is switched off gets 0.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset{};
    if (movementType == MovementType::Unrestricted || content.IsNone()) {
        return offset;
    }
    const Rect view = ViewRect();
    const Rect bounds = ContentBounds();
    const Vector2 pivot = content->Pivot();
    const bool axes[2] = {horizontal, vertical};
    for (int axis = 0; axis < 2; ++axis) {
        if (!axes[axis]) {
            continue;
        }
        float cMin = (axis == 0 ? bounds.x : bounds.y) + Get(delta, axis);
        float cMax = (axis == 0 ? bounds.XMax() : bounds.YMax()) + Get(delta, axis);
        const float vMin = axis == 0 ? view.x : view.y;
        const float vMax = axis == 0 ? view.XMax() : view.YMax();
        const float excess = (vMax - vMin) - (cMax - cMin);
        if (excess > 0.0f) {  // content smaller than the view: it rests where its pivot says
            // Widening the range to the view's length leaves one resting place. Content 60 long at
            // 20..80 in a view of 0..100 with pivot 1 becomes -20..80, so the offset is 20 and its
            // top meets the view's top.
            cMin -= excess * Get(pivot, axis);
            cMax += excess * (1.0f - Get(pivot, axis));
        }
        if (cMin > vMin) {
            At(offset, axis) = vMin - cMin;
        } else if (cMax < vMax) {
            At(offset, axis) = vMax - cMax;
        }
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* c = content.Get();
    if (c == nullptr) {
        return;
    }
    const Vector2 current = c->AnchoredPosition();
    // A switched-off axis keeps its present value, so the callers may compute both axes without
    // checking.
    if (!horizontal) {
        position.x = current.x;
    }
    if (!vertical) {
        position.y = current.y;
    }
    if (position != current) {
        c->SetAnchoredPosition(position);
    }
}

Vector2 ScrollRect::LocalPoint(Vector2 screenPoint) const {
    const RectTransform* v = ViewportRect();
    return v != nullptr ? v->InverseTransformPoint({screenPoint.x, screenPoint.y, 0.0f}).XY() : screenPoint;
}

void ScrollRect::OnBeginDrag(const PointerEventData& data) {
    if (!IsActiveAndEnabled() || content.IsNone()) {
        return;
    }
    // Taking hold of the content stops any coasting.
    velocity_ = {};
    dragging_ = true;
    pointerStart_ = LocalPoint(data.position);
    contentStart_ = content->AnchoredPosition();
}

void ScrollRect::OnDrag(const PointerEventData& data) {
    if (!dragging_ || !IsActiveAndEnabled() || content.IsNone()) {
        return;
    }
    const Vector2 delta = LocalPoint(data.position) - pointerStart_;
    Vector2 position = contentStart_ + delta;
    // CalculateOffset starts from where the content is now, so it gets the step from there, not
    // the whole drag. The position itself is rebuilt from the drag's start each time, so
    // corrections do not add up between events.
    const Vector2 offset = CalculateOffset(position - content->AnchoredPosition());
    position += offset;
    // The offset has just pinned the content to its limit; an elastic view gives part of the
    // overshoot back. Dragged 100 too far in a view of 200, the content ends about 43 past the
    // limit.
    if (movementType == MovementType::Elastic) {
        const Rect view = ViewRect();
        if (offset.x != 0.0f) {
            position.x -= RubberDelta(offset.x, view.width);
        }
        if (offset.y != 0.0f) {
            position.y -= RubberDelta(offset.y, view.height);
        }
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(const PointerEventData& /*data*/) {
    // The velocity is left as LateUpdate last measured it, which is what lets the content coast on
    // after release.
    dragging_ = false;
}

void ScrollRect::OnScroll(const PointerEventData& data) {
    if (!IsActiveAndEnabled() || content.IsNone()) {
        return;
    }
    Vector2 d = data.scrollDelta;
    if (vertical && !horizontal) {
        // A view with one axis takes the stronger of the two wheel directions, so a sideways wheel
        // also scrolls a vertical list.
        d = {0.0f, std::fabs(d.y) >= std::fabs(d.x) ? d.y : d.x};
    } else if (horizontal && !vertical) {
        d = {std::fabs(d.x) >= std::fabs(d.y) ? d.x : d.y, 0.0f};
    }
    // Wheel up shows what is above: the content goes down.
    Vector2 position = content->AnchoredPosition() + Vector2{-d.x, -d.y} * (kWheelStep * scrollSensitivity);
    // Only a clamped view is held at its limit here; an elastic one may overshoot and is pulled
    // back by LateUpdate.
    if (movementType == MovementType::Clamped) {
        position += CalculateOffset(position - content->AnchoredPosition());
    }
    // Makes the spring in the next LateUpdate softer, with three times the smoothing time; that
    // call then clears the flag.
    scrolling_ = true;
    SetContentAnchoredPosition(position);
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.Get();
    if (c == nullptr) {
        return;
    }
    const float dt = world().Time().UnscaledDeltaTime();
    const Vector2 offset = CalculateOffset({});
    // During a drag OnDrag alone places the content, so neither spring nor inertia may work
    // against it.
    if (!dragging_ && (offset != Vector2{} || velocity_ != Vector2{})) {
        Vector2 position = c->AnchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            if (movementType == MovementType::Elastic && Get(offset, axis) != 0.0f) {
                float speed = Get(velocity_, axis);
                const float smooth = scrolling_ ? elasticity * 3.0f : elasticity;
                At(position, axis) = SmoothDamp(Get(position, axis), Get(position, axis) + Get(offset, axis),
                                                speed, smooth, dt);
                // Speeds below 1 unit per second count as rest, so the motion comes to an end
                // instead of fading for ever.
                if (std::fabs(speed) < 1.0f) {
                    speed = 0.0f;
                }
                At(velocity_, axis) = speed;
            } else if (inertia) {
                // The rate is the share of speed left after one second, whatever the frame rate:
                // with 0.25, half a second leaves 0.5 of it, in one frame or in several.
                At(velocity_, axis) *= std::pow(decelerationRate, dt);
                if (std::fabs(Get(velocity_, axis)) < 1.0f) {
                    At(velocity_, axis) = 0.0f;
                }
                At(position, axis) += Get(velocity_, axis) * dt;
            } else {
                At(velocity_, axis) = 0.0f;
            }
        }
        if (movementType == MovementType::Clamped) {
            position += CalculateOffset(position - c->AnchoredPosition());
        }
        SetContentAnchoredPosition(position);
    }
    // Tracks the drag's speed for use after release. Each frame moves it part of the way to the
    // newest reading, 0.2 of the way at a dt of 0.02, so one uneven frame does not decide it. This
    // has to precede the update of previousPosition_ below.
    if (dragging_ && inertia && dt > 0.0f && hasPrevious_) {
        const Vector2 fresh = (c->AnchoredPosition() - previousPosition_) / dt;
        velocity_ = Vector2::LerpUnclamped(velocity_, fresh, std::min(1.0f, dt * 10.0f));
    }
    if (!hasPrevious_ || c->AnchoredPosition() != previousPosition_) {
        // The first pass only records the position, so no change is reported for where the content
        // started.
        if (hasPrevious_) {
            onValueChanged.Invoke(normalizedPosition());
        }
        // Read again after the listeners ran, so a move made by one of them is not reported as
        // another change in the next frame.
        previousPosition_ = c->AnchoredPosition();
        hasPrevious_ = true;
    }
    scrolling_ = false;
}

float ScrollRect::NormalizedPosition(int axis) const {
    const auto [cSize, vSize, cMin, vMin] = ExtentOn(axis, ViewRect(), ContentBounds());
    // Content that fits has no scroll range to divide by, so the answer is just one end or the
    // other.
    if (cSize <= vSize) {
        return vMin > cMin ? 1.0f : 0.0f;
    }
    // 0 means the minimum edges (left or bottom) meet, 1 the maximum edges. Content 500 long in a
    // view of 100, with its minimum 100 below the view's, gives 100 / 400 = 0.25.
    return (vMin - cMin) / (cSize - vSize);
}

void ScrollRect::SetNormalizedPosition(Vector2 p) {
    SetNormalizedPosition(p.x, 0);
    SetNormalizedPosition(p.y, 1);
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
    RectTransform* c = content.Get();
    if (c == nullptr) {
        return;
    }
    const auto [cSize, vSize, cMin, vMin] = ExtentOn(axis, ViewRect(), ContentBounds());
    // The inverse of NormalizedPosition: 0.25 with 400 to spare puts the content's minimum 100
    // below the view's. The value is not clamped, so one outside 0..1 places the content past its
    // end.
    const float wantedMin = vMin - value * std::max(0.0f, cSize - vSize);
    Vector2 position = c->AnchoredPosition();
    At(position, axis) += wantedMin - cMin;
    c->SetAnchoredPosition(position);  // the axis switches do not stop code from placing it
    // Left-over speed would carry the content away from the place just set.
    velocity_ = {};
}

}  // namespace Runtime
