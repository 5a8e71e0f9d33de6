/*
 * Creates and frees game objects, delivers component notices such as Awake and OnEnable, and steps
 * the world once per RunFrame. Objects own their components; components_ is a flat list of raw
 * pointers to those of non-template objects, which the frame walks. Destruction has two steps: a
 * notice pass marks objects and components, and FreeDestroyed later drops the marked ones, so
 * pointers last through the frame's loops. A global pointer names the current world; frames and
 * application events swap it to theirs and back.
 */
#include "engine/World.h"

#include <algorithm>
#include <exception>

#include "base/Log.h"
#include "engine/Canvas.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Tween.h"
#include "engine/TypeName.h"

namespace Runtime {

using DEZoveDaz::Util::Log;

namespace {
World* g_current = nullptr;
}

World::World(WorldSettings settings) : settings_(std::move(settings)), routines_(*this) {
    clock_ = settings_.clock ? std::move(settings_.clock) : std::make_unique<SteadyFrameClock>();
    screenSize_ = settings_.screenSize;
    // The world becomes current before its services are built; previous_ remembers the one it
    // displaced so the destructor can bring it back.
    previous_ = g_current;
    g_current = this;
    tweens_ = std::make_unique<TweenService>(*this);
    scenes_ = std::make_unique<SceneSystem>(*this);
    resources_ = std::make_unique<ResourceStore>(*this, settings_.assetRoot);
}

// The order matters: components get their notices while routines, tweens, scenes and extensions
// still exist, and the objects are freed before the extensions and resources.
World::~World() {
    World* const saved = g_current;
    g_current = this;
    // Every scene component gets its OnDisable and OnDestroy, as at a quit.
    const std::vector<Component*> all = components_;
    for (Component* c : all) {
        if (c != nullptr && !c->destroyed_) {
            NotifyDestroy(*c);
        }
    }
    routines_.StopEverything();
    routines_.Sweep();
    tweens_.reset();
    scenes_.reset();
    components_.clear();
    objects_.clear();
    // Extensions go last to first, each taken off the list before it is destroyed, so its
    // destructor doesn't find itself there.
    while (!extensions_.empty()) {
        std::unique_ptr<WorldExtension> last = std::move(extensions_.back().second);
        extensions_.pop_back();
        last.reset();
    }
    resources_.reset();
    g_current = saved == this ? previous_ : saved;
}

World& World::Current() {
    if (g_current == nullptr) {
        throw std::logic_error("Runtime::World::Current: no world exists");
    }
    return *g_current;
}

World* World::CurrentOrNull() {
    return g_current;
}

// Runs one component notice and turns an exception into a log line, so a failing component doesn't
// stop the others.
template <class Fn>
void World::Guarded(Component& c, const char* what, Fn&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        Log::Error(ShortTypeName(typeid(c)) + "." + what + " of \"" + c.name() + "\" failed: " + e.what());
    } catch (...) {
        Log::Error(ShortTypeName(typeid(c)) + "." + what + " of \"" + c.name() + "\" failed");
    }
}

// ---- objects -----------------------------------------------------------------------------------------

GameObject& World::NewObject(std::string name, Transform* parent, bool ui) {
    std::unique_ptr<GameObject> owned(new GameObject(*this, std::move(name)));
    GameObject& go = *owned;
    Transform* t = ui ? static_cast<Transform*>(new RectTransform()) : new Transform();
    t->gameObject_ = &go;
    go.transform_ = t;
    go.components_.push_back(std::unique_ptr<Component>(t));
    // A child takes over its parent's template flag; only a root gets a scene id here, so scene
    // membership is decided at the root.
    if (parent != nullptr) {
        go.isTemplate_ = parent->gameObject().isTemplate_;
        t->parent_ = parent;
        parent->children_.push_back(t);
    } else {
        go.scene_ = scenes_->ActiveSceneId();
    }
    objects_.push_back(std::move(owned));
    // Template components stay out of components_, so they get no frame calls or application
    // events.
    if (!go.isTemplate_) {
        components_.push_back(t);
    }
    RefreshActive(go);
    return go;
}

GameObject& World::CreateObject(std::string name, Transform* parent) {
    return NewObject(std::move(name), parent, false);
}

