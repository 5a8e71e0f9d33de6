#pragma once

#include <map>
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

// A gem icon with its placement in a gem cell and its scale in the gem reward popup.
class GemSpriteInfo {
public:
    SpriteName gemSprite;
    int iconAnchorY = 0;
    float popupIconScale = 1.0f;
};

// One page of the offer carousel. `content` names the page's template (a registered prefab path such
// as "Prefabs/Velk/Offers/StarterContent"); the carousel instantiates it.
class StartEventData {
public:
    std::string headerName;
    bool isNew = false;
    std::string content;
};

// One animation of a walking character: its pictures shown one after another.
class CharacterClipInfo {
public:
    std::string name;                // the animator state's name
    std::vector<SpriteName> frames;  // shown in turn, each for frameSeconds
    float frameSeconds = 0.2f;
    float bounce = 0.0f;  // a vertical squash of this much at mid-clip (0: none)
};

// The template of a walking character: its pictures, its walk between two points of the map (world
// units) and the time one walk takes.
class CharacterTemplateInfo {
public:
    float spriteScale = 1.0f;                  // the pictures' drawn scale (canvas units per picture pixel)
    std::vector<CharacterClipInfo> idleClips;  // names hold "Idle"; one is chosen at random for each pause
    CharacterClipInfo walkClip;                // played looping as the state "Walking"
    SdbVector2 spawnPos;
    SdbVector2 moveEndPos;
    SdbVector2 movingRandomTime;  // shortest and longest seconds of one walk
};

// The hub's presentation table, "Sdb/Velk/VelkGameResources.json": sprite names, colours, the walking
// characters' templates and the carousel's pages, with the coin-icon threshold checkMoney. The table is
// checked when it loads (see docs/hub-tables.md), so the lookups may rely on the lengths they assume:
// the two-element arrays, one stake-cell picture and colour per three stake grades in equally long
// arrays, one building-cell picture and text colour per BuildingCellType, a sprite for every capsule,
// button colour and money-pack kind, a template for every character.
//
// The index lookups use checked access: an index the table does not hold throws std::out_of_range.
class VelkGameResources {
public:
    static constexpr std::string_view kSdbTypeName = "VelkGameResources";
    static constexpr std::string_view kSdbFullName = "Velk::Sdb::VelkGameResources";

    // 1억: the coin icon of an amount below it is element 0, from it element 1.
    static inline const Data::Money checkMoney = Data::Money::FromInt64(100'000'000);

    std::vector<SpriteName> portraitSprites;
    std::vector<SpriteName> matchCellSprite;
    std::vector<SpriteName> choiceButtonSprites;
    SpriteName matchCellDisableSprite;
    std::vector<SpriteName> buildingCellBgSprites;
    std::vector<GemSpriteInfo> gemSpriteInfo;
    std::vector<SpriteName> gemBgSprites;
    std::vector<ResourceColor> gemShadowSprites;
    std::vector<SpriteName> lightningBoostSprites;
    std::map<CapsuleType, SpriteName> capsuleSpriteDic;
    std::map<ButtonColor, SpriteName> buttonSpriteDic;
    std::vector<SpriteName> shopCellBg;
    std::vector<SpriteName> settingRadioSprites;
    std::vector<SpriteName> dailyMoneySprites;
    std::vector<SpriteName> dailyGetMoneySprites;
    std::vector<SpriteName> bonusMoneyIconSprites;
    std::vector<SpriteName> moneyIconSprites;
    std::vector<SpriteName> rewardCoinIconSprites;
    std::vector<SpriteName> rewardItemIconSprites;
    std::vector<ResourceColor> matchCellLineColors;
    std::vector<ResourceColor> matchCellGradeTextColor;
    std::vector<ResourceColor> matchCellBettingPriceColor;
    ResourceColor disableCellLineColor;
    ResourceColor disableGradeTextColor;
    std::vector<ResourceColor> buildingPriceTextColors;
    std::vector<ResourceColor> buildingNameTextColors;
    std::map<Velk::Character::CharacterType, CharacterTemplateInfo> characterDictionary;
    std::map<MoneyType, SpriteName> efpSpriteDictionary;
    std::vector<StartEventData> eventDataArr;

    const SpriteName& GetButtonSprite(ButtonColor buttonColor) const;
    const SpriteName& GetRewardCoinIconSprites(const Data::Money& money) const;
    const GemSpriteInfo& GetGemSpriteInfo(int gemSpriteIndex) const;
    // The badge of a boost multiplier: element 0 for multiplier 2.
    const SpriteName& GetLightningBoostSprites(int scale) const;
    const SpriteName& GetDailyGetMoneySprite(int idx) const;
    const SpriteName& GetRewardItemIconSprite(int idx) const;
    // The stake-grade lookups take the grade's position in the rules table; one entry serves three grades.
    const SpriteName& GetMatchCellBgSprite(int cellIndex) const;
    const SpriteName& GetChoiceBgSprite(int cellIndex) const;
    const SpriteName& GetBuildingCellBgSprite(Velk::UI::BuildingCellType buildingCellType) const;
    const SpriteName& GetGemBgSprite(GemType gemType) const;
    const ResourceColor& GetGemShadowColor(GemType gemType) const;
    const SpriteName& GetCapsuleSprite(CapsuleType capsuleType) const;
    const SpriteName& GetShopCellSprite(bool isUsing) const;
    const SpriteName& GetDailyMoneySprite(int idx) const;
    const SpriteName& GetBonusMoneyIconSprite(int idx) const;
    const SpriteName& GetMoneyIconSprite(int idx) const;
    const ResourceColor& GetMatchCellLineColor(int cellIndex) const;
    const ResourceColor& GetMatchCellGradeTextColor(int cellIndex) const;
    const ResourceColor& GetMatchCellBettingPriceColor(bool enable) const;
    const ResourceColor& GetBuildingPriceTextColors(Velk::UI::BuildingCellType cellType) const;
    const ResourceColor& GetBuildingNameTextColors(Velk::UI::BuildingCellType cellType) const;
    const SpriteName& GetSettingRadioSprites(bool isSelect) const;
    const SpriteName& GetEfpSpriteDictionary(MoneyType moneyType) const;
    const CharacterTemplateInfo& GetCharacterDictionary(Velk::Character::CharacterType characterType) const;

    // Reads and checks the table (the registry's loader).
    static std::shared_ptr<VelkGameResources> LoadSdb(DEZoveDaz::NewSdb::SdbObject& table);
    // Makes the table type known to SdbManager.
    static void RegisterSdbType();
};

// Makes both hub tables known to SdbManager (VelkSetting for "Sdb/Common", VelkGameResources for
// "Sdb/Velk").
void RegisterHubSdbTypes();

}  // namespace Velk::Sdb
