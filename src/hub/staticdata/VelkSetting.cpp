/*
 * Turns the hub's settings JSON into a filled VelkSetting and answers lookups on the result.
 * RegisterSdbType hands LoadSdb to SdbManager as the loader of this table type; LoadSdb reads the
 * top-level fields and passes one reader function to Read::Array per list of objects. A reader
 * checks the rules that concern a single entry, while LoadSdb checks those that span entries or
 * lists, so lists that others refer to have to be read first. A broken rule ends the load with an
 * SdbFieldError that carries the path of the offending entry or field. The getters change nothing
 * and lean on the order and sizes established here.
 */
#include "hub/staticdata/VelkSetting.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "base/EngineRandom.h"
#include "base/Log.h"
#include "foundation/extensions/CollectionExtensions.h"
#include "foundation/staticdata/SdbManager.h"

namespace Velk::Sdb {
namespace {

using Data::Money;
using DEZoveDaz::NewSdb::SdbFieldError;
using DEZoveDaz::NewSdb::SdbObject;
using DEZoveDaz::Util::EngineRandom;
using DEZoveDaz::Util::Log;
using Velk::Character::CharacterType;

// A new save starts with this many lightning points (UserData); the first-run tutorial buys the first
// building with them.
constexpr int kStartingLightning = 3;

using Lookup::At;

BuildingInfo ReadBuilding(const nlohmann::json& json, const std::string& path) {
    SdbObject o(json, path);
    BuildingInfo b;
    b.buildingLightningPrice = Read::IntAtLeast(o, "buildingLightningPrice", 1);
    b.buildingEarn = Read::Money<Money>(o.At("buildingEarn"), o.FieldPath("buildingEarn"));
    // Zero is a readable amount, so the rule that a building pays rent needs its own check after
    // the read.
    if (b.buildingEarn.IsZero())
        throw SdbFieldError(o.FieldPath("buildingEarn"), "must be above zero: a building pays rent");
    b.buildingName = Read::Text(o.At("buildingName"), o.FieldPath("buildingName"));
    b.buildingScale = Read::Float(o.At("buildingScale"), o.FieldPath("buildingScale"));
    // Written as a negated comparison so that a NaN would be refused too; `<= 0.0f` would let it
    // through.
    if (!(b.buildingScale > 0.0f))
        throw SdbFieldError(o.FieldPath("buildingScale"), "must be above 0");
    b.buildingCamPos = Read::Vector2(o.At("buildingCamPos"), o.FieldPath("buildingCamPos"));
    b.buildingSprite = Read::Sprite(o.At("buildingSprite"), o.FieldPath("buildingSprite"));
    b.shadowLocalPos = Read::Vector2(o.At("shadowLocalPos"), o.FieldPath("shadowLocalPos"));
    b.shadowScale = Read::Vector2(o.At("shadowScale"), o.FieldPath("shadowScale"));
    // Zero passes on either axis; just a negative x or y is refused.
    if (b.shadowScale.x < 0.0f || b.shadowScale.y < 0.0f)
        throw SdbFieldError(o.FieldPath("shadowScale"), "must not be negative");
    o.Finish();
    return b;
}

// Reads one gem pack. The daily and bonus fields have to be present and non-negative for any type,
// but they must be above zero only when gemType makes use of them. A plain pack may therefore
// carry zeros there.
GemInfo ReadGem(const nlohmann::json& json, const std::string& path) {
    SdbObject o(json, path);
    GemInfo g;
    g.gemSpriteIndex = Read::IntAtLeast(o, "gemSpriteIndex", 0);
    g.gemAmount = Read::IntAtLeast(o, "gemAmount", 1);
    g.gemType = Read::Enum<GemType>(o.At("gemType"), o.FieldPath("gemType"));
    g.bonusGemAmount = Read::IntAtLeast(o, "bonusGemAmount", 0);
    g.dailyGemAmount = Read::IntAtLeast(o, "dailyGemAmount", 0);
    g.dailyMaxDays = Read::IntAtLeast(o, "dailyMaxDays", 0);
    o.Finish();
    // Either of two fields can break this rule, so the error names the whole pack by its path
    // instead of one field.
    if (g.gemType == GemType::DailyGem && (g.dailyGemAmount < 1 || g.dailyMaxDays < 1))
        throw SdbFieldError(path, "a DailyGem pack needs dailyGemAmount and dailyMaxDays of at least 1");
    if (g.gemType == GemType::BonusGem && g.bonusGemAmount < 1)
        throw SdbFieldError(o.FieldPath("bonusGemAmount"), "a BonusGem pack needs a bonus of at least 1");
    return g;
}

LightningInfo ReadLightning(const nlohmann::json& json, const std::string& path) {
    SdbObject o(json, path);
    LightningInfo l;
    // A boost of 1 would multiply the award by one and change nothing, hence the minimum of 2.
    l.lightningScale = Read::IntAtLeast(o, "lightningScale", 2);
    l.limitGameCount = Read::IntAtLeast(o, "limitGameCount", 1);
    l.gemCost = Read::IntAtLeast(o, "gemCost", 0);
    o.Finish();
    return l;
}

// The lower bound of buildingIndex is checked here. The upper bound depends on the number of
// buildings, which this reader does not know, so LoadSdb checks it afterwards.
CharacterSpawnInfo ReadSpawn(const nlohmann::json& json, const std::string& path) {
    SdbObject o(json, path);
    CharacterSpawnInfo s;
    s.characterType = Read::Enum<CharacterType>(o.At("characterType"), o.FieldPath("characterType"));
    s.buildingIndex = Read::IntAtLeast(o, "buildingIndex", 0);
    o.Finish();
    return s;
}

GoldFrequencyData ReadOutcome(const nlohmann::json& json, const std::string& path) {
    SdbObject o(json, path);
    GoldFrequencyData f;
    f.freq = Read::Float(o.At("freq"), o.FieldPath("freq"));
    // Zero is allowed: such an outcome stays in the list but the weighted walk of GetRandomMoney
    // passes over it. A negative weight would make the running sum there fall and distort the
    // shares of the other outcomes.
    if (f.freq < 0.0f)
        throw SdbFieldError(o.FieldPath("freq"), "must not be negative");
    f.money = Read::Money<Money>(o.At("money"), o.FieldPath("money"));
    o.Finish();
    return f;
}

CapsuleGachaData ReadCapsule(const nlohmann::json& json, const std::string& path) {
    SdbObject o(json, path);
    CapsuleGachaData c;
    c.capsuleType = Read::Enum<CapsuleType>(o.At("capsuleType"), o.FieldPath("capsuleType"));
    c.gemPrice = Read::IntAtLeast(o, "gemPrice", 0);
    c.frequencyDataArr =
        Read::Array(o.At("frequencyDataArr"), o.FieldPath("frequencyDataArr"), 1, 1000, ReadOutcome);
    o.Finish();
    // The weights are relative and need not add up to 1 or 100. They only need a positive sum,
    // since GetRandomMoney draws between zero and that sum; a capsule whose weights are all zero
    // is refused here.
    float total = 0.0f;
    for (const auto& f : c.frequencyDataArr)
        total += f.freq;
    if (!(total > 0.0f))
        throw SdbFieldError(o.FieldPath("frequencyDataArr"), "weights must have a positive sum");
    return c;
}

// Reads one money pack. As with gem packs, the fields of all types are read first and the rules
// that depend on moneyType follow. The two show texts may be empty. gemAmount may be 0 here,
// because whether a pack needs a gem price depends on its position in the list, which LoadSdb
// checks.
EfpInfo ReadMoneyPack(const nlohmann::json& json, const std::string& path) {
    SdbObject o(json, path);
    EfpInfo e;
    e.efpName = Read::Text(o.At("efpName"), o.FieldPath("efpName"));
    e.moneySpriteIndex = Read::IntAtLeast(o, "moneySpriteIndex", 0);
    e.moneyAmount = Read::Money<Money>(o.At("moneyAmount"), o.FieldPath("moneyAmount"));
    e.moneyType = Read::Enum<MoneyType>(o.At("moneyType"), o.FieldPath("moneyType"));
    e.bonusMoneyAmount = Read::Money<Money>(o.At("bonusMoneyAmount"), o.FieldPath("bonusMoneyAmount"));
    e.dailyMoneyAmount = Read::Money<Money>(o.At("dailyMoneyAmount"), o.FieldPath("dailyMoneyAmount"));
    e.showMoneyAmount = Read::TextOrEmpty(o.At("showMoneyAmount"), o.FieldPath("showMoneyAmount"));
    e.showBonusAmount = Read::TextOrEmpty(o.At("showBonusAmount"), o.FieldPath("showBonusAmount"));
    e.dailyMaxDays = Read::IntAtLeast(o, "dailyMaxDays", 0);
    e.gemAmount = Read::IntAtLeast(o, "gemAmount", 0);
    o.Finish();
    if (e.moneyAmount.IsZero())
        throw SdbFieldError(o.FieldPath("moneyAmount"), "must be above zero");
    if (e.moneyType == MoneyType::DailyMoney && (e.dailyMoneyAmount.IsZero() || e.dailyMaxDays < 1))
        throw SdbFieldError(path, "a DailyMoney pack needs a daily amount and dailyMaxDays of at least 1");
    if (e.moneyType == MoneyType::BonusMoney && e.bonusMoneyAmount.IsZero())
        throw SdbFieldError(o.FieldPath("bonusMoneyAmount"), "a BonusMoney pack needs a bonus");
    return e;
}

}  // namespace

// Picks an outcome by walking the running sum of the weights until it passes the drawn number.
// With weights 1 and 3 the total is 4: a draw of 0.5 is passed by the first sum (1), while a draw
// of 2.5 is passed only by the second (4), so the second outcome comes up about three times as
// often.
Money CapsuleGachaData::GetRandomMoney() const {
    if (frequencyDataArr.empty())
        return Money();
    float total = 0.0f;
    for (const auto& f : frequencyDataArr)
        total += f.freq;
    const float r = EngineRandom::Range(0.0f, total);
    float sum = 0.0f;
    for (const auto& f : frequencyDataArr) {
        sum += f.freq;
        // The comparison is strict, so an outcome of weight 0 cannot win here: it leaves the sum
        // where the previous step already failed to pass r. A draw equal to a boundary goes to the
        // next outcome with a weight.
        if (sum > r)
            return f.money;
    }
    Log::Debug("Error GetRandomMoney.." + std::to_string(r));
    // Reached when r equals the final sum. This pick ignores the weights, so here even an outcome
    // of weight 0 can come up.
    return DEZoveDaz::Extensions::GetRandom(frequencyDataArr).money;
}

const BuildingInfo& VelkSetting::GetBuildingInfo(int index) const {
    return At(buildingInfos, index, "building");
}

const LightningInfo& VelkSetting::GetLightningInfo(int index) const {
    return At(lightningInfos, index, "lightning boost");
}

// Looks up the multiple by building count, holding at the ends of the array. With {1, 2, 4}, a
// count of 1 gives 2, a count of 7 gives the last entry 4, and a negative count gives the first.
// An empty array, possible only in an object that LoadSdb did not fill, gives 1.
int VelkSetting::GetEarnMoneyMultipleArr(int buildingCount) const {
    if (earnMoneyMultipleArr.empty())
        return 1;
    const int last = static_cast<int>(earnMoneyMultipleArr.size()) - 1;
    return earnMoneyMultipleArr[static_cast<std::size_t>(std::clamp(buildingCount, 0, last))];
}

std::vector<CharacterSpawnInfo> VelkSetting::GetCharactersSpawnInfo(int buildingIndex) const {
    std::vector<CharacterSpawnInfo> out;
    for (const auto& s : characterSpawnArr) {
        if (s.buildingIndex == buildingIndex)
            out.push_back(s);
    }
    return out;
}

// Uses the enumeration value as the array position, which finds the right kind only because
// LoadSdb insists on that order.
const CapsuleGachaData& VelkSetting::GetCapsuleGachaData(CapsuleType type) const {
    return At(capsuleGachaDataArr, static_cast<int>(type), "capsule");
}

std::shared_ptr<VelkSetting> VelkSetting::LoadSdb(SdbObject& t) {
    auto s = std::make_shared<VelkSetting>();
    s->isDevTesting = t.Bool("isDevTesting");
    s->isAlternativeStore = t.Bool("isAlternativeStore");

    s->buildingInfos =
        Read::Array(t.At("buildingInfos"), t.FieldPath("buildingInfos"), 1, 1000, ReadBuilding);
    // front() is valid because the read above demands at least one building. A price of 3 passes
    // and 4 is refused, so raising the first price means raising kStartingLightning together with
    // the points a new save really gets.
    if (s->buildingInfos.front().buildingLightningPrice > kStartingLightning) {
        throw SdbFieldError(Read::Index(t.FieldPath("buildingInfos"), 0) + ".buildingLightningPrice",
                            "must be at most the " + std::to_string(kStartingLightning) +
                                " lightning points of a new save: the first-run tutorial buys it");
    }

    s->gemInfos = Read::Array(t.At("gemInfos"), t.FieldPath("gemInfos"), kMinGemPacks, 1000, ReadGem);
    s->lightningInfos =
        Read::Array(t.At("lightningInfos"), t.FieldPath("lightningInfos"), 1, 100, ReadLightning);
    s->earnMoneyCoolTimeMinute = Read::IntAtLeast(t, "earnMoneyCoolTimeMinute", 1);
    s->userNameLimitKoreanLength = Read::IntAtLeast(t, "userNameLimitKoreanLength", 1);
    s->userNameLimitEnglishLength = Read::IntAtLeast(t, "userNameLimitEnglishLength", 1);

    s->earnMoneyMultipleArr = t.IntArray("earnMoneyMultipleArr");
    if (s->earnMoneyMultipleArr.empty())
        throw SdbFieldError(t.FieldPath("earnMoneyMultipleArr"), "must hold at least one multiple");
    // Checks entry by entry so that the error can name the position of the bad multiple.
    for (std::size_t i = 0; i < s->earnMoneyMultipleArr.size(); ++i) {
        if (s->earnMoneyMultipleArr[i] < 1)
            throw SdbFieldError(Read::Index(t.FieldPath("earnMoneyMultipleArr"), i), "must be at least 1");
    }

    s->characterSpawnArr =
        Read::Array(t.At("characterSpawnArr"), t.FieldPath("characterSpawnArr"), 0, 1000, ReadSpawn);
    for (std::size_t i = 0; i < s->characterSpawnArr.size(); ++i) {
        // Needs buildingInfos to be loaded already. With 5 buildings, index 4 passes and 5 is
        // refused. The cast cannot wrap, as ReadSpawn has refused negative indices.
        if (static_cast<std::size_t>(s->characterSpawnArr[i].buildingIndex) >= s->buildingInfos.size())
            throw SdbFieldError(Read::Index(t.FieldPath("characterSpawnArr"), i) + ".buildingIndex",
                                "names no building of buildingInfos");
    }

    // Minimum and maximum are both 3, one entry per capsule kind.
    s->capsuleGachaDataArr =
        Read::Array(t.At("capsuleGachaDataArr"), t.FieldPath("capsuleGachaDataArr"), 3, 3, ReadCapsule);
    for (std::size_t i = 0; i < s->capsuleGachaDataArr.size(); ++i) {
        // Position and enumeration value must agree, which also rules out a kind that is listed
        // twice. GetCapsuleGachaData depends on this.
        if (static_cast<std::size_t>(s->capsuleGachaDataArr[i].capsuleType) != i)
            throw SdbFieldError(Read::Index(t.FieldPath("capsuleGachaDataArr"), i) + ".capsuleType",
                                "the capsules must come in the order FreeCapsule, GoldCapsule, VIPCapsule");
    }

    s->efpInfos = Read::Array(t.At("efpInfos"), t.FieldPath("efpInfos"), kMinMoneyPacks, 1000, ReadMoneyPack);
    // Positions 6 and 7 exist because kMinMoneyPacks demands at least eight packs. Lowering that
    // constant below 8 would make this loop read past the list.
    for (const int gemPriced : {6, 7}) {
        if (s->efpInfos[static_cast<std::size_t>(gemPriced)].gemAmount < 1)
            throw SdbFieldError(
                Read::Index(t.FieldPath("efpInfos"), static_cast<std::size_t>(gemPriced)) + ".gemAmount",
                "packs 6 and 7 are sold for gems: the price must be at least 1");
    }

    s->freeRefillMaxCount = Read::IntAtLeast(t, "freeRefillMaxCount", 0);
    s->freeRefillMoney = Read::Money<Money>(t.At("freeRefillMoney"), t.FieldPath("freeRefillMoney"));
    // A refill amount of zero is accepted only when freeRefillMaxCount is 0, that is, when no
    // refill is offered.
    if (s->freeRefillMaxCount > 0 && s->freeRefillMoney.IsZero())
        throw SdbFieldError(t.FieldPath("freeRefillMoney"), "must be above zero while refills are offered");
    s->showInterGameInterval = Read::IntAtLeast(t, "showInterGameInterval", 0);
    s->coinEventInGameIntervalMinutesWhenAIExit =
        Read::IntAtLeast(t, "coinEventInGameIntervalMinutesWhenAIExit", 0);
    s->insuranceMaxDate = Read::IntAtLeast(t, "insuranceMaxDate", 1);
    // The one optional field: when it is absent, the member keeps its default address.
    if (t.Has("downloadPageUrl")) {
        s->downloadPageUrl = Read::Text(t.At("downloadPageUrl"), t.FieldPath("downloadPageUrl"));
        // rfind with position 0 can match only at the start of the text, so this is a prefix test.
        // It is case-sensitive.
        if (s->downloadPageUrl.rfind("https://", 0) != 0 && s->downloadPageUrl.rfind("http://", 0) != 0)
            throw SdbFieldError(t.FieldPath("downloadPageUrl"), "must be an http:// or https:// address");
    }
    return s;
}

void VelkSetting::RegisterSdbType() {
    DEZoveDaz::NewSdb::SdbManager::RegisterTableType<VelkSetting>(&VelkSetting::LoadSdb);
}

}  // namespace Velk::Sdb
