#pragma once

#include "engine/Component.h"
#include "engine/Routine.h"

namespace DEZoveDaz::Extensions {

// Stops the routine if one is given; the caller clears its own handle.
void StopAndNullRoutine(Runtime::Component& component, Runtime::RoutineHandle routine);
// Stops `running` (if any), starts `routine` on the component and returns its handle.
Runtime::RoutineHandle RestartRoutine(Runtime::Component& component, Runtime::Routine routine,
                                      Runtime::RoutineHandle running);

}  // namespace DEZoveDaz::Extensions
