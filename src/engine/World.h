#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/Time.h"

namespace Runtime {

class Canvas;
class ResourceStore;
class SceneSystem;
class TweenService;

struct WorldSettings {
    std::unique_ptr<FrameClock> clock;  // a SteadyFrameClock when empty
    Vector2 screenSize{1920.0f, 1080.0f};
    std::string assetRoot;  // the assets/ folder
};

// Where systems added by later layers run inside a frame (see World::RunFrame).
enum class FramePhase { Input, Animation, Layout, Render };

// Per-world state of a later layer (the animator, particle and audio systems): made by
// World::Extension<T>() on first use from T(World&), told of application pauses before the components,
// destroyed with the world after every object (in the reverse order of their making).
class WorldExtension {
public:
    virtual ~WorldExtension() = default;
    virtual void OnApplicationPause(bool /*paused*/) {}
};

// The engine's world: every object, the frame loop and the services of one run of the game (or of one
// test). One world is current at a time (the last one created that still lives); game code reaches it
// through the static facades (Time, Input, Resources, SceneManager, Tweens) and World::Current().
//
// One frame, in order:
//   1. time: the clock's real seconds (capped), scaled by the time scale; frame count + 1
//   2. input: queued key and pointer events applied, pointer events dispatched to the UI; Input hooks
//   3. updates: Start of components that have not started, then Update of every started component
//   4. routines whose wait is over
//   5. tweens, then Animation hooks (animators, particles)
//   6. late updates
//   7. Layout hooks (layout groups and size fitters), then Render hooks
//   8. end of frame: destroyed objects removed (OnDisable, OnDestroy), then a pending scene load
class World {
public:
    explicit World(WorldSettings settings = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();
    static World* CurrentOrNull();

    void RunFrame();
    bool InFrame() const { return inFrame_; }

    // ---- objects
    // A plain object (Transform) or a UI object (RectTransform), under parent or at the root of the
    // active scene, keeping local placement.
    GameObject& CreateObject(std::string name, Transform* parent = nullptr);
    GameObject& CreateUiObject(std::string name, Transform* parent = nullptr);
    // Deferred to the end of the frame; the object and its children are removed then.
    void Destroy(GameObject& object);
    void Destroy(Component& component);
    // At once; refused inside a frame (it is then deferred like Destroy).
    void DestroyImmediate(GameObject& object);
    // The object's root survives scene loads.
    void DontDestroyOnLoad(GameObject& object);

    // Roots of the loaded scenes (survivors included), in creation order.
    std::vector<GameObject*> RootObjects() const;
    // By path from a root ("Canvas/Popup/OkButton").
    GameObject* FindByPath(std::string_view path, bool includeInactive) const;
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        VisitObjectsOfType<T>(includeInactive, [&out](T* t) {
            out.push_back(t);
            return true;
        });
        return out;
    }
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        T* found = nullptr;
        VisitObjectsOfType<T>(includeInactive, [&found](T* t) {
            found = t;
            return false;
        });
        return found;
    }
    std::size_t ObjectCount() const { return objects_.size(); }
    // Active root canvases by sorting order (then creation order): the drawing order of the UI.
    std::vector<Canvas*> RootCanvasesInDrawOrder() const;

    // Defers Awake and OnEnable of everything created while it lives, so a builder can set every value
    // first (scene builders and templates run inside one).
    class BuildScope {
    public:
        explicit BuildScope(World& world);
        ~BuildScope();
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;

    private:
        World& world_;
    };

    // ---- services
    FrameTime& Time() { return time_; }
    InputState& Input() { return input_; }
    RoutineScheduler& Routines() { return routines_; }
    TweenService& Tweens() { return *tweens_; }
    SceneSystem& Scenes() { return *scenes_; }
    ResourceStore& Resources() { return *resources_; }
    FrameClock& Clock() { return *clock_; }

    Vector2 ScreenSize() const { return screenSize_; }
    void SetScreenSize(Vector2 size);

    int AddFrameHook(FramePhase phase, std::function<void()> hook);
    void RemoveFrameHook(int id);

