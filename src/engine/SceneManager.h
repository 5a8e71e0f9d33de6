#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Runtime {

class SceneSystem;
class World;

// A scene is a registered builder: it creates the scene's objects with their values. It runs inside a
// World::BuildScope, so every Awake comes after the whole scene is built.
using SceneBuilder = std::function<void()>;

// A background load. Trivially copyable (safe in routine waits).
class SceneLoadOperation {
public:
    SceneLoadOperation() = default;
    SceneLoadOperation(SceneSystem* system, std::uint32_t id) : system_(system), id_(id) {}

    bool IsValid() const { return system_ != nullptr; }
    // Loaded and, once allowed, activated (the old scene's objects destroyed and the new one built).
    bool IsDone() const;
    // 0 while loading, 0.9 once loaded while activation is held, 1 when done.
    float Progress() const;
    bool AllowSceneActivation() const;
    void SetAllowSceneActivation(bool allow) const;

private:
    SceneSystem* system_ = nullptr;
    std::uint32_t id_ = 0;
};

class SceneSystem {
public:
    explicit SceneSystem(World& world) : world_(world) {}

    void Register(std::string name, SceneBuilder builder);
    bool IsRegistered(const std::string& name) const;

    // Switches at the end of this frame: every object not marked to survive loads is destroyed
    // (OnDisable, OnDestroy), then the scene is built. An unknown name is logged and ignored.
    void Load(const std::string& name);
    // Loads in the background: loaded at the end of this frame, activated at the end of the first frame
    // in which it is loaded and its activation is allowed. Loads run one after another.
    SceneLoadOperation LoadAsync(const std::string& name);

    const std::string& ActiveSceneName() const { return activeName_; }
    int ActiveSceneId() const { return activeId_; }

    // Called with the scene's name right after a scene is built.
    void AddLoadedListener(std::function<void(const std::string&)> listener);

    // World's end of frame.
    void EndOfFrame();

private:
    friend class SceneLoadOperation;
    struct Op {
        std::string name;
        bool allow = true;
        bool loaded = false;
        bool done = false;
        bool failed = false;
    };
    struct Entry {
        std::string name;
        SceneBuilder builder;
    };
    const Entry* FindScene(const std::string& name) const;
    std::uint32_t Queue(const std::string& name, bool allow);
    void Activate(Op& op);

    World& world_;
    std::vector<Entry> scenes_;
    std::vector<Op> ops_;  // index = id - 1
    std::vector<std::uint32_t> pending_;
    std::vector<std::function<void(const std::string&)>> listeners_;
    std::string activeName_;
    int activeId_ = 1;
};

// The current world's scenes, for game code.
struct SceneManager {
    static void RegisterScene(std::string name, SceneBuilder builder);
    static void LoadScene(const std::string& name);
    static SceneLoadOperation LoadSceneAsync(const std::string& name);
    static const std::string& ActiveSceneName();
};

}  // namespace Runtime
