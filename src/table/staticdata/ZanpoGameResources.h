#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/staticdata/SdbTypes.h"
#include "gostop/cards/ZanpoCard.h"
#include "records/GameResultType.h"

namespace DEZoveDaz::NewSdb {
class SdbObject;
}

namespace Zanpo::Sdb {

// The kinds of hint mark over a hand card.
enum class HintMarkType { Normal = 0, Bomb = 1, Shaking = 2, EatPpuk = 3, GooDeunJa = 4 };

// The decision the opponent is taking while the waiting popup shows.
enum class OtherWaitingType { SelectOneCard = 0, SelectKookjin = 1, SelectGoStop = 2 };

constexpr std::array<std::pair<HintMarkType, std::string_view>, 5> EnumMembers(HintMarkType) {
    return {{{HintMarkType::Normal, "Normal"},
             {HintMarkType::Bomb, "Bomb"},
             {HintMarkType::Shaking, "Shaking"},
             {HintMarkType::EatPpuk, "EatPpuk"},
             {HintMarkType::GooDeunJa, "GooDeunJa"}}};
}

constexpr std::array<std::pair<OtherWaitingType, std::string_view>, 3> EnumMembers(OtherWaitingType) {
    return {{{OtherWaitingType::SelectOneCard, "SelectOneCard"},
             {OtherWaitingType::SelectKookjin, "SelectKookjin"},
             {OtherWaitingType::SelectGoStop, "SelectGoStop"}}};
}

// A sprite is named by its resource path under assets/, without the extension
// ("Sprites/Cards/card_00_0"); the table view loads it.
using DEZoveDaz::NewSdb::SpriteName;
// A colour with components from 0 to 1.
using DEZoveDaz::NewSdb::ResourceColor;

// The two pictures of the result popup for one result.
struct ResultPopupSpriteData {
    SpriteName resultTextSprite;
    SpriteName ribbonSprite;
};

// The card game's presentation resources, "Sdb/Zanpo/ZanpoGameResources.json": card scales, sprite names,
// colours, the opponent's waiting texts and the opponent names. The table is checked when it loads (see
// docs/zanpo-resources.md), so the lookups may rely on 48 card faces, two Go texts and two coin icons,
// every hint mark, result and waiting type present, and at least one opponent name.
class ZanpoGameResources {
public:
    static constexpr std::string_view kSdbTypeName = "ZanpoGameResources";
    static constexpr std::string_view kSdbFullName = "Zanpo::Sdb::ZanpoGameResources";

    static constexpr int CARD_FACE_COUNT = 48;
    // 1억 (in 냥): the coin icon of an amount below it is element 0, from it element 1.
    static constexpr std::int64_t checkMoney = 100'000'000;

    float sizeToCenterFloor = 1.0f;
    float sizeToMyFloor = 1.0f;
    float sizeToOtherFloor = 1.0f;
    float sizeToMyHand = 1.0f;
    float sizeToOtherHand = 1.0f;
    float sizeToMissionBoard = 1.0f;
    std::map<HintMarkType, SpriteName> HintMarkDictionary;
    std::map<Ingame::Engine::CardStatus, SpriteName> CardStatusAlertDictionary;
    std::map<Ingame::Engine::GameResultType, ResultPopupSpriteData> gameResultSpriteDictionary;
    std::map<OtherWaitingType, std::string> otherWaitingTextDic;
    // The text of the name file: one opponent name a line.
    std::string aiUserNameFile;
    std::vector<SpriteName> cardSprites;
    SpriteName backSprite;
    SpriteName bombSprite;
    SpriteName jokerSprite2;
    SpriteName jokerSprite3;
    std::vector<SpriteName> goCountSprites;
    std::vector<SpriteName> goTextSprites;
    std::vector<SpriteName> multiplySprites;
    SpriteName meGetArrowSprite;
    SpriteName otherGetArrowSprite;
    SpriteName pangGoldArrow;
    SpriteName pangEmptyArrow;
    SpriteName pangEmptyMultiply;
    std::vector<ResourceColor> pangEmptyColor;
    ResourceColor popupMySelectColor;
    ResourceColor popupOtherSelectColor;
    SpriteName bigScoreBoxSprite;
    SpriteName scoreBoxSprite;
    std::vector<SpriteName> rewardCoinIconSprites;
    // The name lines, filled on first use.
    std::vector<std::string> aiUserNames;

    // The name file split at every line feed.
    std::vector<std::string> GetAiUserNameList() const;
    // A uniformly chosen opponent name (the engine's random source); "" with an error line when the table
    // has no name.
    const std::string& GetRandomAiUserName();
    // A random opponent name from the loaded table; empty, with an error line, when no table is loaded.
    static std::string PickAiUserName();

    // The picture of a go count from 1 to the number of pictures; none (with "Out of Index, goCount:{0}")
    // beyond.
    const SpriteName* GetGoCountSprite(int goCount) const;
    // The Go word: element 0 below 5 goes, element 1 from 5.
    const SpriteName& GetGoTextSprite(int goCount) const;
    // The picture of a multiplier from 2 on; none (with "Out of Index, multiply: {0}") outside the pictures.
    const SpriteName* GetMultiplyText(int completeMultiply) const;
    // The alert picture of a set one card short, or none when the table has no picture for it.
    const SpriteName* GetAlertDeckByCardStatus(Ingame::Engine::CardStatus cardStatus) const;
    const ResultPopupSpriteData& GetResultPopupSprites(Ingame::Engine::GameResultType resultType) const;
    const std::string& GetOtherWaitingTextDic(OtherWaitingType waitingType) const;
    // The coin icon of an amount: element 0 below checkMoney, else element 1. Templated on the money type so
    // that this data library needs none of the player data.
    template <class MoneyT>
    const SpriteName& GetRewardCoinIconSprites(const MoneyT& money) const {
        return rewardCoinIconSprites[money < MoneyT::FromInt64(checkMoney) ? 0 : 1];
    }

    // Reads and checks the table (the registry's loader).
    static std::shared_ptr<ZanpoGameResources> LoadSdb(DEZoveDaz::NewSdb::SdbObject& table);
    // Makes the table type known to SdbManager.
    static void RegisterSdbType();
};

}  // namespace Zanpo::Sdb
