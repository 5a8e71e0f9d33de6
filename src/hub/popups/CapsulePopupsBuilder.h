#pragma once

#include "engine/Transform.h"
#include "engine/World.h"
#include "hub/popups/CapsulePopups.h"

// The layouts of the capsule gacha (1920 x 1080 design): the opening popup and the free-capsule offer
// under a popup root, and the capsule section (1560 x 720) under any parent (the shop's tab area, or the
// popup root while no shop hosts it).
namespace Velk::Popup {

OpenCapsulePopup& BuildOpenCapsulePopup(Runtime::World& world, Runtime::Transform& popupRoot);
CapsuleEventPopup& BuildCapsuleEventPopup(Runtime::World& world, Runtime::Transform& popupRoot);
CapsuleGachaSection& BuildCapsuleGachaSection(Runtime::World& world, Runtime::Transform& parent);

}  // namespace Velk::Popup
