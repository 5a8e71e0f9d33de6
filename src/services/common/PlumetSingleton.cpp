/*
 * Writes the duplicate-instance error here, so the template header needs no log include.
 */
#include "services/common/PlumetSingleton.h"

#include "base/Log.h"

namespace PlumetPackage::detail {

void LogMoreThanOne() {
    DEZoveDaz::Util::Log::Error("[Plumet] Singleton more than 1...! It's wrong!");
}

}  // namespace PlumetPackage::detail
