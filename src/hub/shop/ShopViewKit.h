#pragma once

#include <string>

#include "engine/Graphic.h"
#include "engine/Math.h"
#include "hub/staticdata/HubSdbRead.h"

// What the shop's cells and pages share when they fill themselves.
namespace Velk::Popup::ShopViewKit {

Runtime::Color ToColor(const Velk::Sdb::ResourceColor& c);
// Puts the named sprite on the image (sliced when it has a border; at its native size when asked). A
// missing sprite is logged and leaves the image as it was.
void SetSprite(Runtime::Image* image, const std::string& spriteName, bool nativeSize = false);
void SetText(Runtime::Text* text, const std::string& value);
void SetActive(Runtime::Component* component, bool active);
// Copies the text's colour with a new alpha-preserving RGB.
void SetTextColor(Runtime::Text* text, Runtime::Color color);
void SetAnchoredY(Runtime::Component* component, float y);

}  // namespace Velk::Popup::ShopViewKit
