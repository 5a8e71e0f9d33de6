#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/TypeName.h"
#include "engine/World.h"

namespace BV_Patterns {

namespace detail {
void LogMoreThanOne(const char* line);
void LogCreated(const Runtime::Component& instance);
}  // namespace detail

// What a single instance does with what it finds among the loaded scenes.
struct InstanceRules {
    // The error line written when the loaded scenes hold more than one instance (the first is taken).
    const char* moreThanOneLine;
    // Whether a found instance's object is kept across scene loads too; a made one always is.
    bool keepFound;
};

// The kept single instance of a manager component T. FindOrMake gives the kept one; else the first
// one found among the loaded scenes' active objects (more than one is the rules' error line); else a
// new object `name` carrying a T, kept across scene loads. The kept instance is a checked handle: once
// its object is destroyed it reads as none, and the next FindOrMake finds or makes another.
template <class T>
class KeptInstance {
public:
    T* Get() const { return kept_.Get(); }
    bool IsNone() const { return kept_.IsNone(); }
    void Reset() { kept_.Reset(); }
    // Drops the kept instance when it is this one (a component's OnDestroy).
    void Forget(const T* instance) {
        if (kept_.Get() == instance) {
            kept_.Reset();
        }
    }

    // `made`, when given, tells whether a new object was made.
    T& FindOrMake(Runtime::World& world, const std::string& name, const InstanceRules& rules,
                  bool* made = nullptr) {
        if (made != nullptr) {
            *made = false;
        }
        if (T* kept = kept_.Get()) {
            return *kept;
        }
        const std::vector<T*> found = world.FindObjectsOfType<T>();
        if (found.size() > 1) {
            detail::LogMoreThanOne(rules.moreThanOneLine);
        }
        T* chosen = found.empty() ? nullptr : found.front();
        if (chosen != nullptr) {
            if (rules.keepFound) {
                world.DontDestroyOnLoad(chosen->gameObject());
            }
        } else {
            Runtime::GameObject& object = world.CreateObject(name);
            chosen = &object.AddComponent<T>();
            world.DontDestroyOnLoad(object);
            if (made != nullptr) {
                *made = true;
            }
        }
        kept_ = Runtime::Ref<T>(chosen);
        return *chosen;
    }

private:
    Runtime::Ref<T> kept_;
};

// Base of the process-wide manager components (T is the manager's own class):
//     class ScreenManager : public BV_Patterns::Singleton<ScreenManager> { ... };
//     ScreenManager::Instance()->ChangeScreen(...);
// Instance() gives the kept instance, else the first one found among the loaded scenes' active objects
// (which stays in its scene), else a new object "[Singleton]" + the short class name, kept across scene
// loads. Once the kept instance's object is destroyed (say, with the scene it was found in) the next
// call finds or creates another. A derived class overriding OnDestroy calls this one.
template <class T>
class Singleton : public Runtime::Component {
public:
    static T* Instance() {
        if (_isQuit) {
            return _instance.Get();
        }
        std::lock_guard<std::recursive_mutex> guard(_lock);
        if (_instance.IsNone()) {
            static constexpr InstanceRules kRules{"[Singleton] Singleton more than 1...! It's wrong!", false};
            bool made = false;
            T& instance = _instance.FindOrMake(Runtime::World::Current(),
                                               "[Singleton]" + Runtime::ShortTypeName<T>(), kRules, &made);
            if (made) {
                detail::LogCreated(instance);
            }
        }
        return _instance.Get();
    }

    // When set, Instance() hands out what it keeps without searching or creating.
    static void SetQuitting(bool quitting) { _isQuit = quitting; }

protected:
    // The destroy notice: whichever T goes, the kept instance is dropped and found again on next use.
    void OnDestroy() override { _instance.Reset(); }

private:
    static inline KeptInstance<T> _instance;
    static inline std::recursive_mutex _lock;
    static inline bool _isQuit = false;
};

}  // namespace BV_Patterns
