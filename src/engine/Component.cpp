/*
 * Passes a component's requests on to its game object and, through that, to the world and its
 * routines. The object pointer is still null in a derived class's constructor, so none of this
 * works before the component is attached.
 */
#include "engine/Component.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/TypeName.h"
#include "engine/World.h"

namespace Runtime {

Component::~Component() = default;

Transform& Component::transform() const {
    return gameObject_->transform();
}
const std::string& Component::name() const {
    return gameObject_->name();
}
World& Component::world() const {
    return gameObject_->world();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) {
        return;
    }
    enabled_ = enabled;
    // Before Awake only the flag is stored; the world is told of changes from then on.
    if (awoken_) {
        world().RefreshEnabled(*this);
    }
}

bool Component::IsActiveAndEnabled() const {
    // Answers whether OnEnable was sent without an OnDisable since, not what the enabled flag
    // says.
    return enableNotified_;
}

bool Component::IsDestroying() const {
    return destroyQueued_ || destroyed_ || gameObject_->IsDestroying();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return world().Routines().Start(*this, std::move(routine));
}
void Component::StopRoutine(RoutineHandle routine) {
    world().Routines().Stop(routine);
}
void Component::StopAllRoutines() {
    world().Routines().StopAll(*this);
}

std::string Component::ToString() const {
    // typeid on the object itself gives the derived type, not Component.
    return gameObject_->name() + " (" + QualifiedTypeName(typeid(*this)) + ")";
}

}  // namespace Runtime
