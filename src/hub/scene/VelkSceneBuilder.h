#pragma once

#include "engine/World.h"

namespace Velk {

// Registers the hub's scene "VelkScene" (1920 x 1080 design): the district map on the background canvas,
// the hub screen with its heads-up display over it, the hub's popups (the building and stake lists, the
// rewards, capsules, gifts and offers, the ads' waiting popup), the toasts and the scene root.
void RegisterVelkScene(Runtime::World& world);

}  // namespace Velk
