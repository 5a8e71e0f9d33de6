/*
 * Loads the card game's sprites into static tables once and answers lookups from them. PreInit
 * reads the paths from the resources table and sets its flag only at the end; the getters never
 * load anything, so they find nothing until it has run.
 */
#include "table/CardSpriteManager.h"

#include <string>

#include "base/Log.h"
#include "engine/Resources.h"
#include "foundation/staticdata/SdbManager.h"
#include "table/staticdata/ZanpoGameResources.h"

namespace Zanpo::Ingame::Client {

using DEZoveDaz::Util::Log;

namespace {

CardSpriteManager::SpritePtr LoadSprite(const std::string& path) {
    auto sprite = Runtime::Resources::Load<Runtime::Sprite>(path);
    if (!sprite) {
        Log::Error("CardSpriteManager: no sprite \"" + path + "\"");
    }
    return sprite;
}

}  // namespace

void CardSpriteManager::PreInit() {
    if (isPreInit) {
        return;
    }
    const auto resources = DEZoveDaz::NewSdb::SdbManager::GetSdbOrNull<Zanpo::Sdb::ZanpoGameResources>();
    if (!resources) {
        Log::Error("CardSpriteManager: the table ZanpoGameResources is not registered; no card sprites");
        return;
    }
    hwatoo.clear();
    for (const auto& path : resources->cardSprites) {
        // A sprite that fails to load is stored as null rather than skipped, so positions stay
        // aligned with the table: if path 5 is missing, face 6 is still found at index 6.
        hwatoo.push_back(LoadSprite(path));
    }
    backSprite = LoadSprite(resources->backSprite);
    bombSprite = LoadSprite(resources->bombSprite);
    joker_2 = LoadSprite(resources->jokerSprite2);
    joker_3 = LoadSprite(resources->jokerSprite3);
    spritesByNameDic.clear();
    for (auto& sprite : Runtime::Resources::LoadAll<Runtime::Sprite>(kIngameSpriteFolder)) {
        // When two sprites of the folder share a name, the one loaded later replaces the earlier.
        spritesByNameDic.insert_or_assign(sprite->name(), sprite);
    }
    isPreInit = true;
}

CardSpriteManager::SpritePtr CardSpriteManager::GetCardSprite(int index) {
    // Before PreInit the list is empty, so each index ends here. An index in range can still give
    // null if its sprite failed to load.
    if (index < 0 || index >= static_cast<int>(hwatoo.size())) {
        Log::Error("CardSpriteManager: no card face " + std::to_string(index));
        return nullptr;
    }
    return hwatoo[static_cast<std::size_t>(index)];
}

CardSpriteManager::SpritePtr CardSpriteManager::GetJokerSprite(int position) {
    switch (position) {
        case 0:
            return joker_2;
        case 1:
            return joker_3;
        default:
            return nullptr;
    }
}

CardSpriteManager::SpritePtr CardSpriteManager::GetSpriteByName(std::string_view name) {
    // The map's transparent comparison lets the string view be looked up without building a
    // string.
    const auto it = spritesByNameDic.find(name);
    return it == spritesByNameDic.end() ? nullptr : it->second;
}

}  // namespace Zanpo::Ingame::Client
