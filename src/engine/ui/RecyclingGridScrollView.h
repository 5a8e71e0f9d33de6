#pragma once

#include <functional>
#include <vector>

#include "engine/GameObject.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollRect.h"

namespace Runtime {

// A scroll view over a long list that keeps only the cells that can be seen (and one line more on
// each side): cells are made on demand by `createCell` under the content, and reused while scrolling,
// each time filled by `bindCell(cell, index)` for the item it now shows. Items run in lines along the
// scroll axis, `cellsPerLine` to a line (rows of a vertical list, columns of a horizontal one), from
// the top or the left.
//     grid.createCell = [&](Transform& content) -> GameObject& { return Instantiate(*cellPrefab, &content);
//     }; grid.bindCell = [&](GameObject& cell, int index) {
//     cell.GetComponent<StakeCell>()->Init(models[index]); }; grid.SetItemCount(models.size());   // rebinds
//     the visible cells
class RecyclingGridScrollView : public ScrollRect {
public:
    enum class Axis { Horizontal, Vertical };

    Axis axis = Axis::Vertical;
    int cellsPerLine = 1;
    Vector2 cellSize{100, 100};
    Vector2 spacing{0, 0};
    RectOffset padding;
    std::function<GameObject&(Transform& content)> createCell;
    std::function<void(GameObject& cell, int index)> bindCell;

    int ItemCount() const { return count_; }
    // Sets the number of items, sizes the content and rebinds every visible cell.
    void SetItemCount(int count);
    // Rebinds every visible cell (the items changed, not their number).
    void RefreshVisibleCells();
    // 0: the first item at the start of the view; 1: the last at the end.
    void ScrollToNormalized(float position);
    // The cells in use, with the index each shows, in index order.
    struct Cell {
        Ref<GameObject> object;
        int index;
    };
    std::vector<Cell> VisibleCells() const;
    int CreatedCellCount() const { return static_cast<int>(cells_.size()); }

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    void PrepareContent();
    void UpdateCells(bool rebindAll);
    void PlaceCell(GameObject& cell, int index) const;
    float Pitch() const;

    struct Slot {
        Ref<GameObject> object;
        int index = -1;  // -1: idle
    };
    std::vector<Slot> cells_;
    int count_ = 0;
};

}  // namespace Runtime
