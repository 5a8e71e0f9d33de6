/*
 * Switches scenes through registered builders and a queue of load operations. A load is given an
 * id, its position in ops_ plus one, which handles use to read and change its state. EndOfFrame
 * works on the front of the queue only, and Activate destroys the old objects, runs the builder
 * and then tells the listeners.
 */
#include "engine/SceneManager.h"

#include "base/Log.h"
#include "engine/World.h"

namespace Runtime {

using DEZoveDaz::Util::Log;

bool SceneLoadOperation::IsDone() const {
    // Id 0 belongs to a default handle; id 1 is ops_[0]. Handles keep an id rather than a pointer
    // because ops_ may reallocate.
    if (system_ == nullptr || id_ == 0 || id_ > system_->ops_.size()) {
        return false;
    }
    return system_->ops_[id_ - 1].done;
}

float SceneLoadOperation::Progress() const {
    if (system_ == nullptr || id_ == 0 || id_ > system_->ops_.size()) {
        return 0.0f;
    }
    const auto& op = system_->ops_[id_ - 1];
    return op.done ? 1.0f : (op.loaded ? 0.9f : 0.0f);
}

bool SceneLoadOperation::AllowSceneActivation() const {
    return system_ != nullptr && id_ != 0 && id_ <= system_->ops_.size() && system_->ops_[id_ - 1].allow;
}

void SceneLoadOperation::SetAllowSceneActivation(bool allow) const {
    if (system_ != nullptr && id_ != 0 && id_ <= system_->ops_.size()) {
        system_->ops_[id_ - 1].allow = allow;
    }
}

void SceneSystem::Register(std::string name, SceneBuilder builder) {
    for (Entry& e : scenes_) {
        if (e.name == name) {
            // Registering a known name replaces its builder, so names stay unique.
            e.builder = std::move(builder);
            return;
        }
    }
    scenes_.push_back(Entry{std::move(name), std::move(builder)});
}

const SceneSystem::Entry* SceneSystem::FindScene(const std::string& name) const {
    for (const Entry& e : scenes_) {
        if (e.name == name) {
            return &e;
        }
    }
    return nullptr;
}

bool SceneSystem::IsRegistered(const std::string& name) const {
    return FindScene(name) != nullptr;
}

std::uint32_t SceneSystem::Queue(const std::string& name, bool allow) {
    ops_.push_back(Op{name, allow});
    const auto id = static_cast<std::uint32_t>(ops_.size());
    if (FindScene(name) == nullptr) {
        Log::Error("Scene \"" + name + "\" is not registered; it cannot be loaded");
        // A failed load keeps its id but does not enter pending_, so it is not activated and its
        // progress stays 0.
        ops_.back().failed = true;
        return id;
    }
    pending_.push_back(id);
    return id;
}

void SceneSystem::Load(const std::string& name) {
    Queue(name, true);
}

SceneLoadOperation SceneSystem::LoadAsync(const std::string& name) {
    return {this, Queue(name, true)};
}

void SceneSystem::AddLoadedListener(std::function<void(const std::string&)> listener) {
    listeners_.push_back(std::move(listener));
}

void SceneSystem::EndOfFrame() {
    if (pending_.empty()) {
        return;
    }
    const std::uint32_t id = pending_.front();
    Op& op = ops_[id - 1];
    if (!op.loaded) {
        op.loaded = true;
    }
    // A held load stays at the front with progress 0.9 and blocks the loads behind it. An allowed
    // one is loaded and activated in the same call.
    if (!op.allow) {
        return;
    }
    pending_.erase(pending_.begin());
    Activate(op);
}

void SceneSystem::Activate(Op& op) {
    // The name is copied and the index computed up front, because code run during the switch may
    // queue another load; ops_ can then reallocate and leave `op` dangling.
    const std::string name = op.name;
    const std::size_t index = static_cast<std::size_t>(&op - ops_.data());
    world_.DestroySceneObjects();
    // Id and name change after the old objects are destroyed and before the build, so the builder
    // already sees the new scene as active.
    ++activeId_;
    activeName_ = name;
    if (const Entry* e = FindScene(name)) {
        const SceneBuilder builder = e->builder;  // a builder may register scenes
        World::BuildScope scope(world_);
        try {
            builder();
        } catch (const std::exception& ex) {
            // A build that throws a standard exception still counts as done, and the listeners are
            // still called.
            Log::Error("Scene \"" + name + "\" failed to build: " + ex.what());
        }
    }
    ops_[index].done = true;
    // A listener may add listeners, which would invalidate iteration over the member; added ones
    // are first called at the next activation.
    const auto listeners = listeners_;
    for (const auto& l : listeners) {
        l(name);
    }
}

void SceneManager::RegisterScene(std::string name, SceneBuilder builder) {
    World::Current().Scenes().Register(std::move(name), std::move(builder));
}
void SceneManager::LoadScene(const std::string& name) {
    World::Current().Scenes().Load(name);
}
SceneLoadOperation SceneManager::LoadSceneAsync(const std::string& name) {
    return World::Current().Scenes().LoadAsync(name);
}
const std::string& SceneManager::ActiveSceneName() {
    return World::Current().Scenes().ActiveSceneName();
}

}  // namespace Runtime
