/*
 * Builds object trees by running a registered builder on a new root. Template() keeps its result
 * and reuses it while that object lives, whereas Prefab::Instantiate runs the builder on each
 * call. Copying an existing object goes through the prefab recorded on the topmost object of its
 * tree: the whole tree is built again, then the matching descendant is looked up by its path of
 * names.
 */
#include "engine/Prefab.h"

#include "base/Log.h"
#include "engine/World.h"

namespace Runtime {

using DEZoveDaz::Util::Log;

namespace {
std::string LastPart(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}
}  // namespace

Prefab::Prefab(World& world, std::string path, PrefabBuilder builder, bool ui)
    : world_(world), builder_(std::move(builder)), ui_(ui) {
    SetIdentity(path, LastPart(path));
}

GameObject& Prefab::Template() const {
    if (GameObject* t = template_.Get()) {
        return *t;
    }
    GameObject& root = world_.CreateTemplateRoot(name(), ui_, this);
    // Stored before the builder runs, so a builder that asks for this same template gets the
    // unfinished root instead of recursing without end.
    template_ = Ref<GameObject>(&root);
    try {
        builder_(root);
    } catch (const std::exception& e) {
        Log::Error("Template \"" + path() + "\" failed to build: " + e.what());
    }
    return root;
}

GameObject& Prefab::Instantiate(Transform* parent) const {
    World::BuildScope scope(world_);
    GameObject& root = ui_ ? world_.CreateUiObject(name(), parent) : world_.CreateObject(name(), parent);
    root.SetSourcePrefab(this);
    try {
        builder_(root);
    } catch (const std::exception& e) {
        Log::Error("Template \"" + path() + "\" failed to build: " + e.what());
    }
    // After a failed build this is still a valid root, holding whatever the builder had added
    // before it threw.
    return root;
}

GameObject& Instantiate(const Prefab& prefab, Transform* parent) {
    return prefab.Instantiate(parent);
}

GameObject* Instantiate(const GameObject& original, Transform* parent) {
    const Transform* rootT = &original.transform();
    while (rootT->Parent() != nullptr) {
        rootT = rootT->Parent();
    }
    const Prefab* prefab = rootT->gameObject().SourcePrefab();
    if (prefab == nullptr) {
        Log::Error("Instantiate: \"" + original.name() + "\" was not built from a template");
        return nullptr;
    }
    GameObject& copy = prefab->Instantiate(parent);
    if (&rootT->gameObject() == &original) {
        return &copy;
    }
    std::string relative;
    // Climbs from the original and puts each name in front: for Root/Panel/Icon this gives
    // "Panel/Icon". The root's own name is left out because the search starts at the copy's root.
    for (const Transform* t = &original.transform(); t != rootT; t = t->Parent()) {
        relative = relative.empty() ? t->gameObject().name() : t->gameObject().name() + "/" + relative;
    }
    Transform* match = copy.transform().Find(relative);
    return match != nullptr ? &match->gameObject() : nullptr;
}

}  // namespace Runtime
