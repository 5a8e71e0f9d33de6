#pragma once

#include "engine/Math.h"

namespace DEZoveDaz::Util {

// Positions of items along a row or in a grid centred on 0.
class MathUtil {
public:
    // The first of totalCnt items of size targetSize with gaps targetMargin (negative end when isFirstMinus).
    static float GetDivideStartPos(float targetSize, float targetMargin, float totalCnt, bool isFirstMinus);
    // Item curIdx of the same row, counted from the negative end when isFirstMinus, else from the positive.
    static float GetDividePos(float targetSize, float targetMargin, int totalCnt, int curIdx,
                              bool isFirstMinus);
    // Cell (column, row) of a grid of targetSize (columns, rows); (0, 0) is the top-left cell.
    static Runtime::Vector2 GetBoardLocalPos(Runtime::Vector2Int cellIndexPos, Runtime::Vector2Int targetSize,
                                             float targetMargin, float boardSize);
};

}  // namespace DEZoveDaz::Util
