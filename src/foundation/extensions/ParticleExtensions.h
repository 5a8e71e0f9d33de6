#pragma once

#include "engine/particles/ParticleSystem.h"

namespace DEZoveDaz::Extensions {

// Clears its particles, then stops it.
void StopAndClear(Runtime::ParticleSystem& particleSystem);

}  // namespace DEZoveDaz::Extensions
