#pragma once

#include "engine/World.h"

namespace Splash {

// Registers the start-up scene "SplashScene" (1920 x 1080 design): the start-up screen with the title
// logo, the login choice, the profile popup, the referral input, the restore question and the scene root.
void RegisterSplashScene(Runtime::World& world);

}  // namespace Splash