GameObject& World::CreateUiObject(std::string name, Transform* parent) {
    return NewObject(std::move(name), parent, true);
}

GameObject& World::CreateTemplateRoot(std::string name, bool ui, const Prefab* prefab) {
    std::unique_ptr<GameObject> owned(new GameObject(*this, std::move(name)));
    GameObject& go = *owned;
    go.isTemplate_ = true;
    go.sourcePrefab_ = prefab;
    Transform* t = ui ? static_cast<Transform*>(new RectTransform()) : new Transform();
    t->gameObject_ = &go;
    go.transform_ = t;
    go.components_.push_back(std::unique_ptr<Component>(t));
    objects_.push_back(std::move(owned));
    return go;
}

void World::OnAttached(Component& c) {
    if (c.gameObject().isTemplate_) {
        return;
    }
    components_.push_back(&c);
    if (c.gameObject().activeInHierarchy_) {
        Activate(c);
    }
}

// Awake runs at most once per component, before its first OnEnable. While a BuildScope is open the
// component is only queued, so its Awake can see the finished object tree.
void World::Activate(Component& c) {
    if (buildDepth_ > 0) {
        pendingAwake_.push_back(Ref<Component>(&c));
        return;
    }
    if (!c.awoken_) {
        c.awoken_ = true;
        Guarded(c, "Awake", [&] { c.Awake(); });
    }
    RefreshEnabled(c);
}

void World::Deactivate(Component& c) {
    RefreshEnabled(c);
    routines_.StopAll(c);
}

// Compares the wanted state with enableNotified_, so OnEnable and OnDisable alternate however
// often this is called. The flag flips before the call, which keeps a nested change from repeating
// the notice.
void World::RefreshEnabled(Component& c) {
    const bool should = c.awoken_ && c.enabled_ && !c.destroyed_ && c.gameObject().activeInHierarchy_;
    if (should && !c.enableNotified_) {
        c.enableNotified_ = true;
        Guarded(c, "OnEnable", [&] { c.OnEnable(); });
    } else if (!should && c.enableNotified_) {
        c.enableNotified_ = false;
        Guarded(c, "OnDisable", [&] { c.OnDisable(); });
    }
}

// Recomputes whether the object is active and, on a change, notifies its own components before
// descending to the children. Without a change the children need no visit.
void World::RefreshActive(GameObject& go) {
    const Transform* parent = go.transform_->parent_;
    const bool parentActive = parent != nullptr ? parent->gameObject().activeInHierarchy_ : !go.isTemplate_;
    const bool now = go.activeSelf_ && parentActive && !go.isTemplate_;
    if (now == go.activeInHierarchy_) {
        return;
    }
    go.activeInHierarchy_ = now;
    // References are collected first because notices may add or remove components, which would
    // upset a loop over the live list.
    std::vector<Ref<Component>> comps;
    comps.reserve(go.components_.size());
    for (const auto& c : go.components_) {
        comps.emplace_back(c.get());
    }
    for (const Ref<Component>& rc : comps) {
        if (go.activeInHierarchy_ != now) {
            return;  // a notice switched the object again; that call has done the rest
        }
        if (Component* c = rc.Get(); c != nullptr && !c->destroyed_) {
            if (now) {
                Activate(*c);
            } else {
                Deactivate(*c);
            }
        }
    }
    std::vector<Ref<GameObject>> children;
    for (Transform* child : go.transform_->children_) {
        children.emplace_back(&child->gameObject());
    }
    // Each child reads its parent's flag afresh, so it follows the newest state even if the last
    // notice switched this object again.
    for (const Ref<GameObject>& child : children) {
        if (GameObject* g = child.Get()) {
            RefreshActive(*g);
        }
    }
}

World::BuildScope::BuildScope(World& world) : world_(world) {
    ++world_.buildDepth_;
}

// Scopes nest by count: with two open, closing the inner one takes the depth from 2 to 1, and
// queued components wait until it reaches 0.
World::BuildScope::~BuildScope() {
    if (--world_.buildDepth_ == 0) {
        world_.RunPendingAwake();
    }
}

