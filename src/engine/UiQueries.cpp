/*
 * Lists the active, enabled graphics of a world back to front and finds the topmost one that takes
 * a ray at a screen point. The raycast walks the same list in reverse, so what is drawn last is
 * tested first, and the first graphic to pass all the tests wins.
 */
#include "engine/UiQueries.h"

#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/World.h"

namespace Runtime {
namespace {

// Appends an object's graphics before those of its children, so children draw over their parents;
// an inactive object cuts off its whole subtree.
void Collect(const GameObject& object, std::vector<Graphic*>& out) {
    if (!object.activeInHierarchy()) {
        return;
    }
    for (Graphic* g : object.GetComponents<Graphic>()) {
        if (g->IsActiveAndEnabled()) {
            out.push_back(g);
        }
    }
    for (const Transform* child : object.transform().Children()) {
        Collect(child->gameObject(), out);
    }
}

// Walks from the object up to its root; one enabled filter that rejects the point is enough to
// fail.
bool PassesFilters(const GameObject& object, Vector2 p) {
    for (const Transform* t = &object.transform(); t != nullptr; t = t->Parent()) {
        for (const auto& c : t->gameObject().Components()) {
            if (const auto* f = dynamic_cast<const RaycastFilter*>(c.get());
                f != nullptr && c->IsActiveAndEnabled() && !f->IsRaycastLocationValid(p)) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace

std::vector<Graphic*> GraphicsInDrawOrder(const World& world) {
    std::vector<Graphic*> out;
    for (const Canvas* canvas : world.RootCanvasesInDrawOrder()) {
        Collect(canvas->gameObject(), out);
    }
    return out;
}

GameObject* RaycastUi(const World& world, Vector2 screenPoint) {
    const std::vector<Graphic*> graphics = GraphicsInDrawOrder(world);
    for (auto it = graphics.rbegin(); it != graphics.rend(); ++it) {
        const Graphic* g = *it;
        const RectTransform* rt = g->rectTransform();
        if (!g->raycastTarget() || rt == nullptr) {
            continue;
        }
        if (!rt->WorldRect().Contains(screenPoint)) {
            continue;
        }
        if (!CanvasGroup::EffectiveBlocksRaycasts(g->gameObject())) {
            continue;
        }
        if (!PassesFilters(g->gameObject(), screenPoint)) {
            continue;
        }
        return &g->gameObject();
    }
    return nullptr;
}

}  // namespace Runtime
