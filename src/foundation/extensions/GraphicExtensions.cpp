#include "foundation/extensions/GraphicExtensions.h"

namespace DEZoveDaz::Extensions {

void SetAlpha(Engine::Graphic& graphic, float alpha) {
    Engine::Color c = graphic.color();
    c.a = alpha;
    graphic.SetColor(c);
}

void SetSpriteAndSetNative(Engine::Image& image, std::shared_ptr<Engine::Sprite> sprite) {
    image.SetSprite(std::move(sprite));
    image.SetNativeSize();
}

}  // namespace DEZoveDaz::Extensions
