/*
 * Helpers for a graphic's alpha and an image's sprite.
 */
#include "foundation/extensions/GraphicExtensions.h"

namespace DEZoveDaz::Extensions {

void SetAlpha(Runtime::Graphic& graphic, float alpha) {
    Runtime::Color c = graphic.color();
    c.a = alpha;
    graphic.SetColor(c);
}

void SetSpriteAndSetNative(Runtime::Image& image, std::shared_ptr<Runtime::Sprite> sprite) {
    image.SetSprite(std::move(sprite));
    // Must follow SetSprite, or the size would come from the previous sprite.
    image.SetNativeSize();
}

}  // namespace DEZoveDaz::Extensions
