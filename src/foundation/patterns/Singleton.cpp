/*
 * Writes the singleton templates' two kinds of log line, so their header needs no logging include.
 */
#include "foundation/patterns/Singleton.h"

#include "base/Log.h"

namespace BV_Patterns::detail {

using DEZoveDaz::Util::Log;

void LogMoreThanOne(const char* line) {
    Log::Error(line);
}

void LogCreated(const Runtime::Component& instance) {
    Log::Debug("[singleton] " + instance.ToString() + " created");
}

}  // namespace BV_Patterns::detail
