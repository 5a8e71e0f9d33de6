/*
 * Small helpers that fill images, texts and positions, where a null component turns the call into
 * a no-op, so callers can pass unset scene references without testing them.
 */
#include "hub/shop/ShopViewKit.h"

#include <memory>

#include "base/Log.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Transform.h"

namespace Velk::Popup::ShopViewKit {

Runtime::Color ToColor(const Velk::Sdb::ResourceColor& c) {
    return {c.r, c.g, c.b, c.a};
}

void SetSprite(Runtime::Image* image, const std::string& spriteName, bool nativeSize) {
    if (image == nullptr) {
        return;
    }
    std::shared_ptr<Runtime::Sprite> sprite = Runtime::Resources::Load<Runtime::Sprite>(spriteName);
    if (!sprite) {
        DEZoveDaz::Util::Log::Error("Shop: no sprite \"" + spriteName + "\"");
        return;
    }
    // The border is read before the next line moves the sprite away; in the other order this would
    // go through an empty pointer.
    image->SetType(sprite->HasBorder() ? Runtime::Image::Type::Sliced : Runtime::Image::Type::Simple);
    image->SetSprite(std::move(sprite));
    // The native size is taken from the sprite, so it can only be applied once the new sprite is
    // set.
    if (nativeSize) {
        image->SetNativeSize();
    }
}

void SetText(Runtime::Text* text, const std::string& value) {
    if (text != nullptr) {
        text->SetText(value);
    }
}

void SetActive(Runtime::Component* component, bool active) {
    if (component != nullptr) {
        component->gameObject().SetActive(active);
    }
}

void SetTextColor(Runtime::Text* text, Runtime::Color color) {
    if (text != nullptr) {
        text->SetColor(color);
    }
}

// Moves the component vertically only: x is read back and kept.
void SetAnchoredY(Runtime::Component* component, float y) {
    if (component == nullptr) {
        return;
    }
    if (Runtime::RectTransform* rt = component->gameObject().rectTransform()) {
        rt->SetAnchoredPosition({rt->AnchoredPosition().x, y});
    }
}

}  // namespace Velk::Popup::ShopViewKit
