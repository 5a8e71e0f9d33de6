#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "hub/staticdata/HubEnums.h"
#include "hub/staticdata/HubSdbRead.h"
#include "records/Money.h"

namespace DEZoveDaz::NewSdb {
class SdbObject;
}

namespace Velk::Sdb {

// One building of the map, in buying order.
class BuildingInfo {
public:
    int buildingLightningPrice = 0;  // lightning points to buy it
    Data::Money buildingEarn;        // rent it adds to one collection
    std::string buildingName;
    float buildingScale = 1.0f;  // uniform scale of its picture
    SdbVector2 buildingCamPos;   // camera position (world units) that frames it when it is bought
    SpriteName buildingSprite;
    SdbVector2 shadowLocalPos;  // its shadow's offset (canvas units of the picture)
    SdbVector2 shadowScale;
};

// A gem pack of the shop.
class GemInfo {
public:
    int gemSpriteIndex = 0;  // into VelkGameResources::gemSpriteInfo
    int gemAmount = 0;
    GemType gemType = GemType::Gem;
    int bonusGemAmount = 0;
    int dailyGemAmount = 0;  // gems a day of a subscription pack
    int dailyMaxDays = 0;    // days a subscription runs
};

// A money pack of the shop.
class EfpInfo {
public:
    std::string efpName;
    int moneySpriteIndex = 0;
    Data::Money moneyAmount;
    MoneyType moneyType = MoneyType::Money;
    Data::Money bonusMoneyAmount;
    Data::Money dailyMoneyAmount;
    std::string showMoneyAmount;  // the amounts as the cell shows them
    std::string showBonusAmount;
    int dailyMaxDays = 0;
    int gemAmount = 0;  // the gem price of the packs sold for gems
};

// A lightning boost sold for gems.
class LightningInfo {
public:
    int lightningScale = 2;  // multiplier of the lightning award, 2 or more
    int limitGameCount = 0;  // matches the boost lasts
    int gemCost = 0;
};

// One outcome of a capsule.
class GoldFrequencyData {
public:
    float freq = 0.0f;  // relative weight
    Data::Money money;
};

// A capsule kind.
class CapsuleGachaData {
public:
    CapsuleType capsuleType = CapsuleType::FreeCapsule;
    int gemPrice = 0;  // gems for one capsule
    std::vector<GoldFrequencyData> frequencyDataArr;

    // A fresh amount drawn from the outcomes by their weights (the engine's random source): zero without
    // outcomes; a draw at the very top end (that no running sum passes) logs "Error GetRandomMoney..{r}"
    // and takes a uniformly random outcome.
    Data::Money GetRandomMoney() const;
};

// Which walking character comes with which building.
class CharacterSpawnInfo {
public:
    Velk::Character::CharacterType characterType = Velk::Character::CharacterType::Monkey;
    int buildingIndex = 0;
};

// The hub's settings table, "Sdb/Common/VelkSetting.json": buildings, packs, boosts, capsules, map
// characters, rent timing, nickname limits, the free refill, intervals and the developer switch. It
// lies in the common folder because all three scenes read it. The values are authored data (see
// docs/hub-tables.md); the table is checked when it loads, so the lookups may rely on what the
// checks promise (at least one building, eight gem and eight money packs, the three capsule kinds in
// the order free, gold, VIP, boosts of multiplier 2 or more, positive timings).
//
// The index lookups use checked access: an index the table does not hold throws std::out_of_range
// instead of reading past the table.
class VelkSetting {
public:
    static constexpr std::string_view kSdbTypeName = "VelkSetting";
    static constexpr std::string_view kSdbFullName = "Velk::Sdb::VelkSetting";

    // The fixed pack indices of the shop: it needs at least this many of each.
    static constexpr int kMinGemPacks = 8;
    static constexpr int kMinMoneyPacks = 8;

    bool isDevTesting = false;
    bool isAlternativeStore = false;
    std::vector<BuildingInfo> buildingInfos;
    std::vector<GemInfo> gemInfos;
    std::vector<LightningInfo> lightningInfos;
    int earnMoneyCoolTimeMinute = 0;
    int userNameLimitKoreanLength = 0;
    int userNameLimitEnglishLength = 0;
    std::vector<int> earnMoneyMultipleArr;
    std::vector<CharacterSpawnInfo> characterSpawnArr;
    std::vector<CapsuleGachaData> capsuleGachaDataArr;
    std::vector<EfpInfo> efpInfos;
    int freeRefillMaxCount = 0;
    Data::Money freeRefillMoney;
    int showInterGameInterval = 0;
    int coinEventInGameIntervalMinutesWhenAIExit = 0;
    int insuranceMaxDate = 0;
    // The game's download page: the text that follows the subject of a friend invitation. The table may
    // leave it out (kDefaultDownloadPageUrl then); when given it is an http:// or https:// address.
    static constexpr std::string_view kDefaultDownloadPageUrl =
        "https://play.google.com/store/apps/details?id=com.dezovedaz.zanpovelk";
    std::string downloadPageUrl = std::string(kDefaultDownloadPageUrl);

    const BuildingInfo& GetBuildingInfo(int index) const;
    const LightningInfo& GetLightningInfo(int index) const;
    // earnMoneyMultipleArr at the building count clamped into the array.
    int GetEarnMoneyMultipleArr(int buildingCount) const;
    // The spawn entries of a building, in table order (empty when it has none).
    std::vector<CharacterSpawnInfo> GetCharactersSpawnInfo(int buildingIndex) const;
    // capsuleGachaDataArr[type]: the array holds the kinds in enumeration order.
    const CapsuleGachaData& GetCapsuleGachaData(CapsuleType type) const;

    // Reads and checks the table (the registry's loader).
    static std::shared_ptr<VelkSetting> LoadSdb(DEZoveDaz::NewSdb::SdbObject& table);
    // Makes the table type known to SdbManager. Every loader of "Sdb/Common" must call it: the folder
    // holds this table, and a file of an unknown type stops the loading.
    static void RegisterSdbType();
};

}  // namespace Velk::Sdb
