/*
 * Keeps the registered layout controllers of a world and runs them in two passes, once per frame
 * through a hook or at once on request. A pass collects the active controllers, sorts them by
 * depth, lets sizes flow up from the deepest and then places children from the top down. It also
 * holds the focused text field and gives its rectangle.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace Runtime {
namespace {

int Depth(const Transform& t) {
    int d = 0;
    for (const Transform* p = t.Parent(); p != nullptr; p = p->Parent()) {
        ++d;
    }
    return d;
}

}  // namespace

UiSystem::UiSystem(World& world) : world_(world) {
    // The callback holds this, so the destructor must remove the hook before the object goes away.
    hook_ = world_.AddFrameHook(FramePhase::Layout, [this] { RunLayout(); });
}

UiSystem::~UiSystem() {
    world_.RemoveFrameHook(hook_);
}

void UiSystem::Register(Component& controller) {
    for (const Ref<Component>& c : controllers_) {
        if (c.Get() == &controller) {
            // A second entry would make the controller run twice in each pass.
            return;
        }
    }
    controllers_.emplace_back(&controller);
}

void UiSystem::Unregister(Component& controller) {
    std::erase_if(controllers_,
                  [&](const Ref<Component>& c) { return c.Get() == &controller || c.IsNone(); });
}

void UiSystem::RunLayout() {
    Layout(nullptr);
}

void UiSystem::RunLayout(const Transform& root) {
    Layout(&root);
}

void UiSystem::Layout(const Transform* root) {
    std::erase_if(controllers_, [](const Ref<Component>& c) { return c.IsNone(); });
    struct Entry {
        // The Ref tells whether the component still exists; the raw controller pointer beside it
        // may be used only after that check, since an earlier controller's layout could destroy a
        // later one.
        Ref<Component> component;
        LayoutController* controller;
        int depth;
    };
    std::vector<Entry> entries;
    for (const Ref<Component>& rc : controllers_) {
        Component* c = rc.Get();
        if (c == nullptr || !c->IsActiveAndEnabled()) {
            continue;
        }
        if (root != nullptr && !c->transform().IsChildOf(*root)) {
            continue;
        }
        if (auto* lc = dynamic_cast<LayoutController*>(c)) {
            entries.push_back(Entry{rc, lc, Depth(c->transform())});
        }
    }
    // Bottom up: deepest first; on one object the group sums up before the fitter sizes it.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.depth != b.depth) {
            return a.depth > b.depth;
        }
        // Two groups, or two fitters, compare as equal, which the sort requires; being stable, it
        // leaves them in order of registration.
        return a.controller->IsLayoutGroup() && !b.controller->IsLayoutGroup();
    });
    for (const Entry& e : entries) {
        if (e.component.IsNone()) {
            continue;
        }
        // Groups only calculate here and place their children in the second pass, when the sizes
        // below and above them have been worked out. With depths 1, 2 and 3, this pass goes 3, 2,
        // 1 and the next 1, 2, 3.
        if (e.controller->IsLayoutGroup()) {
            e.controller->CalculateLayoutInput();
        } else {
            e.controller->SetLayout();
        }
    }
    // Top down: groups place their children, outermost first.
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        if (!it->component.IsNone() && it->controller->IsLayoutGroup()) {
            it->controller->SetLayout();
        }
    }
}

void UiSystem::SetFocus(Component* field) {
    focus_ = field;
}

Rect UiSystem::TextInputRect() const {
    const Component* c = focus_.Get();
    if (c == nullptr) {
        return {};
    }
    const RectTransform* rt = c->gameObject().rectTransform();
    return rt != nullptr ? rt->WorldRect() : Rect{};
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& root) {
    UiSystem::Of(root.world()).RunLayout(root);
}

}  // namespace Runtime
