#pragma once

#include <memory>
#include <utility>

#include "engine/Asset.h"
#include "gostop/cards/ZanpoCard.h"

namespace Runtime {
class ContentSizeFitter;
class Text;
}  // namespace Runtime

// The card game's static helpers that need the table's sprites.
namespace Zanpo::Util::GameUtil {

// The face of any card: a bonus card's own sprite by its position, a month card's face number * 4 +
// position (CardSpriteManager). Every face shown in the card game comes through here.
std::shared_ptr<Runtime::Sprite> GetHwatooSprite(const Zanpo::Ingame::Engine::ZanpoCard& card);

// Lays the fitter out horizontally at once, then scales the text uniformly by targetWidth / its laid-out
// width, held within sizeMinMax (a money or name label kept to its room).
void SetFitterWidth(Runtime::ContentSizeFitter& fitter, Runtime::Text& targetText, float targetWidth,
                    std::pair<float, float> sizeMinMax);

}  // namespace Zanpo::Util::GameUtil
