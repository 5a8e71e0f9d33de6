#pragma once

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/RecyclingGridScrollView.h"

// What the building list's and the stake list's horizontal grids share.
namespace Velk::Popup::ListGrid {

// Sets the number of cells and scrolls so that cell `index` is centred in the view (as far as the ends
// allow): cells `cellSize` wide, `cellMargin` apart, `cellPadding` before the first and after the last.
// The position is set from the rectangles' own sizes, so it holds even while the popup is scaled down
// (a popup that grows in is refreshed at scale 0). Returns the normalized position.
float CentreCell(Runtime::RecyclingGridScrollView& grid, int count, int index, float cellSize,
                 float cellMargin, float cellPadding);

// Fills the grid's cells from the adapter's models: the View on each cell is prepared once with the
// adapter's resources table, then filled with the model at the index the cell shows.
template <class View, class Adapter>
void BindCells(Runtime::RecyclingGridScrollView& grid, Adapter& adapter) {
    const Runtime::Ref<Adapter> self(&adapter);
    grid.bindCell = [self](Runtime::GameObject& cell, int index) {
        Adapter* a = self.Get();
        View* view = cell.GetComponent<View>();
        if (a == nullptr || view == nullptr || index < 0 || index >= static_cast<int>(a->Data.size())) {
            return;
        }
        if (!view->IsPrepared()) {
            view->PreInit(a->Resources());
        }
        view->Init(a->Data[static_cast<std::size_t>(index)]);
    };
}

// A touch that goes down on the grid stops its fling (the cells take the press itself).
void StopFlingOnTouch(Runtime::RecyclingGridScrollView& grid);

}  // namespace Velk::Popup::ListGrid
