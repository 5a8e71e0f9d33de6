#pragma once

#include "engine/Component.h"
#include "engine/Routine.h"

namespace DEZoveDaz::Extensions {

// Stops the routine if one is given; the caller clears its own handle.
void StopAndNullRoutine(Engine::Component& component, Engine::RoutineHandle routine);
// Stops `running` (if any), starts `routine` on the component and returns its handle.
Engine::RoutineHandle RestartRoutine(Engine::Component& component, Engine::Routine routine,
                                     Engine::RoutineHandle running);

}  // namespace DEZoveDaz::Extensions