// Takes the queue over before running it, since Activate can call code that queues more.
// Components on an object switched off meanwhile are skipped; RefreshActive activates them when it
// is turned on.
void World::RunPendingAwake() {
    while (!pendingAwake_.empty()) {
        std::vector<Ref<Component>> pending = std::move(pendingAwake_);
        pendingAwake_.clear();
        for (const Ref<Component>& rc : pending) {
            Component* c = rc.Get();
            if (c != nullptr && !c->destroyed_ && c->gameObject().activeInHierarchy_) {
                Activate(*c);
            }
        }
    }
}

// Only queues the object; its notices and release come in ProcessDestroys. The flag keeps a second
// call from queuing it twice.
void World::Destroy(GameObject& object) {
    if (object.isTemplate_) {
        Log::Error("Destroy: \"" + object.name() + "\" is a template; templates live as long as the world");
        return;
    }
    if (!object.destroyQueued_ && !object.dying_) {
        object.destroyQueued_ = true;
        destroyObjects_.emplace_back(&object);
    }
}

void World::Destroy(Component& component) {
    if (&component == &component.gameObject().transform()) {
        Log::Error("Destroy: the transform of \"" + component.name() + "\" goes only with its object");
        return;
    }
    if (!component.destroyQueued_ && !component.destroyed_) {
        component.destroyQueued_ = true;
        destroyComponents_.emplace_back(&component);
    }
}

// Frees right away only outside a frame; the loops in RunFrame use indexes and plain pointers into
// components_, which an early erase would break.
void World::DestroyImmediate(GameObject& object) {
    if (inFrame_) {
        Log::Warning("DestroyImmediate inside a frame: \"" + object.name() +
                     "\" goes at the end of the frame");
        Destroy(object);
        return;
    }
    NotifyDestroy(object);
    FreeDestroyed();
}

// Marks the root of the tree, not the object itself, because DestroySceneObjects checks the scene
// of roots only.
void World::DontDestroyOnLoad(GameObject& object) {
    object.transform().Root()->gameObject().scene_ = kSurvivorScene;
}

// Sends the last notices without freeing memory. destroyed_ is set first, so a nested call returns
// at once and RefreshEnabled can't enable the component again. OnDestroy goes only to a component
// that had its Awake.
void World::NotifyDestroy(Component& c) {
    if (c.destroyed_) {
        return;
    }
    c.destroyed_ = true;
    if (c.enableNotified_) {
        c.enableNotified_ = false;
        Guarded(c, "OnDisable", [&] { c.OnDisable(); });
    }
    routines_.StopAll(c);
    if (c.awoken_) {
        Guarded(c, "OnDestroy", [&] { c.OnDestroy(); });
    }
}

// An object's components are notified before its children, and dying_ ends a second visit.
void World::NotifyDestroy(GameObject& object) {
    if (object.dying_) {
        return;
    }
    object.dying_ = true;
    std::vector<Ref<Component>> comps;
    for (const auto& c : object.components_) {
        comps.emplace_back(c.get());
    }
    for (const Ref<Component>& rc : comps) {
        if (Component* c = rc.Get()) {
            NotifyDestroy(*c);
        }
    }
    std::vector<Ref<GameObject>> children;
    for (Transform* child : object.transform_->children_) {
        children.emplace_back(&child->gameObject());
    }
    for (const Ref<GameObject>& child : children) {
        if (GameObject* g = child.Get()) {
            NotifyDestroy(*g);
        }
    }
}

// Notices may queue further destroys, so each round takes both queues over and the loop goes on
// until both stay empty. Single components go before whole objects.
void World::ProcessDestroys() {
    while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
        std::vector<Ref<Component>> comps = std::move(destroyComponents_);
        std::vector<Ref<GameObject>> objs = std::move(destroyObjects_);
        destroyComponents_.clear();
        destroyObjects_.clear();
        for (const Ref<Component>& rc : comps) {
            if (Component* c = rc.Get()) {
                NotifyDestroy(*c);
            }
        }
        for (const Ref<GameObject>& ro : objs) {
            if (GameObject* o = ro.Get()) {
                NotifyDestroy(*o);
            }
        }
        FreeDestroyed();
    }
}

