#pragma once

#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/Routine.h"

namespace Runtime {

class GameObject;
class Transform;
class World;

// A part of a game object with a life cycle. Game components derive from it and override the notices
// they need; the engine calls them in this order:
//   Awake        once, when the object is first active in the hierarchy (after a scene or template build
//                has set every value of the built objects)
//   OnEnable     each time the component becomes enabled and active in the hierarchy
//   Start        once, before the component's first Update (at the start of the next update phase)
//   Update       every frame while enabled and active
//   LateUpdate   every frame while enabled and active, after routines and tweens
//   OnDisable    each time it stops being enabled and active; deactivating the object also stops every
//                routine of the component (disabling only the component does not)
//   OnDestroy    once, at the end of the frame in which it or its object was destroyed (if it was awake)
// OnApplicationPause and OnApplicationQuit are sent to the awake components of active objects.
class Component : public Object {
public:
    ~Component() override;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    const std::string& name() const;
    World& world() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;
    // Destroy was called on it or its object; it is removed at the end of the frame.
    bool IsDestroying() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // Starts a routine owned by this component and runs it to its first wait. Refused (error log, empty
    // handle) while the object is inactive.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle routine);
    void StopAllRoutines();

    // "name (Namespace::Type)".
    std::string ToString() const override;

protected:
    Component() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

private:
    friend class GameObject;
    friend class World;

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableNotified_ = false;  // OnEnable sent and OnDisable not yet
    bool destroyQueued_ = false;   // Destroy was called
    bool destroyed_ = false;       // OnDisable and OnDestroy sent; freed at the end of the frame
};

}  // namespace Runtime
