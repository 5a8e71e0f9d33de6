/*
 * Loads the hub's presentation table and answers lookups in it. LoadSdb fills the lists and maps
 * field by field, each through a reader that checks the value by itself, and then tests the rules
 * that span several fields. The Get methods only translate their argument (an enum, a flag, an
 * amount or a grade position) into an index or key and pass it to the checked Lookup::At. The list
 * lengths demanded in LoadSdb and the indexes computed in the Get methods therefore depend on each
 * other and must be changed together.
 */
#include "hub/staticdata/VelkGameResources.h"

#include <array>
#include <stdexcept>
#include <string>

#include "foundation/staticdata/SdbManager.h"
#include "hub/staticdata/VelkSetting.h"

namespace Velk::Sdb {
namespace {

using DEZoveDaz::NewSdb::SdbFieldError;
using DEZoveDaz::NewSdb::SdbObject;
using Velk::Character::CharacterType;
using Velk::UI::BuildingCellType;

// The carousel gives the first six pages fixed roles (the starter offer, its follow-up, the insurance,
// two subscription tiers, the invitation), so page i must be the template of that role.
constexpr std::array<std::string_view, 6> kPageKinds = {"StarterContent",       "SpecialPromoContent",
                                                        "InsuranceContent",     "GoldPlusContent",
                                                        "SuperGoldPlusContent", "InviteEventContent"};
// Upper limit for the lists whose length the data may choose; lists indexed by a flag or an enum
// get an exact length in LoadSdb instead.
constexpr std::size_t kMaxList = 1000;

using Lookup::At;

// Positions 0, 1 and 2 give 0, and 7 gives 2. Plain division truncates toward zero, so -1 / 3
// would be 0 and a bad position would silently fetch the first entry; returning -1 makes At throw.
long Grade(int cellIndex) {
    // Integer division that a negative index cannot turn into element 0.
    return cellIndex < 0 ? -1 : cellIndex / 3;
}

GemSpriteInfo ReadGemSprite(const nlohmann::json& json, const std::string& path) {
    SdbObject o(json, path);
    GemSpriteInfo g;
    g.gemSprite = Read::Sprite(o.At("gemSprite"), o.FieldPath("gemSprite"));
    g.iconAnchorY = o.Int("iconAnchorY");
    g.popupIconScale = Read::Float(o.At("popupIconScale"), o.FieldPath("popupIconScale"));
    // Zero is refused along with negative scales, so a popup icon cannot vanish through its scale.
    if (!(g.popupIconScale > 0.0f))
        throw SdbFieldError(o.FieldPath("popupIconScale"), "must be above 0");
    o.Finish();
    return g;
}

// Checks a page by itself. Whether its template suits its position is left to LoadSdb, since this
// reader is not told the index.
StartEventData ReadPage(const nlohmann::json& json, const std::string& path) {
    SdbObject o(json, path);
    StartEventData p;
    p.headerName = Read::Text(o.At("headerName"), o.FieldPath("headerName"));
    p.isNew = o.Bool("isNew");
    p.content = Read::Sprite(o.At("content"), o.FieldPath("content"));  // a resource path like a sprite's
    o.Finish();
    return p;
}

CharacterClipInfo ReadClip(const nlohmann::json& json, const std::string& path) {
    SdbObject o(json, path);
    CharacterClipInfo c;
    c.name = Read::Text(o.At("name"), o.FieldPath("name"));
    // A clip needs at least one picture and may have at most 64.
    c.frames = Read::Sprites(o.At("frames"), o.FieldPath("frames"), 1, 64);
    c.frameSeconds = Read::Float(o.At("frameSeconds"), o.FieldPath("frameSeconds"));
    if (!(c.frameSeconds > 0.0f))
        throw SdbFieldError(o.FieldPath("frameSeconds"), "must be above 0");
    c.bounce = Read::Float(o.At("bounce"), o.FieldPath("bounce"));
    // Plain comparisons are enough here, because Read::Float has already refused NaN, which would
    // slip past both. 0 passes and means no squash, 0.99 passes, 1 throws.
    if (c.bounce < 0.0f || c.bounce >= 1.0f)
        throw SdbFieldError(o.FieldPath("bounce"), "must lie in 0..1 (excluding 1)");
    o.Finish();
    return c;
}

// Reads one character and enforces the naming rules of its clips: both kinds go through ReadClip,
// which accepts any non-blank name, so the idle and walk names are tested here.
CharacterTemplateInfo ReadCharacter(const nlohmann::json& json, const std::string& path) {
    SdbObject o(json, path);
    CharacterTemplateInfo c;
    c.spriteScale = Read::Float(o.At("spriteScale"), o.FieldPath("spriteScale"));
    if (!(c.spriteScale > 0.0f))
        throw SdbFieldError(o.FieldPath("spriteScale"), "must be above 0");
    c.idleClips = Read::Array(o.At("idleClips"), o.FieldPath("idleClips"), 1, 16, ReadClip);
    // The match is case-sensitive and may sit anywhere in the name: "Idle2" and "LongIdle" pass,
    // "idle" does not. The error path names the offending clip, such as idleClips[1].name.
    for (std::size_t i = 0; i < c.idleClips.size(); ++i) {
        if (c.idleClips[i].name.find("Idle") == std::string::npos)
            throw SdbFieldError(Read::Index(o.FieldPath("idleClips"), i) + ".name",
                                "an idle clip's name must hold \"Idle\"");
    }
    c.walkClip = ReadClip(o.At("walkClip"), o.FieldPath("walkClip"));
    // Unlike the idle names this one must match exactly; "Walking2" throws.
    if (c.walkClip.name != "Walking")
        throw SdbFieldError(o.FieldPath("walkClip") + ".name", "the walk is the state \"Walking\"");
    c.spawnPos = Read::Vector2(o.At("spawnPos"), o.FieldPath("spawnPos"));
    c.moveEndPos = Read::Vector2(o.At("moveEndPos"), o.FieldPath("moveEndPos"));
    c.movingRandomTime = Read::Vector2(o.At("movingRandomTime"), o.FieldPath("movingRandomTime"));
    // Equal values are allowed: (2, 2) gives each walk the same length, while (3, 2) throws. As x
    // is above 0 and not above y, y is positive too.
    if (!(c.movingRandomTime.x > 0.0f) || c.movingRandomTime.x > c.movingRandomTime.y)
        throw SdbFieldError(o.FieldPath("movingRandomTime"), "x must be above 0 and not above y");
    o.Finish();
    return c;
}

}  // namespace

// Like the other lookups this returns a reference into the table, not a copy, so it is valid only
// while the table lives and its container is left unchanged.
const SpriteName& VelkGameResources::GetButtonSprite(ButtonColor buttonColor) const {
    return At(buttonSpriteDic, buttonColor, "button colour");
}
// The comparison is strict, so an amount of exactly 100,000,000 already gets element 1 and
// 99,999,999 still gets element 0.
const SpriteName& VelkGameResources::GetRewardCoinIconSprites(const Data::Money& money) const {
    return At(rewardCoinIconSprites, money < checkMoney ? 0 : 1, "reward coin icon");
}
// The index comes from a gem pack of the other table, which LoadSdb cannot see; CheckHubTables
// compares the two, and At throws here if an index still does not fit.
const GemSpriteInfo& VelkGameResources::GetGemSpriteInfo(int gemSpriteIndex) const {
    return At(gemSpriteInfo, gemSpriteIndex, "gem sprite");
}
// Multiplier 2 gives element 0 and 4 gives element 2. A multiplier of 1 becomes index -1 and
// throws, as there is no badge for it.
const SpriteName& VelkGameResources::GetLightningBoostSprites(int scale) const {
    return At(lightningBoostSprites, static_cast<long>(scale) - 2, "lightning boost sprite");
}
// A daily money pack uses the same index here and in GetDailyMoneySprite, so an entry added to one
// list usually needs a partner in the other.
const SpriteName& VelkGameResources::GetDailyGetMoneySprite(int idx) const {
    return At(dailyGetMoneySprites, idx, "daily gift money sprite");
}
const SpriteName& VelkGameResources::GetRewardItemIconSprite(int idx) const {
    return At(rewardItemIconSprites, idx, "reward item icon");
}
// Positions 3 to 5 share element 1. The four stake-grade lookups use the same Grade step, so a
// grade's picture, choice mark and colours come from the same element of their lists.
const SpriteName& VelkGameResources::GetMatchCellBgSprite(int cellIndex) const {
    return At(matchCellSprite, Grade(cellIndex), "stake cell sprite");
}
const SpriteName& VelkGameResources::GetChoiceBgSprite(int cellIndex) const {
    return At(choiceButtonSprites, Grade(cellIndex), "stake choice sprite");
}
// The enum's number is the index: CanBuy 0, Having 1, Locked 2. Renumbering BuildingCellType would
// shift the pictures and the two text colours below unless the table's lists are reordered with
// it.
const SpriteName& VelkGameResources::GetBuildingCellBgSprite(BuildingCellType buildingCellType) const {
    return At(buildingCellBgSprites, static_cast<int>(buildingCellType), "building cell sprite");
}
// Gem and BonusGem share element 0; only DailyGem has its own.
const SpriteName& VelkGameResources::GetGemBgSprite(GemType gemType) const {
    return At(gemBgSprites, gemType == GemType::DailyGem ? 1 : 0, "gem cell sprite");
}
// Must choose its element by the same rule as GetGemBgSprite, so that a cell's shadow colour
// belongs to its background.
const ResourceColor& VelkGameResources::GetGemShadowColor(GemType gemType) const {
    return At(gemShadowSprites, gemType == GemType::DailyGem ? 1 : 0, "gem shadow colour");
}
const SpriteName& VelkGameResources::GetCapsuleSprite(CapsuleType capsuleType) const {
    return At(capsuleSpriteDic, capsuleType, "capsule");
}
// Here the active state is element 1, the reverse of GetSettingRadioSprites and
// GetMatchCellBettingPriceColor, where the active state is element 0. The order of each list in
// the data depends on this.
const SpriteName& VelkGameResources::GetShopCellSprite(bool isUsing) const {
    return At(shopCellBg, isUsing ? 1 : 0, "shop cell sprite");
}
const SpriteName& VelkGameResources::GetDailyMoneySprite(int idx) const {
    return At(dailyMoneySprites, idx, "daily money sprite");
}
// A bonus money pack's index must fit this list and moneyIconSprites alike.
const SpriteName& VelkGameResources::GetBonusMoneyIconSprite(int idx) const {
    return At(bonusMoneyIconSprites, idx, "bonus money icon");
}
const SpriteName& VelkGameResources::GetMoneyIconSprite(int idx) const {
    return At(moneyIconSprites, idx, "money icon");
}
const ResourceColor& VelkGameResources::GetMatchCellLineColor(int cellIndex) const {
    return At(matchCellLineColors, Grade(cellIndex), "stake cell line colour");
}
const ResourceColor& VelkGameResources::GetMatchCellGradeTextColor(int cellIndex) const {
    return At(matchCellGradeTextColor, Grade(cellIndex), "stake grade text colour");
}
// Enabled is element 0 and disabled element 1.
const ResourceColor& VelkGameResources::GetMatchCellBettingPriceColor(bool enable) const {
    return At(matchCellBettingPriceColor, enable ? 0 : 1, "stake price colour");
}
const ResourceColor& VelkGameResources::GetBuildingPriceTextColors(BuildingCellType cellType) const {
    return At(buildingPriceTextColors, static_cast<int>(cellType), "building price colour");
}
const ResourceColor& VelkGameResources::GetBuildingNameTextColors(BuildingCellType cellType) const {
    return At(buildingNameTextColors, static_cast<int>(cellType), "building name colour");
}
// The selected picture comes first in the list, the unselected one second.
const SpriteName& VelkGameResources::GetSettingRadioSprites(bool isSelect) const {
    return At(settingRadioSprites, isSelect ? 0 : 1, "radio sprite");
}
// Keyed by the enum value itself rather than a position, so the order of entries in the data does
// not matter here.
const SpriteName& VelkGameResources::GetEfpSpriteDictionary(MoneyType moneyType) const {
    return At(efpSpriteDictionary, moneyType, "money pack kind");
}
const CharacterTemplateInfo& VelkGameResources::GetCharacterDictionary(CharacterType characterType) const {
    return At(characterDictionary, characterType, "character");
}

// Reads the fields first and compares them with each other afterwards, because the later checks
// need complete lists. A failed check throws, so the caller never receives a half-filled table.
std::shared_ptr<VelkGameResources> VelkGameResources::LoadSdb(SdbObject& t) {
    auto r = std::make_shared<VelkGameResources>();
    // Both helpers use the field's name for the value and for its error path, so the two cannot
    // drift apart.
    auto sprites = [&](std::string_view name, std::size_t minCount, std::size_t maxCount) {
        return Read::Sprites(t.At(name), t.FieldPath(name), minCount, maxCount);
    };
    auto colors = [&](std::string_view name, std::size_t minCount, std::size_t maxCount) {
        return Read::Colors(t.At(name), t.FieldPath(name), minCount, maxCount);
    };
    // Must follow the number of BuildingCellType members, since the lookups use the member's
    // number as the index.
    constexpr std::size_t kCellTypes = 3;  // BuildingCellType

    r->portraitSprites = sprites("portraitSprites", 1, kMaxList);
    // This list sets the length that the choice marks, line colours and grade text colours must
    // match below.
    r->matchCellSprite = sprites("matchCellSprite", 1, kMaxList);
    r->choiceButtonSprites = sprites("choiceButtonSprites", 1, kMaxList);
    r->matchCellDisableSprite =
        Read::Sprite(t.At("matchCellDisableSprite"), t.FieldPath("matchCellDisableSprite"));
    r->buildingCellBgSprites = sprites("buildingCellBgSprites", kCellTypes, kCellTypes);
    r->gemSpriteInfo =
        Read::Array(t.At("gemSpriteInfo"), t.FieldPath("gemSpriteInfo"), 1, kMaxList, ReadGemSprite);
    // Exactly two entries, one for each index that GetGemBgSprite can produce; the other lists
    // read with 2, 2 follow the same rule for their flag.
    r->gemBgSprites = sprites("gemBgSprites", 2, 2);
    r->gemShadowSprites = colors("gemShadowSprites", 2, 2);
    r->lightningBoostSprites = sprites("lightningBoostSprites", 1, kMaxList);
    // The maps are looked up with At, which throws on an absent key, so an enum member without an
    // entry would surface only when a view asks for it; completeness is therefore demanded at
    // load.
    r->capsuleSpriteDic = Read::CompleteEnumMap<CapsuleType, SpriteName>(
        t.At("capsuleSpriteDic"), t.FieldPath("capsuleSpriteDic"), Read::Sprite);
    r->buttonSpriteDic = Read::CompleteEnumMap<ButtonColor, SpriteName>(
        t.At("buttonSpriteDic"), t.FieldPath("buttonSpriteDic"), Read::Sprite);
    r->shopCellBg = sprites("shopCellBg", 2, 2);
    r->settingRadioSprites = sprites("settingRadioSprites", 2, 2);
    r->dailyMoneySprites = sprites("dailyMoneySprites", 1, kMaxList);
    r->dailyGetMoneySprites = sprites("dailyGetMoneySprites", 1, kMaxList);
    r->bonusMoneyIconSprites = sprites("bonusMoneyIconSprites", 1, kMaxList);
    r->moneyIconSprites = sprites("moneyIconSprites", 1, kMaxList);
    r->rewardCoinIconSprites = sprites("rewardCoinIconSprites", 2, 2);
    r->rewardItemIconSprites = sprites("rewardItemIconSprites", 1, kMaxList);
    r->matchCellLineColors = colors("matchCellLineColors", 1, kMaxList);
    r->matchCellGradeTextColor = colors("matchCellGradeTextColor", 1, kMaxList);
    r->matchCellBettingPriceColor = colors("matchCellBettingPriceColor", 2, 2);
    r->disableCellLineColor = Read::Color(t.At("disableCellLineColor"), t.FieldPath("disableCellLineColor"));
    r->disableGradeTextColor =
        Read::Color(t.At("disableGradeTextColor"), t.FieldPath("disableGradeTextColor"));
    r->buildingPriceTextColors = colors("buildingPriceTextColors", kCellTypes, kCellTypes);
    r->buildingNameTextColors = colors("buildingNameTextColors", kCellTypes, kCellTypes);
    r->characterDictionary = Read::CompleteEnumMap<CharacterType, CharacterTemplateInfo>(
        t.At("characterDictionary"), t.FieldPath("characterDictionary"), ReadCharacter);
    r->efpSpriteDictionary = Read::CompleteEnumMap<MoneyType, SpriteName>(
        t.At("efpSpriteDictionary"), t.FieldPath("efpSpriteDictionary"), Read::Sprite);
    // The minimum of six pages makes the indexing by kPageKinds further down stay in range.
    r->eventDataArr =
        Read::Array(t.At("eventDataArr"), t.FieldPath("eventDataArr"), kPageKinds.size(), kMaxList, ReadPage);

    // One stake-cell picture, choice mark and pair of colours serve the same three grades.
    const std::size_t perThree = r->matchCellSprite.size();
    // Without equal lengths a grade could find its picture but throw on its colour. With 4
    // pictures each list must hold 4 entries, which covers grade positions 0 to 11.
    for (const auto& [name, size] :
         {std::pair<const char*, std::size_t>{"choiceButtonSprites", r->choiceButtonSprites.size()},
          {"matchCellLineColors", r->matchCellLineColors.size()},
          {"matchCellGradeTextColor", r->matchCellGradeTextColor.size()}}) {
        if (size != perThree)
            throw SdbFieldError(t.FieldPath(name), "must hold as many entries as matchCellSprite (" +
                                                       std::to_string(perThree) + ")");
    }
    // Only the first six pages are tied to a template; later ones may use any, in any order.
    for (std::size_t i = 0; i < kPageKinds.size(); ++i) {
        const std::string& content = r->eventDataArr[i].content;
        // Takes the name after the last slash: "Prefabs/Velk/Offers/StarterContent" gives
        // "StarterContent". Without a slash rfind returns npos, and npos + 1 wraps to 0, so the
        // whole text is compared. The view points into the page's own string, which outlives it.
        const std::string_view last = std::string_view(content).substr(content.rfind('/') + 1);
        if (last != kPageKinds[i])
            throw SdbFieldError(
                Read::Index(t.FieldPath("eventDataArr"), i) + ".content",
                "page " + std::to_string(i) + " must be the template " + std::string(kPageKinds[i]));
    }
    return r;
}

// Hands over LoadSdb as the loader for this type, so a table obtained that way has passed the
// checks above.
void VelkGameResources::RegisterSdbType() {
    DEZoveDaz::NewSdb::SdbManager::RegisterTableType<VelkGameResources>(&VelkGameResources::LoadSdb);
}

// A further hub table type needs its own call here to be registered with these two.
void RegisterHubSdbTypes() {
    VelkSetting::RegisterSdbType();
    VelkGameResources::RegisterSdbType();
}

}  // namespace Velk::Sdb
