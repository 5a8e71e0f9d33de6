/*
 * Stops or replaces a component's routine through its handle.
 */
#include "foundation/extensions/RoutineExtensions.h"

#include <utility>

namespace DEZoveDaz::Extensions {

void StopAndNullRoutine(Runtime::Component& component, Runtime::RoutineHandle routine) {
    if (routine.IsRunning()) {
        component.StopRoutine(routine);
    }
}

Runtime::RoutineHandle RestartRoutine(Runtime::Component& component, Runtime::Routine routine,
                                      Runtime::RoutineHandle running) {
    // The old routine is stopped before the new one starts, so the two never overlap. The caller
    // must store the returned handle to stop the new one later.
    if (running.IsRunning()) {
        component.StopRoutine(running);
    }
    return component.StartRoutine(std::move(routine));
}

}  // namespace DEZoveDaz::Extensions
