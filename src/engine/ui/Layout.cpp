/*
 * Measures UI rectangles and places the children of layout groups. Axis 0 is the width and axis 1
 * the height throughout. LayoutUtility finds a size from a LayoutElement's own values or else from
 * the content, and ContentSizeFitter writes such a size to its own rectangle. Groups work in two
 * steps: CalculateLayoutInput stores their preferred and minimum totals in preferred_ and min_,
 * and SetLayout divides the current rectangle among the children from LayoutChildren, through
 * Place. Widths have to be settled before heights, since wrapped text and flexible grids get their
 * height from their width.
 */
#include "engine/ui/Layout.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/ui/TextLayout.h"

namespace Runtime {
namespace {

// A disabled element counts as absent, so callers fall back to the content.
const LayoutElement* ElementOf(const RectTransform& rect) {
    const LayoutElement* e = rect.gameObject().GetComponent<LayoutElement>();
    return e != nullptr && e->enabled() ? e : nullptr;
}

const LayoutGroup* GroupOf(const RectTransform& rect) {
    const LayoutGroup* g = rect.gameObject().GetComponent<LayoutGroup>();
    return g != nullptr && g->IsActiveAndEnabled() ? g : nullptr;
}

// The first match wins: an active group, then an enabled text, then an image with a sprite. A
// text's height is measured at the rectangle's present width, so that width must already be set.
float ContentPreferred(const RectTransform& rect, int axis) {
    if (const LayoutGroup* g = GroupOf(rect)) {
        return g->PreferredSize(axis);
    }
    if (const Text* text = rect.gameObject().GetComponent<Text>(); text != nullptr && text->enabled()) {
        const TextSettings s = SettingsOf(*text);
        return axis == 0 ? PreferredTextSize(s).x : PreferredTextSize(s, rect.GetRect().width).y;
    }
    if (const Image* image = rect.gameObject().GetComponent<Image>();
        image != nullptr && image->enabled() && image->sprite()) {
        return axis == 0 ? image->sprite()->Size().x : image->sprite()->Size().y;
    }
    return 0.0f;
}

}  // namespace

float LayoutUtility::GetPreferredSize(const RectTransform& rect, int axis) {
    const LayoutElement* e = ElementOf(rect);
    // A negative value means the element sets nothing for this axis, and a missing element is
    // treated the same way. Zero is a real setting and stops the fallback to the content.
    const float own = e == nullptr ? -1.0f : (axis == 0 ? e->preferredWidth : e->preferredHeight);
    if (own >= 0.0f) {
        // The minimum is a floor even for an explicit preference: preferred 50 with minimum 80
        // gives 80.
        return std::max(own, GetMinSize(rect, axis));
    }
    return std::max(ContentPreferred(rect, axis), GetMinSize(rect, axis));
}

float LayoutUtility::GetMinSize(const RectTransform& rect, int axis) {
    const LayoutElement* e = ElementOf(rect);
    const float own = e == nullptr ? -1.0f : (axis == 0 ? e->minWidth : e->minHeight);
    if (own >= 0.0f) {
        return own;
    }
    // Only a group supplies a minimum from content; a plain text or image yields 0 and may be
    // squeezed.
    const LayoutGroup* g = GroupOf(rect);
    return g != nullptr ? g->MinSize(axis) : 0.0f;
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, int axis) {
    const LayoutElement* e = ElementOf(rect);
    const float own = e == nullptr ? -1.0f : (axis == 0 ? e->flexibleWidth : e->flexibleHeight);
    return std::max(own, 0.0f);
}

// A rectangle's size is the parent's size times the anchor span, plus the size delta, so this
// solves for the delta. With a parent 400 wide and anchors from 0 to 0.5, a width of 250 needs a
// delta of 50.
void LayoutUtility::SetSizeAlongAxis(RectTransform& rect, int axis, float size) {
    const Rect parent = rect.ParentRect();
    Vector2 delta = rect.SizeDelta();
    if (axis == 0) {
        delta.x = size - parent.width * (rect.AnchorMax().x - rect.AnchorMin().x);
    } else {
        delta.y = size - parent.height * (rect.AnchorMax().y - rect.AnchorMin().y);
    }
    rect.SetSizeDelta(delta);
}

// ---- size fitter

void ContentSizeFitter::Fit(int axis, FitMode mode) {
    RectTransform* rt = gameObject().rectTransform();
    if (rt == nullptr || mode == FitMode::Unconstrained) {
        return;
    }
    const float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(*rt, axis)
                                                : LayoutUtility::GetPreferredSize(*rt, axis);
    LayoutUtility::SetSizeAlongAxis(*rt, axis, size);
}

void ContentSizeFitter::SetLayoutHorizontal() {
    if (LayoutGroup* g = GetComponent<LayoutGroup>()) {
        // The group's totals are brought up to date before Fit asks for them.
        g->CalculateLayoutInput();
    }
    Fit(0, horizontalFit);
}

void ContentSizeFitter::SetLayoutVertical() {
    if (LayoutGroup* g = GetComponent<LayoutGroup>()) {
        // Calculated again because the width may have changed since the horizontal pass, which can
        // alter text heights and the number of grid rows.
        g->CalculateLayoutInput();
    }
    Fit(1, verticalFit);
}

void ContentSizeFitter::SetLayout() {
    Fit(0, horizontalFit);  // the width first: a wrapped text's height depends on it
    Fit(1, verticalFit);
}

// ---- groups

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> out;
    for (Transform* child : transform().Children()) {
        RectTransform* rt = child->AsRect();
        // Inactive children take no slot and no spacing, so the others close the gap.
        if (rt == nullptr || !child->gameObject().activeInHierarchy()) {
            continue;
        }
        if (const LayoutElement* e = ElementOf(*rt); e != nullptr && e->ignoreLayout) {
            continue;
        }
        out.push_back(rt);
    }
    return out;
}

