#pragma once

#include "engine/Math.h"

namespace DEZoveDaz::Util {

// How the canvases match this device's screen (the current world's screen size).
class DeviceUtil {
public:
    // Set by the start-up and hub scene roots before they adjust their canvases.
    static inline bool isLandScapeGame = false;

    // Landscape: 0 (match width) when height / width is at least 0.55, else 1 (match height).
    // Portrait: 1 when width / height is at least 0.55, else 0.
    static float GetScaleMatch();
    // The scale a canvas scaler with this reference resolution and match applies on this screen; a
    // negative match uses GetScaleMatch().
    static float GetCanvasScale(Runtime::Vector2 targetResolutionSize, float matchWidthOrHeight);
};

}  // namespace DEZoveDaz::Util