    template <class T>
    T& Extension() {
        static_assert(std::is_base_of_v<WorldExtension, T>, "an extension derives from WorldExtension");
        if (T* found = FindExtension<T>()) {
            return *found;
        }
        auto made = std::make_unique<T>(*this);
        T& ref = *made;
        extensions_.emplace_back(std::type_index(typeid(T)), std::move(made));
        return ref;
    }
    // The extension when it has been made (nullptr otherwise, and while the world is going away).
    template <class T>
    T* FindExtension() const {
        for (const auto& [type, extension] : extensions_) {
            if (type == std::type_index(typeid(T))) {
                return static_cast<T*>(extension.get());
            }
        }
        return nullptr;
    }

    // ---- application
    void SendApplicationPause(bool paused);
    void SendApplicationQuit();
    void RequestQuit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }
    int TargetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }

    // ---- for the engine's own use
    GameObject& CreateTemplateRoot(std::string name, bool ui, const class Prefab* prefab);
    void DestroySceneObjects();  // every root not surviving loads, at once (scene switch)
    static constexpr int kSurvivorScene = -1;

private:
    friend class GameObject;
    friend class Component;
    friend class Transform;

    // Calls visit with each component of type T that is not destroyed (and is active, unless
    // includeInactive), in creation order, until visit answers false.
    template <class T, class Visit>
    void VisitObjectsOfType(bool includeInactive, Visit visit) const {
        for (Component* c : components_) {
            if (c == nullptr || c->destroyed_) {
                continue;
            }
            if (!includeInactive && !c->gameObject().activeInHierarchy()) {
                continue;
            }
            if (auto* t = dynamic_cast<T*>(c)) {
                if (!visit(t)) {
                    return;
                }
            }
        }
    }

    GameObject& NewObject(std::string name, Transform* parent, bool ui);
    void OnAttached(Component& component);
    void RefreshActive(GameObject& object);
    void Activate(Component& c);
    void Deactivate(Component& c);
    void RefreshEnabled(Component& c);
    void RunPendingAwake();
    void StartPending();
    void ProcessDestroys();
    void DestroyTreeNow(GameObject& object);
    void NotifyDestroy(GameObject& object);
    void NotifyDestroy(Component& component);
    void FreeDestroyed();
    void RunHooks(FramePhase phase);
    std::vector<Ref<Component>> Snapshot() const;
    void RefreshCanvases();
    void RegisterCanvas(Canvas& canvas);
    friend class Canvas;
    template <class Fn>
    void Guarded(Component& c, const char* what, Fn&& fn);

    WorldSettings settings_;
    std::unique_ptr<FrameClock> clock_;
    World* previous_ = nullptr;
    FrameTime time_;
    InputState input_;
    RoutineScheduler routines_;
    std::unique_ptr<TweenService> tweens_;
    std::unique_ptr<SceneSystem> scenes_;
    std::unique_ptr<ResourceStore> resources_;
    Vector2 screenSize_;

    std::vector<std::unique_ptr<GameObject>> objects_;  // every object, creation order
    std::vector<Component*> components_;                // every scene component, creation order
    std::vector<Ref<Component>> pendingAwake_;
    std::vector<Ref<GameObject>> destroyObjects_;
    std::vector<Ref<Component>> destroyComponents_;
    int buildDepth_ = 0;
    bool inFrame_ = false;
    bool quitRequested_ = false;
    int targetFrameRate_ = -1;

    struct Hook {
        int id;
        FramePhase phase;
        std::function<void()> fn;
    };
    std::vector<Hook> hooks_;
    std::vector<Ref<Canvas>> canvases_;
    int nextHookId_ = 1;
    std::vector<std::pair<std::type_index, std::unique_ptr<WorldExtension>>> extensions_;
};

// The current world's application switches, for game code.
struct Application {
    static void Quit() { World::Current().RequestQuit(); }
    static void SetTargetFrameRate(int fps) { World::Current().SetTargetFrameRate(fps); }
    static int TargetFrameRate() { return World::Current().TargetFrameRate(); }
};

struct Screen {
    static float Width() { return World::Current().ScreenSize().x; }
    static float Height() { return World::Current().ScreenSize().y; }
};

// Destroys at the end of the frame (like World::Destroy on the current world).
void Destroy(GameObject& object);
void Destroy(Component& component);
void DontDestroyOnLoad(GameObject& object);

}  // namespace Runtime
