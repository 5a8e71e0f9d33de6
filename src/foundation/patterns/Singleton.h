#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/TypeName.h"
#include "engine/World.h"

namespace BV_Patterns {

namespace detail {
void LogMoreThanOne();
void LogCreated(const Runtime::Component& instance);
}  // namespace detail

// Base of the process-wide manager components (T is the manager's own class):
//     class ScreenManager : public BV_Patterns::Singleton<ScreenManager> { ... };
//     ScreenManager::Instance()->ChangeScreen(...);
// Instance() gives the kept instance, else the first one found among the loaded scenes' active objects,
// else a new object "[Singleton]" + the short class name, kept across scene loads. The kept instance is a
// checked handle: once its object is destroyed (say, with the scene it was found in) it reads as none,
// and the next call finds or creates another. A derived class overriding OnDestroy calls this one.
template <class T>
class Singleton : public Runtime::Component {
public:
    static T* Instance() {
        if (_isQuit) {
            return _instance.Get();
        }
        std::lock_guard<std::recursive_mutex> guard(_lock);
        if (_instance.IsNone()) {
            Runtime::World& world = Runtime::World::Current();
            const std::vector<T*> found = world.FindObjectsOfType<T>();
            _instance = Runtime::Ref<T>(found.empty() ? nullptr : found.front());
            if (found.size() > 1) {
                detail::LogMoreThanOne();
                return _instance.Get();
            }
            if (_instance.IsNone()) {
                Runtime::GameObject& object = world.CreateObject("[Singleton]" + Runtime::ShortTypeName<T>());
                T& created = object.AddComponent<T>();
                _instance = Runtime::Ref<T>(&created);
                world.DontDestroyOnLoad(object);
                detail::LogCreated(created);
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
    static inline Runtime::Ref<T> _instance;
    static inline std::recursive_mutex _lock;
    static inline bool _isQuit = false;
};

}  // namespace BV_Patterns
