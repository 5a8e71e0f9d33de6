#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/World.h"

namespace Runtime {

class RectTransform;

// A component that lays out rectangles (size fitters, layout groups). Every frame, after the late
// updates and before drawing, the UI lays out bottom up (each group sums up its children, each fitter
// sizes its own rectangle, deepest first) and then top down (each group places its children).
class LayoutController {
public:
    virtual ~LayoutController() = default;
    // Bottom-up: a group works out its preferred size from its children.
    virtual void CalculateLayoutInput() {}
    // Bottom-up for fitters (their own size), top-down for groups (their children's places).
    virtual void SetLayout() {}
    virtual bool IsLayoutGroup() const { return false; }
};

// The UI's per-world state: the layout pass and the text field that has the keyboard.
class UiSystem final : public WorldExtension {
public:
    explicit UiSystem(World& world);
    ~UiSystem() override;
    static UiSystem& Of(World& world) { return world.Extension<UiSystem>(); }

    void Register(Component& controller);
    void Unregister(Component& controller);
    // Lays out every registered controller, or only those under `root` (root included).
    void RunLayout();
    void RunLayout(const Transform& root);

    // The text field that has the keyboard (nullptr when none). Focusing one takes it from the other.
    Component* Focus() const { return focus_.Get(); }
    void SetFocus(Component* field);
    // While a field has the keyboard the platform shows its text input (and the IME) at this rectangle.
    bool WantsTextInput() const { return focus_.Get() != nullptr; }
    Rect TextInputRect() const;

private:
    void Layout(const Transform* root);

    World& world_;
    int hook_ = 0;
    std::vector<Ref<Component>> controllers_;
    Ref<Component> focus_;
};

// Immediate layout of one subtree, for code that reads a size it has just changed.
struct LayoutRebuilder {
    static void ForceRebuildLayoutImmediate(RectTransform& root);
};

}  // namespace Runtime
