/*
 * Turns a value, or a pointer position, into anchors for a fill and a handle. Pointer input
 * becomes a 0..1 fraction of the track, then a value in the range, and ends in Set, which stores
 * it, redraws and tells listeners. Direction is applied once on reading the pointer and once on
 * drawing, so the stored value knows nothing of it.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"

namespace Runtime {

float Slider::normalizedValue() const {
    // An empty range would divide by zero below. A descending one works: from 10 to 0, the value 4
    // gives -6 / -10 = 0.6.
    if (maxValue == minValue) {
        return 0.0f;
    }
    return std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float n) {
    SetValue(minValue + (maxValue - minValue) * std::clamp(n, 0.0f, 1.0f));
}

void Slider::Set(float v, bool notify) {
    // std::clamp needs its lower bound first, so the bounds are ordered here in case minValue is
    // above maxValue.
    float clamped = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
    if (wholeNumbers) {
        clamped = std::round(clamped);
    }
    const bool changed = clamped != value_;
    value_ = clamped;
    // Redrawn even when the value is unchanged, because the range or direction may have changed
    // since the last call.
    UpdateVisuals();
    if (changed && notify) {
        onValueChanged.Invoke(value_);
    }
}

void Slider::UpdateVisuals() {
    const float n = normalizedValue();
    const int axis = Vertical() ? 1 : 0;
    if (RectTransform* fill = fillRect.Get()) {
        Vector2 lo{0.0f, 0.0f}, hi{1.0f, 1.0f};
        // At n = 0.25 a reversed fill spans 0.75..1, a normal one 0..0.25.
        if (Reversed()) {
            (axis == 0 ? lo.x : lo.y) = 1.0f - n;
        } else {
            (axis == 0 ? hi.x : hi.y) = n;
        }
        fill->SetAnchors(lo, hi);
    }
    if (RectTransform* handle = handleRect.Get()) {
        const float at = Reversed() ? 1.0f - n : n;
        Vector2 lo{0.0f, 0.0f}, hi{1.0f, 1.0f};
        (axis == 0 ? lo.x : lo.y) = at;
        (axis == 0 ? hi.x : hi.y) = at;
        handle->SetAnchors(lo, hi);
    }
}

void Slider::SetFromPointer(Vector2 screenPoint) {
    // The fill's parent is the track; without a fill the slider itself.
    const RectTransform* track = nullptr;
    if (fillRect && fillRect->Parent() != nullptr) {
        track = fillRect->Parent()->AsRect();
    }
    if (track == nullptr) {
        track = gameObject().rectTransform();
    }
    if (track == nullptr) {
        return;
    }
    const Vector3 local = track->InverseTransformPoint({screenPoint.x, screenPoint.y, 0.0f});
    const Rect r = track->GetRect();
    // With a left edge at -100 and a width of 200, a local x of 50 gives 0.75. A track without
    // extent gives 0 instead of dividing by zero.
    float n = Vertical() ? (r.height > 0 ? (local.y - r.y) / r.height : 0.0f)
                         : (r.width > 0 ? (local.x - r.x) / r.width : 0.0f);
    if (Reversed()) {
        n = 1.0f - n;
    }
    SetNormalizedValue(n);
}

void Slider::OnPointerDown(const PointerEventData& data) {
    Selectable::OnPointerDown(data);
    if (IsActiveAndEnabled() && IsInteractable()) {
        SetFromPointer(data.position);
    }
}

void Slider::OnDrag(const PointerEventData& data) {
    if (IsActiveAndEnabled() && IsInteractable()) {
        SetFromPointer(data.position);
    }
}

}  // namespace Runtime
