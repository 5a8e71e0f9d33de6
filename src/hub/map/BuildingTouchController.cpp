/*
 * Tells taps on fee tags from map drags and reports them through a callback. Update adds up the
 * pointer's path from press to release, then inspects the objects under the release point.
 * MapSurface forwards the wheel separately.
 */
#include "hub/map/BuildingTouchController.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "hub/map/MapCamera.h"

namespace Velk {

void MapSurface::OnScroll(const Runtime::PointerEventData& data) {
    if (onWheel) {
        onWheel(data.scrollDelta.y, data.position);
    }
}

void BuildingTouchController::PreInit(std::function<void()> onPressedEarnMoneyButton) {
    onPressed_ = std::move(onPressedEarnMoneyButton);
    pressing_ = false;
    distance_ = 0.0f;
}

void BuildingTouchController::Update() {
    const Runtime::InputState& input = world().Input();
    const Runtime::Vector2 pointer = input.PointerPosition();
    if (input.PointerDownThisFrame()) {
        pressing_ = true;
        distance_ = 0.0f;
        last_ = pointer;
    } else if (pressing_ && (input.PointerHeld() || input.PointerUpThisFrame())) {
        // The finger's own travel: the world point under a dragging finger stays put as the map follows
        // it, so only the screen can tell a drag from a tap.
        const float ppu = mapCamera ? mapCamera->PixelsPerUnit() : 1.0f;
        const float dx = pointer.x - last_.x;
        const float dy = pointer.y - last_.y;
        // Path length counts, not displacement: at 100 pixels a unit, 20 pixels out and 20 back
        // make 0.4, over the 0.3 limit.
        distance_ += std::sqrt(dx * dx + dy * dy) / (ppu > 0.0f ? ppu : 1.0f);
        last_ = pointer;
    }
    if (!input.PointerUpThisFrame() || !pressing_) {
        return;
    }
    pressing_ = false;
    // IsOnUIObject also receives hits_, which the tag search below reads.
    if (distance_ > checkMaxDistance || Zanpo::Util::VelkGameUtil::IsOnUIObject(world(), hits_)) {
        return;
    }
    const bool onTag = std::any_of(hits_.begin(), hits_.end(), [](const Runtime::GameObject* hit) {
        const auto* tag = hit->GetComponentInParent<Velk::FeeButtonTag>();
        // MapSurface derives from FeeButtonTag, so without the cast a tap on bare map would
        // collect rent.
        return tag != nullptr && dynamic_cast<const MapSurface*>(tag) == nullptr;
    });
    if (onTag && onPressed_) {
        onPressed_();
    }
}

}  // namespace Velk
