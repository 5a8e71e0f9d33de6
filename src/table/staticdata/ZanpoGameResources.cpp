/*
 * Loads the card game's sprites, scales, colours, waiting texts and opponent names from a JSON
 * table and answers lookups on them. RegisterSdbType hands LoadSdb to SdbManager, and LoadSdb
 * fills a new object field by field, throwing SdbFieldError with the field's path for a bad scale
 * or name line. The getters lean on the checked counts and keys: some return null for a value
 * without a picture, others use at() on entries that loading required. The opponent names are held
 * as one text joined by line feeds, which the first random pick splits and keeps in aiUserNames.
 */
#include "table/staticdata/ZanpoGameResources.h"

#include <string>

#include "base/EngineRandom.h"
#include "base/Log.h"
#include "foundation/staticdata/SdbManager.h"
#include "foundation/staticdata/SdbRead.h"

namespace Zanpo::Sdb {
namespace {

using DEZoveDaz::NewSdb::SdbArray;
using DEZoveDaz::NewSdb::SdbFieldError;
using DEZoveDaz::NewSdb::SdbObject;
namespace Read = DEZoveDaz::NewSdb::Read;
using DEZoveDaz::Util::EngineRandom;
using DEZoveDaz::Util::Log;
using Ingame::Engine::CardStatus;
using Ingame::Engine::GameResultType;

// Card statuses and results by their names in the table.
constexpr std::array<std::pair<CardStatus, std::string_view>, 8> kCardStatusNames = {{
    {CardStatus::NONE, "NONE"},
    {CardStatus::GODORI, "GODORI"},
    {CardStatus::TWO_PEE, "TWO_PEE"},
    {CardStatus::THREE_PEE, "THREE_PEE"},
    {CardStatus::CHEONG_DAN, "CHEONG_DAN"},
    {CardStatus::HONG_DAN, "HONG_DAN"},
    {CardStatus::CHO_DAN, "CHO_DAN"},
    {CardStatus::KOOKJIN, "KOOKJIN"},
}};
// The JSON's gameResultSpriteDictionary is keyed by these strings, so a spelling changed here must
// change in the table too.
constexpr std::array<std::pair<GameResultType, std::string_view>, 3> kResultNames = {{
    {GameResultType::Win, "Win"},
    {GameResultType::Lose, "Lose"},
    {GameResultType::Draw, "Draw"},
}};

// The card table's sprite names may hold a ':'.
constexpr auto ReadSprite = Read::SpriteAllowingColons;

// Equal minCount and maxCount demand an exact number of sprites, as for the 48 card faces; a wider
// range leaves the number to the table.
std::vector<SpriteName> ReadSprites(const nlohmann::json& json, const std::string& path, std::size_t minCount,
                                    std::size_t maxCount) {
    return Read::Array(json, path, minCount, maxCount, ReadSprite, "sprites");
}

float ReadScale(SdbObject& t, std::string_view name) {
    const float v = t.Float(name);
    // Written as a negated "greater than" so that a NaN, which compares false with everything, is
    // refused along with 0 and negative scales. Exactly 4 passes, 4.5 does not.
    if (!(v > 0.0f) || v > 4.0f)
        throw SdbFieldError(t.FieldPath(name), "must be a card scale above 0 and at most 4");
    return v;
}

// The name file, written in the table as the array of its lines.
std::string ReadNameFile(const nlohmann::json& json, const std::string& path) {
    const auto& lines = SdbArray(json, path);
    if (lines.empty())
        throw SdbFieldError(path, "must hold at least one name");
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string field = Read::Index(path, i);
        if (!lines[i].is_string())
            throw SdbFieldError(field, "must be a string");
        const std::string name = lines[i].get<std::string>();
        // The checks on each name protect the joined format: a line feed inside a name would turn
        // into two names when GetAiUserNameList splits the text, and a blank line would become a
        // blank opponent name.
        if (Read::IsBlank(name))
            throw SdbFieldError(field, "is a blank line");
        if (Read::HasControlCharacter(name))
            throw SdbFieldError(field, "must not hold control characters");
        // The separator goes before every name but the first, so there is no line feed at the end:
        // "A" and "B" give "A\nB". A trailing one would be split into an extra, empty name.
        if (i > 0)
            text += '\n';
        text += name;
    }
    return text;
}

}  // namespace

