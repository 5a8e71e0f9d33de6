#include "foundation/extensions/RoutineExtensions.h"

#include <utility>

namespace DEZoveDaz::Extensions {

void StopAndNullRoutine(Engine::Component& component, Engine::RoutineHandle routine) {
    if (routine.IsRunning()) {
        component.StopRoutine(routine);
    }
}

Engine::RoutineHandle RestartRoutine(Engine::Component& component, Engine::Routine routine,
                                     Engine::RoutineHandle running) {
    if (running.IsRunning()) {
        component.StopRoutine(running);
    }
    return component.StartRoutine(std::move(routine));
}

}  // namespace DEZoveDaz::Extensions
