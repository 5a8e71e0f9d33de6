/*
 * Fits a centred viewport into the drawable area, then uses its offset, its height and the pixel
 * ratio to convert between window coordinates, where y grows downwards, and screen coordinates,
 * where y grows upwards.
 */
#include "engine/sdl/ViewMapping.h"

#include <cmath>

namespace Runtime::Sdl {

ViewMapping ViewMapping::For(int dw, int dh, int windowWidth) {
    ViewMapping m;
    m.pointsToPixels = windowWidth > 0 ? static_cast<float>(dw) / static_cast<float>(windowWidth) : 1.0f;
    if (dw <= 0 || dh <= 0) {
        return m;
    }
    const float aspect = static_cast<float>(dh) / static_cast<float>(dw);
    m.width = dw;
    m.height = dh;
    // Too tall an area loses height: 1000 x 1000 gives a viewport 750 high with y = 125.
    if (aspect > kTallest) {
        m.height = static_cast<int>(std::lround(static_cast<float>(dw) * kTallest));
    } else if (aspect < kWidest) {
        m.width = static_cast<int>(std::lround(static_cast<float>(dh) / kWidest));
    }
    m.x = (dw - m.width) / 2;
    m.y = (dh - m.height) / 2;
    return m;
}

Vector2 ViewMapping::FromPixel(float px, float py) const {
    return {px - static_cast<float>(x), static_cast<float>(height) - (py - static_cast<float>(y))};
}

Vector2 ViewMapping::FromWindowPoint(float px, float py) const {
    return FromPixel(px * pointsToPixels, py * pointsToPixels);
}

// The upper edge, YMax, becomes the window's top, so the flip uses it and not s.y.
Rect ViewMapping::ToWindowRect(const Rect& s) const {
    const float k = pointsToPixels > 0 ? 1.0f / pointsToPixels : 1.0f;
    const float left = (s.x + static_cast<float>(x)) * k;
    const float top = (static_cast<float>(height) - s.YMax() + static_cast<float>(y)) * k;
    return {left, top, s.width * k, s.height * k};
}

}  // namespace Runtime::Sdl
