#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/Graphic.h"
#include "engine/Math.h"

namespace Runtime {
class GameObject;
class Sprite;
}  // namespace Runtime

// Small builders that the hub's map and HUD scene builders share: UI objects placed by anchor, images of
// the hub's sprites and texts.
namespace Velk::ViewKit {

// A UI object under `parent`, anchored at one point of the parent's rectangle (0..1 each way), its pivot
// at `pivot`, at `position` from the anchor, of `size`.
Runtime::GameObject& Place(Runtime::GameObject& parent, std::string name, Runtime::Vector2 anchor,
                           Runtime::Vector2 position, Runtime::Vector2 size,
                           Runtime::Vector2 pivot = {0.5f, 0.5f});
// A UI object stretched over its parent.
Runtime::GameObject& Stretch(Runtime::GameObject& parent, std::string name);

// The sprite at a resource path of the current world; none (and a warning naming the path) when it
// cannot be loaded.
std::shared_ptr<Runtime::Sprite> Sprite(std::string_view path);

// An image of the sprite on the object. Images are no ray targets unless `rayTarget`: the map's touch
// logic counts every ray target under the pointer as user interface.
Runtime::Image& AddImage(Runtime::GameObject& object, std::string_view spritePath, bool sliced = false,
                         bool rayTarget = false);

// A text on the object, one line, centred unless told otherwise.
Runtime::Text& AddText(Runtime::GameObject& object, std::string text, int fontSize,
                       Runtime::Color color = Runtime::Color::White(),
                       Runtime::Text::Alignment alignment = Runtime::Text::Alignment::MiddleCenter,
                       bool bold = true);

// A particle system of `count` to count + 4 coins that burst out once when played (world space, for an
// attractor to fly them somewhere), drawn with the map's coin.
void AddCoinBurst(Runtime::GameObject& object, int count);

// #RRGGBB as a colour.
Runtime::Color Hex(unsigned rgb, float alpha = 1.0f);

}  // namespace Velk::ViewKit
