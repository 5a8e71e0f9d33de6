/*
 * Empties a particle system and stops it in one call.
 */
#include "foundation/extensions/ParticleExtensions.h"

namespace DEZoveDaz::Extensions {

void StopAndClear(Runtime::ParticleSystem& particleSystem) {
    particleSystem.Clear();
    particleSystem.Stop();
}

}  // namespace DEZoveDaz::Extensions
