#pragma once

#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/Input.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "hub/economy/VelkGameUtil.h"

namespace Runtime {
class GameObject;
}

namespace Velk {

class MapCamera;

// Catches the mouse wheel over the map for the camera. Its object is a transparent ray target behind the
// map; as a kind of fee-tag marker it counts as the map, not as user interface, in the hub's touch tests,
// and it is never a fee tag itself.
class MapSurface : public Velk::FeeButtonTag, public Runtime::ScrollHandler {
public:
    std::function<void(float notches, Runtime::Vector2 screenPoint)> onWheel;
    void OnScroll(const Runtime::PointerEventData& data) override;
};

// A tap on a rent fee tag collects the rent through the hub screen. A tap is a press and release whose
// pointer travelled at most checkMaxDistance world units (at the zoom of each frame) with nothing but the
// map and fee tags under it at the release, and a fee tag among them.
class BuildingTouchController : public Runtime::Component {
public:
    float checkMaxDistance = 0.3f;
    Runtime::Ref<MapCamera> mapCamera;

    // `onPressedEarnMoneyButton` is the hub screen's OnPressedEarnMoneyButton (it collects when rent is
    // due).
    void PreInit(std::function<void()> onPressedEarnMoneyButton);
    float PressingDistance() const { return distance_; }

protected:
    void Update() override;

private:
    std::function<void()> onPressed_;
    std::vector<Runtime::GameObject*> hits_;
    Runtime::Vector2 last_;
    float distance_ = 0.0f;
    bool pressing_ = false;
};

}  // namespace Velk
