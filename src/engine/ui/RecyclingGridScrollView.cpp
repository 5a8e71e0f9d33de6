/*
 * Shows a long list through a small pool of cells. The content is sized as if every item had a
 * cell, so the base class can scroll it normally, and UpdateCells then derives from the content's
 * offset which item indices are near the view. Cells whose item left that range go idle and are
 * handed to the items that entered it. The pool and the item count are the state shared by these
 * steps. Nothing is shown until the content and createCell are set.
 */
#include "engine/ui/RecyclingGridScrollView.h"

#include <algorithm>
#include <cmath>

namespace Runtime {

// The list's axis overrides whatever the two scroll switches were set to, so the base class moves
// the content along that axis only.
void RecyclingGridScrollView::Awake() {
    horizontal = axis == Axis::Horizontal;
    vertical = axis == Axis::Vertical;
    PrepareContent();
}

float RecyclingGridScrollView::Pitch() const {
    return axis == Axis::Vertical ? cellSize.y + spacing.y : cellSize.x + spacing.x;
}

void RecyclingGridScrollView::PrepareContent() {
    RectTransform* c = content.Get();
    if (c == nullptr) {
        return;
    }
    // Rounds up so that a partly filled last line counts: 10 items at 3 to a line give (10 + 3 -
    // 1) / 3 = 4 lines.
    const int lines = count_ == 0 ? 0 : (count_ + std::max(1, cellsPerLine) - 1) / std::max(1, cellsPerLine);
    // Spacing lies only between lines, so one is taken off: 4 lines of 100 with spacing 10 are 4 *
    // 110 - 10 = 430 long.
    const float along = static_cast<float>(lines) * Pitch() -
                        (lines > 0 ? (axis == Axis::Vertical ? spacing.y : spacing.x) : 0.0f);
    if (axis == Axis::Vertical) {
        // Anchors and pivot at the top edge make a change of length grow the content downwards, so
        // the first item stays where it is.
        c->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
        c->SetPivot({0.5f, 1.0f});
        c->SetSizeDelta({0.0f, along + static_cast<float>(padding.Vertical())});
    } else {
        c->SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
        c->SetPivot({0.0f, 0.5f});
        c->SetSizeDelta({along + static_cast<float>(padding.Horizontal()), 0.0f});
    }
}

void RecyclingGridScrollView::SetItemCount(int count) {
    count_ = std::max(0, count);
    PrepareContent();
    // Keep the content inside its ends for the new length.
    if (RectTransform* c = content.Get()) {
        c->SetAnchoredPosition(c->AnchoredPosition() + CalculateOffset({}));
    }
    UpdateCells(true);
}

void RecyclingGridScrollView::RefreshVisibleCells() {
    UpdateCells(true);
}

void RecyclingGridScrollView::ScrollToNormalized(float position) {
    StopMovement();
    if (axis == Axis::Vertical) {
        // The base class counts the vertical position from the bottom, where 1 is the top, so it
        // is turned round here.
        SetVerticalNormalizedPosition(1.0f - std::clamp(position, 0.0f, 1.0f));
    } else {
        SetHorizontalNormalizedPosition(std::clamp(position, 0.0f, 1.0f));
    }
    UpdateCells(true);
}

void RecyclingGridScrollView::LateUpdate() {
    // The base class moves the content first, so the cells are chosen for this frame's position
    // and not the last one's.
    ScrollRect::LateUpdate();
    UpdateCells(false);
}

void RecyclingGridScrollView::PlaceCell(GameObject& cell, int index) const {
    RectTransform* rt = cell.rectTransform();
    if (rt == nullptr) {
        return;
    }
    const int perLine = std::max(1, cellsPerLine);
    const int line = index / perLine;
    const int slot = index % perLine;
    rt->SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    rt->SetSizeDelta(cellSize);
    float x = 0.0f, y = 0.0f;  // top-left corner, y downwards from the content's top
    if (axis == Axis::Vertical) {
        x = static_cast<float>(padding.left) + static_cast<float>(slot) * (cellSize.x + spacing.x);
        y = static_cast<float>(padding.top) + static_cast<float>(line) * Pitch();
    } else {
        x = static_cast<float>(padding.left) + static_cast<float>(line) * Pitch();
        y = static_cast<float>(padding.top) + static_cast<float>(slot) * (cellSize.y + spacing.y);
    }
    const Vector2 pivot = rt->Pivot();
    // The anchored position is that of the pivot, with y upwards: a cell 100 high at y 110 with
    // pivot 0.5 goes to -(110 + 50) = -160.
    rt->SetAnchoredPosition({x + cellSize.x * pivot.x, -(y + cellSize.y * (1.0f - pivot.y))});
}

void RecyclingGridScrollView::UpdateCells(bool rebindAll) {
    RectTransform* c = content.Get();
    if (c == nullptr || !createCell) {
        return;
    }
    // Which lines the view shows: the content's scroll offset from its start, in lines.
    const Rect view = ViewRect();
    const Rect bounds = ContentBounds();
    // Grows from 0 as the list scrolls on: the content's top rises above the view's top, or its
    // left edge moves left of the view's.
    const float offset = axis == Axis::Vertical ? bounds.YMax() - view.YMax() : view.x - bounds.x;
    const float viewLength = axis == Axis::Vertical ? view.height : view.width;
    const float start =
        axis == Axis::Vertical ? static_cast<float>(padding.top) : static_cast<float>(padding.left);
    const float pitch = std::max(1.0f, Pitch());
    const int perLine = std::max(1, cellsPerLine);
    const int lines = (count_ + perLine - 1) / perLine;
    const int firstLine = std::max(0, static_cast<int>(std::floor((offset - start) / pitch)) - 1);
    const int lastLine =
        std::min(lines - 1, static_cast<int>(std::ceil((offset - start + viewLength) / pitch)) - 1 + 1);
    const int first = firstLine * perLine;
    // An empty range has last just before first, so with no items every cell goes idle and the
    // loop below does not run.
    const int last = lastLine < firstLine ? first - 1 : std::min(count_ - 1, (lastLine + 1) * perLine - 1);

    // Cells showing an item that left the range go idle.
    std::erase_if(cells_, [](const Slot& s) { return s.object.IsNone(); });
    // This must come before the loop that fills the range, so that it finds these cells idle and
    // reuses them instead of creating more.
    for (Slot& s : cells_) {
        if (s.index >= 0 && (s.index < first || s.index > last)) {
            s.index = -1;
            s.object->SetActive(false);
        }
    }
    for (int index = first; index <= last; ++index) {
        auto shown =
            std::find_if(cells_.begin(), cells_.end(), [&](const Slot& s) { return s.index == index; });
        bool bind = rebindAll;
        if (shown == cells_.end()) {
            shown = std::find_if(cells_.begin(), cells_.end(), [](const Slot& s) { return s.index < 0; });
            if (shown == cells_.end()) {
                GameObject& made = createCell(*c);
                cells_.push_back(Slot{Ref<GameObject>(&made), -1});
                shown = cells_.end() - 1;
            }
            shown->index = index;
            shown->object->SetActive(true);
            // A reused cell still shows its former item, so it is bound even when the caller asked
            // for no rebinding.
            bind = true;
        }
        PlaceCell(*shown->object, index);
        if (bind && bindCell) {
            bindCell(*shown->object, index);
        }
    }
}

std::vector<RecyclingGridScrollView::Cell> RecyclingGridScrollView::VisibleCells() const {
    std::vector<Cell> out;
    for (const Slot& s : cells_) {
        if (s.index >= 0 && !s.object.IsNone()) {
            out.push_back(Cell{s.object, s.index});
        }
    }
    // Reuse leaves the slots in no particular item order.
    std::sort(out.begin(), out.end(), [](const Cell& a, const Cell& b) { return a.index < b.index; });
    return out;
}

}  // namespace Runtime