void World::FreeDestroyed() {
    // A dying object may have been given a live child by a notice: it dies too.
    for (bool more = true; more;) {
        more = false;
        for (const auto& o : objects_) {
            if (o->dying_) {
                for (Transform* child : o->transform_->children_) {
                    if (!child->gameObject().dying_) {
                        NotifyDestroy(child->gameObject());
                        more = true;
                    }
                }
            }
        }
    }
    // The raw pointers go before their owners, or the next frame would walk freed components.
    std::erase_if(components_, [](Component* c) { return c->destroyed_; });
    for (const auto& o : objects_) {
        if (o->dying_) {
            const Transform* parent = o->transform_->parent_;
            if (parent != nullptr && !parent->gameObject().dying_) {
                // A living parent must drop this child, as its list would otherwise keep a
                // dangling pointer.
                o->transform_->Unlink();
            }
        } else {
            std::erase_if(o->components_, [](const std::unique_ptr<Component>& c) { return c->destroyed_; });
        }
    }
    // Free children before their parents' lists go away: detach everything of a dying tree first.
    for (const auto& o : objects_) {
        if (o->dying_) {
            o->transform_->parent_ = nullptr;
            o->transform_->children_.clear();
        }
    }
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o->dying_; });
}

// Destroys the scene roots with their children but keeps templates and trees whose root is marked
// kSurvivorScene. Queued destroys are settled first, and again at the end for those the notices
// added.
void World::DestroySceneObjects() {
    ProcessDestroys();
    std::vector<Ref<GameObject>> roots;
    for (const auto& o : objects_) {
        if (o->transform_->parent_ == nullptr && !o->isTemplate_ && !o->dying_ &&
            o->scene_ != kSurvivorScene) {
            roots.emplace_back(o.get());
        }
    }
    for (const Ref<GameObject>& r : roots) {
        if (GameObject* g = r.Get()) {
            NotifyDestroy(*g);
        }
    }
    FreeDestroyed();
    ProcessDestroys();
}

std::vector<GameObject*> World::RootObjects() const {
    std::vector<GameObject*> out;
    for (const auto& o : objects_) {
        if (o->transform_->parent_ == nullptr && !o->isTemplate_ && !o->dying_) {
            out.push_back(o.get());
        }
    }
    return out;
}

// For "/Menu/Panel/Title" the root name is "Menu" and "Panel/Title" is looked up below it. Roots
// may share a name, so a miss moves on to the next one.
GameObject* World::FindByPath(std::string_view path, bool includeInactive) const {
    while (!path.empty() && path.front() == '/') {
        path.remove_prefix(1);
    }
    const std::size_t slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    const std::string_view rest =
        slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (GameObject* root : RootObjects()) {
        if (root->name() != rootName) {
            continue;
        }
        Transform* t = root->transform().Find(rest);
        if (t != nullptr && (includeInactive || t->gameObject().activeInHierarchy())) {
            return &t->gameObject();
        }
    }
    return nullptr;
}

// ---- canvases ----------------------------------------------------------------------------------------

void World::RegisterCanvas(Canvas& canvas) {
    for (const Ref<Canvas>& c : canvases_) {
        if (c.Get() == &canvas) {
            return;
        }
    }
    canvases_.emplace_back(&canvas);
}

std::vector<Canvas*> World::RootCanvasesInDrawOrder() const {
    std::vector<Canvas*> out;
    for (const Ref<Canvas>& rc : canvases_) {
        Canvas* c = rc.Get();
        if (c != nullptr && !c->destroyed_ && c->gameObject().activeInHierarchy() && c->enabled() &&
            c->IsRootCanvas()) {
            out.push_back(c);
        }
    }
    // The stable sort keeps canvases of equal order in the sequence they were registered.
    std::stable_sort(out.begin(), out.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder() < b->sortingOrder(); });
    return out;
}

void World::RefreshCanvases() {
    std::erase_if(canvases_, [](const Ref<Canvas>& c) { return c.IsNone(); });
    for (const Ref<Canvas>& rc : canvases_) {
        if (Canvas* c = rc.Get(); c != nullptr && !c->destroyed_) {
            c->Refresh();
        }
    }
}

void World::SetScreenSize(Vector2 size) {
    screenSize_ = size;
    RefreshCanvases();
}

// ---- the frame -----------------------------------------------------------------------------------------

int World::AddFrameHook(FramePhase phase, std::function<void()> hook) {
    hooks_.push_back(Hook{nextHookId_, phase, std::move(hook)});
    return nextHookId_++;
}

