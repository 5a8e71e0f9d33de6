#pragma once

#include "engine/Math.h"

namespace Runtime::Sdl {

// Where the world's screen sits in a window's drawable area (pixels, top-left origin). Within the
// aspects the game is laid out for (from 4:3 to 21:9, height / width 0.75 .. 9/21) the world's screen
// is the whole drawable area and the canvas scalers match the 1920 x 1080 design to it; beyond them the
// screen keeps the nearest aspect in the middle and the rest shows bars.
struct ViewMapping {
    static constexpr float kTallest = 0.75f;        // height / width of 4:3
    static constexpr float kWidest = 9.0f / 21.0f;  // height / width of 21:9

    int x = 0, y = 0, width = 0, height = 0;  // the viewport in drawable pixels
    float pointsToPixels = 1.0f;              // drawable pixels per window point (high-DPI)

    static ViewMapping For(int drawableWidth, int drawableHeight, int windowWidth);
    Vector2 ScreenSize() const { return {static_cast<float>(width), static_cast<float>(height)}; }
    // A window point (top-left origin) as a world screen point (bottom-left origin).
    Vector2 FromWindowPoint(float px, float py) const;
    // A drawable pixel as a world screen point.
    Vector2 FromPixel(float px, float py) const;
    // A world screen rectangle as window points (x, y of the top-left corner, width, height).
    Rect ToWindowRect(const Rect& screen) const;
};

}  // namespace Runtime::Sdl
