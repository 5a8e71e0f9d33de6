#pragma once

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/World.h"

namespace PlumetPackage {

namespace detail {
void LogMoreThanOne();
}

// The single instance of a manager component that keeps its own (the ad manager, the remote-settings
// provider): the kept one; else the one found among the loaded scenes' active objects (more than one
// is an error line, and the first is taken); else a new object "[Plumet] <name>" carrying the
// component. The instance's object survives scene loads. It is a checked handle: once its object is
// gone (its world ended) the next call finds or makes another. Main thread only; nullptr when no
// world runs.
template <class T>
class PlumetSingleton {
public:
    static T* Instance(const char* objectName) {
        if (T* kept = instance_.Get()) {
            return kept;
        }
        Runtime::World* world = Runtime::World::CurrentOrNull();
        if (world == nullptr) {
            return nullptr;
        }
        const std::vector<T*> found = world->FindObjectsOfType<T>();
        if (found.size() > 1) {
            detail::LogMoreThanOne();
        }
        T* chosen = found.empty() ? nullptr : found.front();
        if (chosen == nullptr) {
            Runtime::GameObject& object = world->CreateObject(objectName);
            chosen = &object.AddComponent<T>();
        }
        world->DontDestroyOnLoad(chosen->gameObject());
        instance_ = Runtime::Ref<T>(chosen);
        return chosen;
    }

    // Forgets the kept instance (its OnDestroy, so a destroyed manager is never handed out).
    static void Forget(const T* instance) {
        if (instance_.Get() == instance) {
            instance_.Reset();
        }
    }

private:
    static inline Runtime::Ref<T> instance_;
};

}  // namespace PlumetPackage
