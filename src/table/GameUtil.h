#pragma once

#include <memory>

#include "engine/Asset.h"
#include "gostop/cards/ZanpoCard.h"

// The card game's static helpers that need the table's sprites.
namespace Zanpo::Util::GameUtil {

// The face of any card: a bonus card's own sprite by its position, a month card's face number * 4 +
// position (CardSpriteManager). Every face shown in the card game comes through here.
std::shared_ptr<::Engine::Sprite> GetHwatooSprite(const Zanpo::Ingame::Engine::ZanpoCard& card);

}  // namespace Zanpo::Util::GameUtil
