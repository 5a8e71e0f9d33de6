/*
 * Derives canvas match and scale from the current screen size.
 */
#include "foundation/extensions/DeviceUtil.h"

#include <cmath>

#include "engine/World.h"

namespace DEZoveDaz::Util {

float DeviceUtil::GetScaleMatch() {
    const Runtime::Vector2 screen = Runtime::World::Current().ScreenSize();
    if (isLandScapeGame) {
        // A 1920 x 1080 screen gives 0.5625 and so matches the width.
        return screen.y / screen.x >= 0.55f ? 0.0f : 1.0f;
    }
    return screen.x / screen.y >= 0.55f ? 1.0f : 0.0f;
}

float DeviceUtil::GetCanvasScale(Runtime::Vector2 targetResolutionSize, float matchWidthOrHeight) {
    const float match = matchWidthOrHeight < 0.0f ? GetScaleMatch() : matchWidthOrHeight;
    const Runtime::Vector2 screen = Runtime::World::Current().ScreenSize();
    const float lw = std::log2(screen.x / targetResolutionSize.x);
    const float lh = std::log2(screen.y / targetResolutionSize.y);
    // Blends the two ratios as logarithms: ratios 2 and 0.5 at match 0.5 give 1 and -1, which
    // blend to 0, a scale of 1.
    return std::pow(2.0f, lw + (lh - lw) * match);
}

}  // namespace DEZoveDaz::Util
