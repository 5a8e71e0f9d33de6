/*
 * Scrolls a horizontal grid to a chosen cell and halts its fling when a press lands on it. The
 * order in CentreCell matters: the count is set first, the content's width is read after it, and
 * the visible cells are refreshed once the content has moved.
 */
#include "hub/lists/ListGrid.h"

#include <algorithm>
#include <string>

#include "base/Log.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/World.h"
#include "playerdata/GameUtil.h"

namespace Velk::Popup::ListGrid {

float CentreCell(Runtime::RecyclingGridScrollView& grid, int count, int index, float cellSize,
                 float cellMargin, float cellPadding) {
    grid.StopMovement();
    grid.SetItemCount(count);
    Runtime::RectTransform* content = grid.content.Get();
    Runtime::RectTransform* view = grid.viewport.Get();
    // The new count already stands on this early return; just the scrolling is skipped.
    if (content == nullptr || view == nullptr) {
        return 0.0f;
    }
    const float contentWidth = content->SizeDelta().x;
    const float viewWidth = view->GetRect().width;
    const float position = std::clamp(Zanpo::Util::GameUtil::GetScrollViewNormalizedPos(
                                          index, cellSize, cellMargin, cellPadding, contentWidth, viewWidth),
                                      0.0f, 1.0f);
    DEZoveDaz::Util::Log::Debug("viewNormalizedPos: " + std::to_string(position));
    // The content hangs from the view's left edge: moving it left by the scrolled part shows the rest.
    const float scrollable = std::max(0.0f, contentWidth - viewWidth);
    // With content 2520 wide in a view of 1920, 600 can scroll, so position 0.5 puts the content
    // at x = -300.
    content->SetAnchoredPosition({-position * scrollable, content->AnchoredPosition().y});
    grid.RefreshVisibleCells();
    return position;
}

void StopFlingOnTouch(Runtime::RecyclingGridScrollView& grid) {
    const Runtime::InputState& input = grid.world().Input();
    if (input.PointerDownThisFrame() &&
        grid.gameObject().rectTransform()->WorldRect().Contains(input.PointerPosition())) {
        grid.StopMovement();
    }
}

}  // namespace Velk::Popup::ListGrid