void World::RemoveFrameHook(int id) {
    std::erase_if(hooks_, [id](const Hook& h) { return h.id == id; });
}

void World::RunHooks(FramePhase phase) {
    // Runs over a copy, so a hook may add or remove hooks. The change shows from the next RunHooks
    // call; a hook removed during this one can still run.
    const std::vector<Hook> copy = hooks_;
    for (const Hook& h : copy) {
        if (h.phase == phase) {
            h.fn();
        }
    }
}

void World::StartPending() {
    // The size is read anew each round, so enabled components created by a Start get their own
    // Start in the same pass.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i];
        if (!c->started_ && c->enableNotified_ && !c->destroyed_) {
            c->started_ = true;
            Guarded(*c, "Start", [&] { c->Start(); });
        }
    }
}

// Tweens run after Update and the routines, so one made there already moves in this frame, and
// LateUpdate sees the values tweens have set. Canvases are refreshed again before the layout and
// render hooks, to take in the frame's changes.
void World::RunFrame() {
    World* const saved = g_current;
    g_current = this;
    inFrame_ = true;

    time_.BeginFrame(clock_->NextFrameSeconds());
    RefreshCanvases();

    input_.BeginFrame(*this);
    RunHooks(FramePhase::Input);

    StartPending();
    // The count is fixed up front, so components created by an Update wait for the next frame,
    // where StartPending comes first.
    for (std::size_t i = 0, n = components_.size(); i < n; ++i) {
        Component* c = components_[i];
        if (c->started_ && c->enableNotified_) {
            Guarded(*c, "Update", [&] { c->Update(); });
        }
    }

    routines_.RunFrame();

    tweens_->Update(time_.DeltaTime(), time_.UnscaledDeltaTime());
    RunHooks(FramePhase::Animation);

    for (std::size_t i = 0, n = components_.size(); i < n; ++i) {
        Component* c = components_[i];
        if (c->started_ && c->enableNotified_) {
            Guarded(*c, "LateUpdate", [&] { c->LateUpdate(); });
        }
    }

    RefreshCanvases();
    RunHooks(FramePhase::Layout);
    RunHooks(FramePhase::Render);

    // Objects destroyed in the frame are freed only now, after the last loop over components_. The
    // second pass handles destroys queued by the scene step.
    ProcessDestroys();
    scenes_->EndOfFrame();
    ProcessDestroys();
    routines_.Sweep();
    tweens_->Sweep();

    inFrame_ = false;
    g_current = saved;
}

void World::SendApplicationPause(bool paused) {
    World* const saved = g_current;
    g_current = this;
    for (const auto& entry : extensions_) {
        entry.second->OnApplicationPause(paused);
    }
    // Extensions have heard of the pause by now. Components are told if they have awoken on an
    // active object, even when disabled themselves.
    for (const Ref<Component>& rc : Snapshot()) {
        Component* c = rc.Get();
        if (c != nullptr && c->awoken_ && !c->destroyed_ && c->gameObject().activeInHierarchy()) {
            Guarded(*c, "OnApplicationPause", [&] { c->OnApplicationPause(paused); });
        }
    }
    g_current = saved;
}

void World::SendApplicationQuit() {
    World* const saved = g_current;
    g_current = this;
    for (const Ref<Component>& rc : Snapshot()) {
        Component* c = rc.Get();
        if (c != nullptr && c->awoken_ && !c->destroyed_ && c->gameObject().activeInHierarchy()) {
            Guarded(*c, "OnApplicationQuit", [&] { c->OnApplicationQuit(); });
        }
    }
    g_current = saved;
}

// Hands out checked references instead of the raw list, so callers can run notices that free or
// add components: freed ones read as null, new ones are left out.
std::vector<Ref<Component>> World::Snapshot() const {
    std::vector<Ref<Component>> out;
    out.reserve(components_.size());
    for (Component* c : components_) {
        out.emplace_back(c);
    }
    return out;
}

// Goes to the world that owns the object, which need not be the current one.
void Destroy(GameObject& object) {
    object.world().Destroy(object);
}
void Destroy(Component& component) {
    component.world().Destroy(component);
}
void DontDestroyOnLoad(GameObject& object) {
    object.world().DontDestroyOnLoad(object);
}

}  // namespace Runtime
