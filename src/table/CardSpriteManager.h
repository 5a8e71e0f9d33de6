#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Asset.h"

namespace Zanpo::Ingame::Client {

// The card sprites of the card game, filled once per process from the card game's resources table: the 48
// month faces (index number * 4 + position), the back, the bomb placeholder and the two bonus cards, and
// every sprite of the folder "Sprites/sp_ingame" by its name. The sprites stay until the process ends.
// Main thread only.
class CardSpriteManager {
public:
    using SpritePtr = std::shared_ptr<Runtime::Sprite>;

    static constexpr std::string_view kIngameSpriteFolder = "Sprites/sp_ingame";

    static inline std::vector<SpritePtr> hwatoo;
    static inline SpritePtr backSprite;
    static inline SpritePtr bombSprite;
    static inline SpritePtr joker_2;
    static inline SpritePtr joker_3;
    static inline std::map<std::string, SpritePtr, std::less<>> spritesByNameDic;
    static inline bool isPreInit = false;

    // Fills the table from the registered resources table and the current world's resources; later calls
    // return at once. Without a registered resources table nothing is filled (error line), so a later call
    // can still fill it.
    static void PreInit();

    // Face index (0..47); none, with an error line, for another index or before PreInit.
    static SpritePtr GetCardSprite(int index);
    // Bonus card by position: 0 the first, 1 the second, any other none.
    static SpritePtr GetJokerSprite(int position);
    static SpritePtr GetBackCardSprite() { return backSprite; }
    static SpritePtr GetBombCardSprite() { return bombSprite; }
    // A sprite of "Sprites/sp_ingame" by its name ("hint_normal"), or none.
    static SpritePtr GetSpriteByName(std::string_view name);
};

}  // namespace Zanpo::Ingame::Client
