#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Graphic.h"
#include "engine/Math.h"
#include "engine/Transform.h"
#include "engine/ui/UiSystem.h"

namespace Runtime {

struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
    int Horizontal() const { return left + right; }
    int Vertical() const { return top + bottom; }
};

// Sizes that override what a rectangle's content wants (negative: not set), or leaves it out of its
// parent's layout group.
class LayoutElement final : public Component {
public:
    bool ignoreLayout = false;
    float minWidth = -1, minHeight = -1;
    float preferredWidth = -1, preferredHeight = -1;
    float flexibleWidth = -1, flexibleHeight = -1;
};

// What a rectangle's content wants along an axis (0 horizontal, 1 vertical): a layout element's
// setting, else a layout group's sum of its children, else a text's unwrapped width and its lines'
// height (wrapped at the rectangle's width), else an image's sprite size, else 0.
struct LayoutUtility {
    static float GetPreferredSize(const RectTransform& rect, int axis);
    static float GetMinSize(const RectTransform& rect, int axis);
    static float GetFlexibleSize(const RectTransform& rect, int axis);
    // Makes the rectangle `size` long along the axis, whatever its anchors.
    static void SetSizeAlongAxis(RectTransform& rect, int axis, float size);
};

// Sizes its own rectangle to what its content wants. Runs in the layout pass of every frame; the
// immediate forms are for code that reads the size at once (a label shrunk to a width).
class ContentSizeFitter final : public Component, public LayoutController {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void SetLayoutHorizontal();
    void SetLayoutVertical();
    void SetLayout() override;

protected:
    void OnEnable() override { UiSystem::Of(world()).Register(*this); }
    void OnDisable() override { UiSystem::Of(world()).Unregister(*this); }

private:
    void Fit(int axis, FitMode mode);
};

// The base of the layout groups: it places its active children (those not ignoring layout) inside its
// rectangle less the padding, aligned by childAlignment.
class LayoutGroup : public Component, public LayoutController {
public:
    RectOffset padding;
    Text::Alignment childAlignment = Text::Alignment::UpperLeft;

    bool IsLayoutGroup() const override { return true; }
    float PreferredSize(int axis) const { return preferred_[axis]; }
    float MinSize(int axis) const { return min_[axis]; }

protected:
    void OnEnable() override { UiSystem::Of(world()).Register(*this); }
    void OnDisable() override { UiSystem::Of(world()).Unregister(*this); }
    std::vector<RectTransform*> LayoutChildren() const;
    // Puts a child's rectangle with its top-left corner at (x, y) from the group's top-left corner
    // (y downwards) with the given size.
    static void Place(RectTransform& child, float x, float y, float width, float height);
    float AlignFactor(int axis) const;

    float preferred_[2] = {0, 0};
    float min_[2] = {0, 0};
};

// A row (horizontal) or a column (vertical) of children with spacing between them.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0.0f;
    bool childControlWidth = false;  // sizes the children from what they want
    bool childControlHeight = false;
    bool childForceExpandWidth = false;  // shares out the spare room
    bool childForceExpandHeight = false;
    bool reverseArrangement = false;

    void CalculateLayoutInput() override;
    void SetLayout() override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

private:
    float ChildSize(const RectTransform& child, int axis, bool controlled) const;
    bool vertical_;
};

class HorizontalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

// Cells of one size in rows (filled left to right, top to bottom).
class GridLayoutGroup final : public LayoutGroup {
public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
    Vector2 cellSize{100, 100};
    Vector2 spacing{0, 0};
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    void CalculateLayoutInput() override;
    void SetLayout() override;
    // Columns and rows for `count` children in a rectangle `width` wide.
    Vector2Int GridSize(int count, float width) const;
};

}  // namespace Runtime
