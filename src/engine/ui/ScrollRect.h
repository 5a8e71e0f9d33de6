#pragma once

#include "engine/Button.h"
#include "engine/Component.h"
#include "engine/Input.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Transform.h"

namespace Runtime {

// A scroll view: dragging (or the wheel) moves `content` inside `viewport` (its own rectangle when
// none is set; put a RectMask2D on the viewport to clip the content). After a drag the content glides
// on (inertia) and, with the elastic movement, springs back when dragged past its ends; the clamped
// movement never lets it past. Normalized positions run 0..1: 0 is the left and the bottom end.
class ScrollRect : public Component, public DragHandler, public ScrollHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;  // velocity left after one second
    float scrollSensitivity = 1.0f;
    Signal<Vector2> onValueChanged;

    Vector2 velocity() const { return velocity_; }
    void SetVelocity(Vector2 v) { velocity_ = v; }
    void StopMovement() { velocity_ = {}; }
    bool IsDragging() const { return dragging_; }

    Vector2 normalizedPosition() const {
        return {horizontalNormalizedPosition(), verticalNormalizedPosition()};
    }
    void SetNormalizedPosition(Vector2 p);
    float horizontalNormalizedPosition() const { return NormalizedPosition(0); }
    float verticalNormalizedPosition() const { return NormalizedPosition(1); }
    void SetHorizontalNormalizedPosition(float v) { SetNormalizedPosition(v, 0); }
    void SetVerticalNormalizedPosition(float v) { SetNormalizedPosition(v, 1); }

    void OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnEndDrag(const PointerEventData& data) override;
    void OnScroll(const PointerEventData& data) override;

    // The viewport's rectangle and the content's bounds, both in the viewport's local space.
    Rect ViewRect() const;
    Rect ContentBounds() const;

protected:
    void LateUpdate() override;
    RectTransform* ViewportRect() const;
    void SetContentAnchoredPosition(Vector2 position);
    // How far the content is past its ends after moving by delta (0 where it is not).
    Vector2 CalculateOffset(Vector2 delta) const;

private:
    float NormalizedPosition(int axis) const;
    void SetNormalizedPosition(float value, int axis);
    Vector2 LocalPoint(Vector2 screenPoint) const;

    Vector2 velocity_{};
    bool dragging_ = false;
    bool scrolling_ = false;
    Vector2 pointerStart_{};
    Vector2 contentStart_{};
    Vector2 previousPosition_{};
    bool hasPrevious_ = false;
};

// A critically damped spring toward a target: the value after deltaTime, velocity carried between calls.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime);

}  // namespace Runtime
