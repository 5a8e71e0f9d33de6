#pragma once

#include <memory>

#include "engine/Graphic.h"

namespace DEZoveDaz::Extensions {

// Keeps the colour, replaces its alpha.
void SetAlpha(Runtime::Graphic& graphic, float alpha);
// Sets the sprite, then sizes the image to the sprite's native size.
void SetSpriteAndSetNative(Runtime::Image& image, std::shared_ptr<Runtime::Sprite> sprite);

}  // namespace DEZoveDaz::Extensions
