#include "foundation/patterns/Singleton.h"

#include "base/Log.h"

namespace BV_Patterns::detail {

using DEZoveDaz::Util::Log;

void LogMoreThanOne() {
    Log::Error("[Singleton] Singleton more than 1...! It's wrong!");
}

void LogCreated(const Runtime::Component& instance) {
    Log::Debug("[singleton] " + instance.ToString() + " created");
}

}  // namespace BV_Patterns::detail