// Takes x and y as the distance of the child's top-left corner from the parent's, with y growing
// downwards. Both anchors go to that corner, which makes the size delta equal the size. The
// position is that of the pivot: x 10, y 20, size 100 x 40 and a central pivot give (60, -40).
void LayoutGroup::Place(RectTransform& child, float x, float y, float width, float height) {
    child.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    child.SetSizeDelta({width, height});
    const Vector2 pivot = child.Pivot();
    child.SetAnchoredPosition({x + width * pivot.x, -(y + height * (1.0f - pivot.y))});
}

float LayoutGroup::AlignFactor(int axis) const {
    // Relies on the alignment values running row by row in threes from the top left. Value 5 is
    // column 2 and row 1, giving 1 horizontally (right) and 0.5 vertically (middle).
    const int a = static_cast<int>(childAlignment);
    const int k = axis == 0 ? a % 3 : a / 3;
    return static_cast<float>(k) * 0.5f;
}

float HorizontalOrVerticalLayoutGroup::ChildSize(const RectTransform& child, int axis,
                                                 bool controlled) const {
    // A child the group does not control keeps its present size, which then counts as both its
    // preferred and its minimum size.
    if (!controlled) {
        return axis == 0 ? child.GetRect().width : child.GetRect().height;
    }
    return LayoutUtility::GetPreferredSize(child, axis);
}