std::vector<std::string> ZanpoGameResources::GetAiUserNameList() const {
    std::vector<std::string> names;
    std::size_t start = 0;
    // Each pass takes the text up to the next line feed, or the rest when there is none, and then
    // stops. "A\nB" finds the feed at 1, takes "A", restarts at 2 and takes "B". An empty text
    // gives a list of one empty string.
    while (true) {
        const std::size_t end = aiUserNameFile.find('\n', start);
        names.push_back(
            aiUserNameFile.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
            return names;
        start = end + 1;
    }
}

// Splits the name file on the first call and reuses the list afterwards, which is why the method
// is not const; a later change of aiUserNameFile is not seen once the list is filled. The
// reference points into this object, so it must not outlive the table.
const std::string& ZanpoGameResources::GetRandomAiUserName() {
    if (aiUserNames.empty())
        aiUserNames = GetAiUserNameList();
    static const std::string kNone;
    if (aiUserNames.empty()) {
        Log::Error("Cannot select a random item from an empty list");
        return kNone;
    }
    return aiUserNames[static_cast<std::size_t>(
        EngineRandom::Range(0, static_cast<int>(aiUserNames.size())))];
}

// Returns a copy of the name, so the caller can keep it whatever happens to the table afterwards.
std::string ZanpoGameResources::PickAiUserName() {
    if (auto resources = DEZoveDaz::NewSdb::SdbManager::GetSdbOrNull<ZanpoGameResources>())
        return resources->GetRandomAiUserName();
    Log::Error("ZanpoGameResources is not loaded: the opponent has no name");
    return {};
}

// Go counts start at 1 and elements at 0: with three pictures, counts 1 to 3 give elements 0 to 2,
// while 0 and 4 are logged and give null. Callers must check for null.
const SpriteName* ZanpoGameResources::GetGoCountSprite(int goCount) const {
    if (goCount >= 1 && goCount <= static_cast<int>(goCountSprites.size()))
        return &goCountSprites[static_cast<std::size_t>(goCount - 1)];
    Log::Error("Out of Index, goCount:" + std::to_string(goCount));
    return nullptr;
}

const SpriteName& ZanpoGameResources::GetGoTextSprite(int goCount) const {
    return goTextSprites.at(goCount < 5 ? 0 : 1);
}

const SpriteName* ZanpoGameResources::GetMultiplyText(int completeMultiply) const {
    // The first picture stands for a multiplier of 2, as 1 needs none. With three pictures, 2 to 4
    // give elements 0 to 2; a multiplier of 1 gives -1 and 5 gives 3, and both are refused below.
    const long index = static_cast<long>(completeMultiply) - 2;
    if (index >= 0 && index < static_cast<long>(multiplySprites.size()))
        return &multiplySprites[static_cast<std::size_t>(index)];
    Log::Error("Out of Index, multiply: " + std::to_string(completeMultiply));
    return nullptr;
}

// A missing status is an ordinary case here, since the loader requires no particular one, so null
// is returned without an error line.
const SpriteName* ZanpoGameResources::GetAlertDeckByCardStatus(CardStatus cardStatus) const {
    const auto it = CardStatusAlertDictionary.find(cardStatus);
    return it == CardStatusAlertDictionary.end() ? nullptr : &it->second;
}

// at() throws for a missing key, which a loaded table does not have: LoadSdb demands Win, Lose and
// Draw.
const ResultPopupSpriteData& ZanpoGameResources::GetResultPopupSprites(GameResultType resultType) const {
    return gameResultSpriteDictionary.at(resultType);
}

const std::string& ZanpoGameResources::GetOtherWaitingTextDic(OtherWaitingType waitingType) const {
    return otherWaitingTextDic.at(waitingType);
}

// Fills a fresh object and returns it only at the end, so a field that throws leaves no half-read
// table behind. A new field needs its read here, with limits that match what its getter assumes.
std::shared_ptr<ZanpoGameResources> ZanpoGameResources::LoadSdb(SdbObject& t) {
    auto r = std::make_shared<ZanpoGameResources>();
    r->sizeToCenterFloor = ReadScale(t, "sizeToCenterFloor");
    r->sizeToMyFloor = ReadScale(t, "sizeToMyFloor");
    r->sizeToOtherFloor = ReadScale(t, "sizeToOtherFloor");
    r->sizeToMyHand = ReadScale(t, "sizeToMyHand");
    r->sizeToOtherHand = ReadScale(t, "sizeToOtherHand");
    r->sizeToMissionBoard = ReadScale(t, "sizeToMissionBoard");

    r->HintMarkDictionary = Read::Map<HintMarkType, SpriteName>(
        t.At("HintMarkDictionary"), t.FieldPath("HintMarkDictionary"), EnumMembers(HintMarkType{}),
        {HintMarkType::Normal, HintMarkType::Bomb, HintMarkType::Shaking, HintMarkType::EatPpuk,
         HintMarkType::GooDeunJa},
        ReadSprite);
    // Only sets one card short are announced; a status without a picture shows no alert.
    r->CardStatusAlertDictionary = Read::Map<CardStatus, SpriteName>(t.At("CardStatusAlertDictionary"),
                                                                     t.FieldPath("CardStatusAlertDictionary"),
                                                                     kCardStatusNames, {}, ReadSprite);
    r->gameResultSpriteDictionary = Read::Map<GameResultType, ResultPopupSpriteData>(
        t.At("gameResultSpriteDictionary"), t.FieldPath("gameResultSpriteDictionary"), kResultNames,
        {GameResultType::Win, GameResultType::Lose, GameResultType::Draw},
        [](const nlohmann::json& json, const std::string& path) {
            // Each result's value is an object of its own; wrapping it with the given path lets an
            // error name the exact result and field.
            SdbObject obj(json, path);
            ResultPopupSpriteData data;
            data.resultTextSprite = ReadSprite(obj.At("resultTextSprite"), obj.FieldPath("resultTextSprite"));
            data.ribbonSprite = ReadSprite(obj.At("ribbonSprite"), obj.FieldPath("ribbonSprite"));
            obj.Finish();
            return data;
        });
    r->otherWaitingTextDic = Read::Map<OtherWaitingType, std::string>(
        t.At("otherWaitingTextDic"), t.FieldPath("otherWaitingTextDic"), EnumMembers(OtherWaitingType{}),
        {OtherWaitingType::SelectOneCard, OtherWaitingType::SelectKookjin, OtherWaitingType::SelectGoStop},
        Read::Text);
    r->aiUserNameFile = ReadNameFile(t.At("aiUserNameFile"), t.FieldPath("aiUserNameFile"));

    // Fewer or more than CARD_FACE_COUNT faces are refused.
    r->cardSprites =
        ReadSprites(t.At("cardSprites"), t.FieldPath("cardSprites"), CARD_FACE_COUNT, CARD_FACE_COUNT);
    r->backSprite = ReadSprite(t.At("backSprite"), t.FieldPath("backSprite"));
    r->bombSprite = ReadSprite(t.At("bombSprite"), t.FieldPath("bombSprite"));
    r->jokerSprite2 = ReadSprite(t.At("jokerSprite2"), t.FieldPath("jokerSprite2"));
    r->jokerSprite3 = ReadSprite(t.At("jokerSprite3"), t.FieldPath("jokerSprite3"));
    r->goCountSprites = ReadSprites(t.At("goCountSprites"), t.FieldPath("goCountSprites"), 1, 99);
    // GetGoTextSprite picks element 0 or 1, so exactly two are needed.
    r->goTextSprites = ReadSprites(t.At("goTextSprites"), t.FieldPath("goTextSprites"), 2, 2);
    r->multiplySprites = ReadSprites(t.At("multiplySprites"), t.FieldPath("multiplySprites"), 1, 99);
    r->meGetArrowSprite = ReadSprite(t.At("meGetArrowSprite"), t.FieldPath("meGetArrowSprite"));
    r->otherGetArrowSprite = ReadSprite(t.At("otherGetArrowSprite"), t.FieldPath("otherGetArrowSprite"));
    r->pangGoldArrow = ReadSprite(t.At("pangGoldArrow"), t.FieldPath("pangGoldArrow"));
    r->pangEmptyArrow = ReadSprite(t.At("pangEmptyArrow"), t.FieldPath("pangEmptyArrow"));
    r->pangEmptyMultiply = ReadSprite(t.At("pangEmptyMultiply"), t.FieldPath("pangEmptyMultiply"));
    // One colour per seat: the board tints its own seat's section.
    r->pangEmptyColor = Read::Array(t.At("pangEmptyColor"), t.FieldPath("pangEmptyColor"), 2, 2, Read::Color,
                                    "colours, one per seat");
    r->popupMySelectColor = Read::Color(t.At("popupMySelectColor"), t.FieldPath("popupMySelectColor"));
    r->popupOtherSelectColor =
        Read::Color(t.At("popupOtherSelectColor"), t.FieldPath("popupOtherSelectColor"));
    r->bigScoreBoxSprite = ReadSprite(t.At("bigScoreBoxSprite"), t.FieldPath("bigScoreBoxSprite"));
    r->scoreBoxSprite = ReadSprite(t.At("scoreBoxSprite"), t.FieldPath("scoreBoxSprite"));
    // GetRewardCoinIconSprites indexes this list with 0 or 1 and no bounds check, so the count
    // must be settled here.
    r->rewardCoinIconSprites =
        ReadSprites(t.At("rewardCoinIconSprites"), t.FieldPath("rewardCoinIconSprites"), 2, 2);
    return r;
}

// Only the loader's address is passed on; no JSON is read by this function itself.
void ZanpoGameResources::RegisterSdbType() {
    DEZoveDaz::NewSdb::SdbManager::RegisterTableType<ZanpoGameResources>(&ZanpoGameResources::LoadSdb);
}

}  // namespace Zanpo::Sdb
