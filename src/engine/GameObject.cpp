/*
 * Implements the scene node's activation, component attachment and lookups. State is changed on
 * the object first and the world is told afterwards, while path and destruction queries walk up
 * the chain of parent transforms.
 */
#include "engine/GameObject.h"

#include "engine/World.h"

namespace Runtime {

GameObject::GameObject(World& world, std::string name) : world_(&world), name_(std::move(name)) {}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) {
        return;
    }
    activeSelf_ = active;
    world_->RefreshActive(*this);
}

RectTransform* GameObject::rectTransform() const {
    return transform_->AsRect();
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.gameObject_ = this;
    components_.push_back(std::move(component));
    // Told last, so that the world sees a component that already knows its object and is in its
    // list.
    world_->OnAttached(c);
}

bool GameObject::IsDestroying() const {
    for (const Transform* t = transform_; t != nullptr; t = t->Parent()) {
        const GameObject& g = t->gameObject();
        if (g.destroyQueued_ || g.dying_) {
            return true;
        }
    }
    return false;
}

std::string GameObject::Path() const {
    std::string path = name_;
    for (const Transform* t = transform_->Parent(); t != nullptr; t = t->Parent()) {
        path = t->gameObject().name() + "/" + path;
    }
    return path;
}

GameObject* GameObject::Find(std::string_view nameOrPath) {
    World& world = World::Current();
    // A slash selects the path search; otherwise the first transform whose object has exactly this
    // name wins, so duplicates depend on the world's order.
    if (nameOrPath.find('/') != std::string_view::npos) {
        return world.FindByPath(nameOrPath, false);
    }
    for (Transform* t : world.FindObjectsOfType<Transform>(false)) {
        if (t->gameObject().name() == nameOrPath) {
            return &t->gameObject();
        }
    }
    return nullptr;
}

}  // namespace Runtime
