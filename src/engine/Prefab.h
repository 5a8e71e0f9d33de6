#pragma once

#include <functional>
#include <string>

#include "engine/Asset.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

namespace Runtime {

class World;

// Fills the root object of a template: adds children and components and sets their values.
using PrefabBuilder = std::function<void(GameObject& root)>;

// A template ("prefab"): a registered builder found by its resource path. Its own object (Template())
// is built once on first use and kept out of the scenes, so its values can be read like any template's;
// Instantiate builds a fresh copy under a parent, keeping the built local placement.
class Prefab final : public Asset {
public:
    Prefab(World& world, std::string path, PrefabBuilder builder, bool ui);

    GameObject& Template() const;
    GameObject& Instantiate(Transform* parent = nullptr) const;
    bool IsUi() const { return ui_; }

private:
    World& world_;
    PrefabBuilder builder_;
    bool ui_;
    mutable Ref<GameObject> template_;
};

// A copy of a template or of an object built from one, rebuilt from the template's builder. For an
// object that was not built from a template, logs an error and returns nullptr.
GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
GameObject& Instantiate(const Prefab& prefab, Transform* parent = nullptr);

// The same component on the copy (same place in the tree, same position among components of its type).
template <class T>
T* Instantiate(const T& original, Transform* parent = nullptr) {
    const GameObject& object = original.gameObject();
    const Transform* rootT = &object.transform();
    while (rootT->Parent() != nullptr) {
        rootT = rootT->Parent();
    }
    GameObject* copy = Instantiate(rootT->gameObject(), parent);
    if (copy == nullptr) {
        return nullptr;
    }
    std::string relative;
    for (const Transform* t = &object.transform(); t != rootT; t = t->Parent()) {
        relative = relative.empty() ? t->gameObject().name() : t->gameObject().name() + "/" + relative;
    }
    Transform* match = copy->transform().Find(relative);
    if (match == nullptr) {
        return nullptr;
    }
    const auto originals = object.template GetComponents<T>();
    const auto copies = match->gameObject().template GetComponents<T>();
    for (std::size_t i = 0; i < originals.size() && i < copies.size(); ++i) {
        if (originals[i] == &original) {
            return copies[i];
        }
    }
    return nullptr;
}

}  // namespace Runtime