void HorizontalOrVerticalLayoutGroup::CalculateLayoutInput() {
    const int along = vertical_ ? 1 : 0;
    const std::vector<RectTransform*> children = LayoutChildren();
    for (int axis = 0; axis < 2; ++axis) {
        const bool controlled = axis == 0 ? childControlWidth : childControlHeight;
        const float pad = static_cast<float>(axis == 0 ? padding.Horizontal() : padding.Vertical());
        float total = 0.0f, minTotal = 0.0f;
        for (const RectTransform* c : children) {
            const float size = ChildSize(*c, axis, controlled);
            const float minSize = controlled ? LayoutUtility::GetMinSize(*c, axis) : size;
            // Sizes add up along the group's direction, while across it the largest child decides.
            // In a horizontal group, children 100 x 30 and 60 x 50 with spacing 10 need 170 x 50
            // before padding.
            if (axis == along) {
                total += size;
                minTotal += minSize;
            } else {
                total = std::max(total, size);
                minTotal = std::max(minTotal, minSize);
            }
        }
        if (axis == along && children.size() > 1) {
            total += spacing * static_cast<float>(children.size() - 1);
            minTotal += spacing * static_cast<float>(children.size() - 1);
        }
        preferred_[axis] = total + pad;
        min_[axis] = minTotal + pad;
    }
}

void HorizontalOrVerticalLayoutGroup::SetLayout() {
    const RectTransform* rt = gameObject().rectTransform();
    if (rt == nullptr) {
        return;
    }
    std::vector<RectTransform*> children = LayoutChildren();
    // Only the order of placement is reversed; the totals in preferred_ and min_ do not depend on
    // it.
    if (reverseArrangement) {
        std::reverse(children.begin(), children.end());
    }
    const int along = vertical_ ? 1 : 0;
    const int across = 1 - along;
    const Rect r = rt->GetRect();
    // These arrays are indexed by axis, so the same code below serves rows and columns.
    const float inner[2] = {r.width - static_cast<float>(padding.Horizontal()),
                            r.height - static_cast<float>(padding.Vertical())};
    const float start[2] = {static_cast<float>(padding.left), static_cast<float>(padding.top)};
    const bool control[2] = {childControlWidth, childControlHeight};
    const bool expand[2] = {childForceExpandWidth, childForceExpandHeight};

    // Along the axis each child gets a slot: its size, plus a share of the spare room by its flexible
    // size (at least 1 with force expand). A controlled child fills its slot; the others keep their size
    // and sit in the slot by the alignment.
    std::vector<float> sizes, slots;
    float used = 0.0f, flexTotal = 0.0f;
    std::vector<float> flex;
    for (const RectTransform* c : children) {
        sizes.push_back(ChildSize(*c, along, control[along]));
        const float f = control[along] ? LayoutUtility::GetFlexibleSize(*c, along) : 0.0f;
        // Force expand gives a share even to an uncontrolled child, whose slot then grows while
        // its own size does not.
        flex.push_back(expand[along] ? std::max(1.0f, f) : f);
        used += sizes.back();
        flexTotal += flex.back();
    }
    if (children.size() > 1) {
        used += spacing * static_cast<float>(children.size() - 1);
    }
    // With 300 inside, sizes 100 and 60 and spacing 10, 130 is spare; equal weights make slots of
    // 165 and 125. When nothing is spare the slots keep the full sizes, so children run over the
    // end instead of shrinking.
    const float spare = inner[along] - used;
    const bool share = spare > 0.0f && flexTotal > 0.0f;
    for (std::size_t i = 0; i < children.size(); ++i) {
        slots.push_back(sizes[i] + (share ? spare * flex[i] / flexTotal : 0.0f));
    }
    // Shared room leaves nothing to align. Otherwise the whole run is shifted by the alignment,
    // and a run that is too long starts at the padding.
    float pos = start[along] + (share ? 0.0f : std::max(0.0f, spare) * AlignFactor(along));
    for (std::size_t i = 0; i < children.size(); ++i) {
        RectTransform& c = *children[i];
        const float alongSize = control[along] ? slots[i] : sizes[i];
        const float alongPos = pos + (slots[i] - alongSize) * AlignFactor(along);
        float acrossSize = ChildSize(c, across, control[across]);
        // Across the direction, a controlled child fills the inner size with force expand and is
        // otherwise capped at it. An uncontrolled child keeps its size even if that is larger.
        if (control[across] && expand[across]) {
            acrossSize = inner[across];
        } else if (control[across]) {
            acrossSize = std::min(acrossSize, inner[across]);
        }
        const float acrossPos = start[across] + (inner[across] - acrossSize) * AlignFactor(across);
        if (vertical_) {
            Place(c, acrossPos, alongPos, acrossSize, alongSize);
        } else {
            Place(c, alongPos, acrossPos, alongSize, acrossSize);
        }
        pos += slots[i] + spacing;
    }
}

