#include "table/GameUtil.h"

#include "table/CardSpriteManager.h"

namespace Zanpo::Util::GameUtil {

std::shared_ptr<::Engine::Sprite> GetHwatooSprite(const Zanpo::Ingame::Engine::ZanpoCard& card) {
    using Zanpo::Ingame::Client::CardSpriteManager;
    if (card.IsBonusCard()) {
        return CardSpriteManager::GetJokerSprite(card.position);
    }
    return CardSpriteManager::GetCardSprite(card.number * 4 + card.position);
}

}  // namespace Zanpo::Util::GameUtil
