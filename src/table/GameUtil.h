#pragma once

#include <memory>
#include <string_view>
#include <utility>

#include "engine/Asset.h"
#include "gostop/cards/ZanpoCard.h"

namespace Runtime {
class ContentSizeFitter;
class Image;
class Text;
}  // namespace Runtime

// The card game's static helpers that need the table's sprites.
namespace Zanpo::Util::GameUtil {

// The face of any card: a bonus card's own sprite by its position, a month card's face number * 4 +
// position (CardSpriteManager). Every face shown in the card game comes through here.
std::shared_ptr<Runtime::Sprite> GetHwatooSprite(const Zanpo::Ingame::Engine::ZanpoCard& card);

// The sprite at a resource path of the current world (a name of the presentation table); none for an
// empty path, a missing file or no current world.
std::shared_ptr<Runtime::Sprite> LoadSprite(std::string_view path);

// The sprite on the image at its native size; without a sprite the image is switched off (an image without
// a sprite would fill its rectangle with its colour).
void ShowSprite(Runtime::Image& image, std::shared_ptr<Runtime::Sprite> sprite);

// Lays the fitter out horizontally at once, then scales the text uniformly by targetWidth / its laid-out
// width, held within sizeMinMax (a money or name label kept to its room).
void SetFitterWidth(Runtime::ContentSizeFitter& fitter, Runtime::Text& targetText, float targetWidth,
                    std::pair<float, float> sizeMinMax);

}  // namespace Zanpo::Util::GameUtil