Vector2Int GridLayoutGroup::GridSize(int count, float width) const {
    int columns = 1;
    if (constraint == Constraint::FixedColumnCount) {
        columns = std::max(1, constraintCount);
    } else if (constraint == Constraint::FixedRowCount) {
        const int rows = std::max(1, constraintCount);
        // Rounds up, so that the given number of rows is enough: 7 children in 3 rows need 3
        // columns.
        columns = std::max(1, (count + rows - 1) / rows);
    } else {
        const float inner = width - static_cast<float>(padding.Horizontal());
        // The last column has no spacing after it, so one spacing is added to the width before
        // dividing: 320 inside with cells of 100 and spacing 10 gives 330 / 110 = 3. The small
        // addition keeps an exact fit from losing a column to rounding.
        columns = std::max(
            1, static_cast<int>(std::floor((inner + spacing.x + 0.001f) / (cellSize.x + spacing.x))));
    }
    const int rows = count == 0 ? 0 : (count + columns - 1) / columns;
    // No more columns are reported than there are children, so a short single row is measured and
    // aligned by its real width. The result is at least 1 because SetLayout divides by it.
    return {std::min(columns, std::max(count, 1)), rows};
}

void GridLayoutGroup::CalculateLayoutInput() {
    const int n = static_cast<int>(LayoutChildren().size());
    const RectTransform* rt = gameObject().rectTransform();
    const Vector2Int g = GridSize(n, rt != nullptr ? rt->GetRect().width : 0.0f);
    preferred_[0] = static_cast<float>(padding.Horizontal()) + static_cast<float>(g.x) * cellSize.x +
                    static_cast<float>(std::max(0, g.x - 1)) * spacing.x;
    preferred_[1] = static_cast<float>(padding.Vertical()) + static_cast<float>(g.y) * cellSize.y +
                    static_cast<float>(std::max(0, g.y - 1)) * spacing.y;
    // Cells have a fixed size, so the grid's minimum is the same as its preferred size.
    min_[0] = preferred_[0];
    min_[1] = preferred_[1];
}

void GridLayoutGroup::SetLayout() {
    const RectTransform* rt = gameObject().rectTransform();
    if (rt == nullptr) {
        return;
    }
    const std::vector<RectTransform*> children = LayoutChildren();
    const Rect r = rt->GetRect();
    const Vector2Int g = GridSize(static_cast<int>(children.size()), r.width);
    const float blockW =
        static_cast<float>(g.x) * cellSize.x + static_cast<float>(std::max(0, g.x - 1)) * spacing.x;
    const float blockH =
        static_cast<float>(g.y) * cellSize.y + static_cast<float>(std::max(0, g.y - 1)) * spacing.y;
    // The block of cells is aligned as a whole. An incomplete last row therefore starts at the
    // block's left edge and is not centred on its own.
    const float x0 = static_cast<float>(padding.left) +
                     (r.width - static_cast<float>(padding.Horizontal()) - blockW) * AlignFactor(0);
    const float y0 = static_cast<float>(padding.top) +
                     (r.height - static_cast<float>(padding.Vertical()) - blockH) * AlignFactor(1);
    for (std::size_t i = 0; i < children.size(); ++i) {
        // Cells fill row by row: with 3 columns, the child at index 4 lands in column 1 of row 1.
        const int col = static_cast<int>(i) % g.x;
        const int row = static_cast<int>(i) / g.x;
        Place(*children[i], x0 + static_cast<float>(col) * (cellSize.x + spacing.x),
              y0 + static_cast<float>(row) * (cellSize.y + spacing.y), cellSize.x, cellSize.y);
    }
}

}  // namespace Runtime
