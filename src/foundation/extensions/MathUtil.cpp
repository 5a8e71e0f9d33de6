/*
 * Computes centred offsets for rows and grids, stepping by item size plus margin.
 */
#include "foundation/extensions/MathUtil.h"

#include <algorithm>

namespace DEZoveDaz::Util {

float MathUtil::GetDivideStartPos(float targetSize, float targetMargin, float totalCnt, bool isFirstMinus) {
    // Size 100, margin 20 and 3 items give 60 * 2 = 120, negative when isFirstMinus. The max keeps
    // a count of 0 at offset 0.
    return (targetSize / 2 + targetMargin / 2) * (isFirstMinus ? -1.0f : 1.0f) *
           std::max(totalCnt - 1.0f, 0.0f);
}

float MathUtil::GetDividePos(float targetSize, float targetMargin, int totalCnt, int curIdx,
                             bool isFirstMinus) {
    // With the same numbers and isFirstMinus, indexes 0, 1 and 2 give -120, 0 and 120.
    return (targetSize + targetMargin) * static_cast<float>(curIdx) * (isFirstMinus ? 1.0f : -1.0f) +
           (targetSize / 2 + targetMargin / 2) * (isFirstMinus ? -1.0f : 1.0f) *
               static_cast<float>(totalCnt - 1);
}

Runtime::Vector2 MathUtil::GetBoardLocalPos(Runtime::Vector2Int cellIndexPos, Runtime::Vector2Int targetSize,
                                            float targetMargin, float boardSize) {
    // boardSize is the size of one cell. With 100 and margin 10, cell (0, 0) of a 3 x 3 grid lies
    // at (-110, 110), and y falls as the row grows.
    const float p = targetMargin + boardSize;
    const float x =
        p * static_cast<float>(cellIndexPos.x) - p / 2 * static_cast<float>(std::max(targetSize.x - 1, 0));
    const float y =
        p / 2 * static_cast<float>(std::max(targetSize.y - 1, 0)) - p * static_cast<float>(cellIndexPos.y);
    return {x, y};
}

}  // namespace DEZoveDaz::Util
