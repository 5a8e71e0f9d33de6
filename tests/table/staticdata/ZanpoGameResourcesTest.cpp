// The card game's presentation resources table: the shipped table, its checks and its lookups.

#include "table/staticdata/ZanpoGameResources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>

#include "base/EngineRandom.h"
#include "foundation/staticdata/SdbManager.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace {

using DEZoveDaz::NewSdb::SdbLoadError;
using DEZoveDaz::NewSdb::SdbManager;
using Zanpo::Ingame::Engine::CardStatus;
using Zanpo::Ingame::Engine::GameResultType;
using Zanpo::Sdb::HintMarkType;
using Zanpo::Sdb::OtherWaitingType;
using Zanpo::Sdb::ZanpoGameResources;

// LoadChanged reads the table from this path in the source tree, while Shipped reaches its table
// through the resource folder name Sdb/Zanpo.
const std::filesystem::path kShipped =
    std::filesystem::path(ZANPO_SOURCE_DIR) / "assets/Sdb/Zanpo/ZanpoGameResources.json";

// The type is registered before the manager is initialised over the one folder the table lives in,
// and the loaded table is then asked for by type. A null result means the manager holds no such
// table, so callers assert on it before they use a field. The manager keeps its tables between
// calls, which is why the tests that use this helper finish with ReleaseAllSdb.
std::shared_ptr<ZanpoGameResources> Shipped() {
    ZanpoGameResources::RegisterSdbType();
    SdbManager::InitSdbManager({"Sdb/Zanpo"});
    return SdbManager::GetSdbOrNull<ZanpoGameResources>();
}

TEST(ZanpoGameResourcesTest, TheShippedTableLoads) {
    const auto table = Shipped();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->cardSprites.size(), 48u);
    // The sprites lie in one flat list, four to a month, so month m and position p are at 4 * m +
    // p. Here 4 * 7 + 1 = 29 must be card_07_1, which pins the order as well as the count of 12 *
    // 4 = 48.
    EXPECT_EQ(table->cardSprites[4 * 7 + 1], "Sprites/Cards/card_07_1");
    EXPECT_EQ(table->goTextSprites.size(), 2u);
    EXPECT_EQ(table->rewardCoinIconSprites.size(), 2u);
    EXPECT_EQ(table->pangEmptyColor.size(), 2u);
    for (const auto& text :
         {OtherWaitingType::SelectOneCard, OtherWaitingType::SelectKookjin, OtherWaitingType::SelectGoStop}) {
        EXPECT_FALSE(table->GetOtherWaitingTextDic(text).empty());
    }

    const auto names = table->GetAiUserNameList();
    EXPECT_GE(names.size(), 60u);
    // A set drops repeats, so the two sizes agree only when no name occurs twice.
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size()) << "no name twice";
    for (const std::string& name : names) {
        EXPECT_FALSE(name.empty());
        // npos means that no blank, tab or line break stands anywhere in the name, in the middle
        // as well as at its ends.
        EXPECT_EQ(name.find_first_of(" \t\r\n"), std::string::npos) << name;
    }

    // Every sprite the card art already has is where the table says.
    std::vector<std::string> drawn = table->cardSprites;
    // The card faces, the back, the bomb, the two jokers and the hint marks are looked up on disk.
    // Other sprites, such as goTextSprites, are left out of this check.
    for (const auto& s : {table->backSprite, table->bombSprite, table->jokerSprite2, table->jokerSprite3})
        drawn.push_back(s);
    for (const auto& [kind, sprite] : table->HintMarkDictionary)
        drawn.push_back(sprite);
    for (const std::string& sprite : drawn) {
        // The table names a sprite without its extension, so .svg is added here before the file is
        // looked for under assets.
        EXPECT_TRUE(
            std::filesystem::exists(std::filesystem::path(ZANPO_SOURCE_DIR) / "assets" / (sprite + ".svg")))
            << sprite;
    }
    SdbManager::ReleaseAllSdb();
}

// The shipped table with one change, loaded from a file of its own.
std::string LoadChanged(const std::function<void(nlohmann::json&)>& change) {
    // The shipped file is parsed afresh on each call, so a change made for one case can't reach
    // the next. The result is a single string, either "loaded" or the field and the reason joined
    // by ": ", so that success and failure can be compared in the same way. An exception of
    // another type is not caught and fails the test.
    std::ifstream in(kShipped);
    nlohmann::json json = nlohmann::json::parse(in);
    change(json);
    ZanpoTest::TempFolder folder;
    const auto file = folder / "ZanpoGameResources.json";
    // The stream is a temporary that is destroyed at the end of this statement, so the file is
    // flushed and closed before LoadTableFile opens it.
    std::ofstream(file) << json.dump();
    ZanpoGameResources::RegisterSdbType();
    try {
        SdbManager::LoadTableFile<ZanpoGameResources>(file);
    } catch (const SdbLoadError& e) {
        return e.Field() + ": " + e.Reason();
    }
    return "loaded";
}

TEST(ZanpoGameResourcesTest, ABadTableIsAClearErrorAtLoad) {
    // Each case pairs one edit of the parsed table with the exact text LoadChanged must return for
    // it.
    struct Case {
        std::function<void(nlohmann::json&)> change;
        const char* error;
    };
    // The first case changes nothing and must load, which shows that the errors after it come from
    // their edits. Sizes are broken by one: erasing index 47 leaves 47 card sprites, and a third
    // go text is one too many. A line break inside a name matters because the loaded names are
    // kept as one text split at line breaks, so "고수\n하수" would turn into two opponents. The
    // misspelt sizeToMyHnad shows that an unknown field is refused and not ignored.
    const Case cases[] = {
        {[](nlohmann::json&) {}, "loaded"},
        {[](nlohmann::json& j) { j["aiUserNameFile"] = nlohmann::json::array(); },
         "aiUserNameFile: must hold at least one name"},
        {[](nlohmann::json& j) { j["aiUserNameFile"][3] = "  "; }, "aiUserNameFile[3]: is a blank line"},
        {[](nlohmann::json& j) { j["aiUserNameFile"][5] = "고수\n하수"; },
         "aiUserNameFile[5]: must not hold control characters"},
        {[](nlohmann::json& j) { j["aiUserNameFile"][0] = "탭\t이름"; },
         "aiUserNameFile[0]: must not hold control characters"},
        {[](nlohmann::json& j) { j["cardSprites"].erase(47); }, "cardSprites: must hold exactly 48 sprites"},
        {[](nlohmann::json& j) { j["goTextSprites"].push_back("Sprites/sp_ingame/go_text_huge"); },
         "goTextSprites: must hold exactly 2 sprites"},
        {[](nlohmann::json& j) { j["backSprite"] = "Sprites/Cards/card_back.svg"; },
         "backSprite: names a resource without its file extension"},
        {[](nlohmann::json& j) { j["bombSprite"] = "Sprites/../../etc/passwd"; },
         "bombSprite: must not hold empty, '.' or '..' parts"},
        {[](nlohmann::json& j) { j["jokerSprite2"] = "/Sprites/Cards/card_13_0"; },
         "jokerSprite2: must be a relative resource path with '/' between folders"},
        {[](nlohmann::json& j) { j["scoreBoxSprite"] = ""; }, "scoreBoxSprite: must not be empty"},
        {[](nlohmann::json& j) { j["gameResultSpriteDictionary"].erase("Draw"); },
         "gameResultSpriteDictionary: needs the entry Draw"},
        {[](nlohmann::json& j) { j["HintMarkDictionary"]["Sparkle"] = "Sprites/sp_ingame/sparkle"; },
         "HintMarkDictionary.Sparkle: 'Sparkle' is no known key"},
        {[](nlohmann::json& j) { j["otherWaitingTextDic"].erase("SelectKookjin"); },
         "otherWaitingTextDic: needs the entry SelectKookjin"},
        {[](nlohmann::json& j) { j["popupMySelectColor"]["g"] = 1.5; },
         "popupMySelectColor.g: must lie in 0..1"},
        {[](nlohmann::json& j) { j["pangEmptyColor"].erase(1); },
         "pangEmptyColor: must hold exactly 2 colours, one per seat"},
        {[](nlohmann::json& j) { j["sizeToMyHand"] = 0; },
         "sizeToMyHand: must be a card scale above 0 and at most 4"},
        {[](nlohmann::json& j) { j.erase("sizeToOtherHand"); }, "sizeToOtherHand: is missing"},
        {[](nlohmann::json& j) { j["sizeToMyHnad"] = 1; }, "sizeToMyHnad: is not a field of this table"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LoadChanged(c.change), c.error);
}

TEST(ZanpoGameResourcesTest, Lookups) {
    ZanpoTest::LogCapture log;
    const auto table = Shipped();
    ASSERT_NE(table, nullptr);
    // The picture changes between four and five: 4 still takes the first sprite and 5 takes the
    // second.
    EXPECT_EQ(table->GetGoTextSprite(4), table->goTextSprites[0]);
    EXPECT_EQ(table->GetGoTextSprite(5), table->goTextSprites[1]);

    // Go counts start at 1, so count n is found at index n - 1. The lookup returns a pointer,
    // checked here before it is dereferenced, because a count without a picture gives null.
    ASSERT_NE(table->GetGoCountSprite(1), nullptr);
    EXPECT_EQ(*table->GetGoCountSprite(1), table->goCountSprites[0]);
    const int goCounts = static_cast<int>(table->goCountSprites.size());
    // The list's size is itself the last valid count, and one more gives null and exactly one log
    // line naming the count.
    EXPECT_EQ(*table->GetGoCountSprite(goCounts), table->goCountSprites.back());
    EXPECT_EQ(table->GetGoCountSprite(goCounts + 1), nullptr);
    EXPECT_EQ(log.Count("Out of Index, goCount:" + std::to_string(goCounts + 1)), 1);
    EXPECT_EQ(table->GetGoCountSprite(0), nullptr);

    // Multipliers start at 2, so 2 is index 0 and 1 has no picture, which gives null and a log
    // line.
    ASSERT_NE(table->GetMultiplyText(2), nullptr);
    EXPECT_EQ(*table->GetMultiplyText(2), table->multiplySprites[0]);
    EXPECT_EQ(table->GetMultiplyText(1), nullptr);
    EXPECT_EQ(log.Count("Out of Index, multiply: 1"), 1);

    ASSERT_NE(table->GetAlertDeckByCardStatus(CardStatus::GODORI), nullptr);
    EXPECT_EQ(table->GetAlertDeckByCardStatus(CardStatus::TWO_PEE), nullptr) << "no picture, no alert";
    EXPECT_NE(table->GetResultPopupSprites(GameResultType::Win).ribbonSprite,
              table->GetResultPopupSprites(GameResultType::Lose).ribbonSprite);
    EXPECT_TRUE(table->HintMarkDictionary.count(HintMarkType::GooDeunJa));
    SdbManager::ReleaseAllSdb();
}

// An amount as the coin-icon lookup sees it.
struct Amount {
    // These two operations are all that GetRewardCoinIconSprites needs from an amount type: a way
    // to build its limit from an integer and a less-than to compare with it.
    long long value;
    static Amount FromInt64(long long v) { return {v}; }
    friend bool operator<(const Amount& a, const Amount& b) { return a.value < b.value; }
};

// The limit itself belongs to the upper side: 99,990,000 still takes the icon at index 0, and
// 100,000,000 takes the one at index 1.
TEST(ZanpoGameResourcesTest, CoinIconsChangeAtOneEok) {
    ZanpoGameResources table;
    table.rewardCoinIconSprites = {"small", "big"};
    EXPECT_EQ(table.GetRewardCoinIconSprites(Amount{99'990'000}), "small");  // 9999만
    EXPECT_EQ(table.GetRewardCoinIconSprites(Amount{100'000'000}), "big");   // 1억
}

TEST(ZanpoGameResourcesTest, OpponentNames) {
    ZanpoGameResources table;
    table.aiUserNameFile = "하나\n둘\n셋";
    EXPECT_EQ(table.GetAiUserNameList(), (std::vector<std::string>{"하나", "둘", "셋"}));
    // A fixed seed makes the draws the same on each run. The source is declared before the scope
    // that installs it, so it is still alive when the scope ends.
    DEZoveDaz::Util::SeededRandomSource random(4);
    DEZoveDaz::Util::ScopedRandomSource scope(random);
    std::set<std::string> seen;
    for (int i = 0; i < 60; ++i)
        seen.insert(table.GetRandomAiUserName());
    // Sixty draws from three names are plenty for each to turn up, and an equal set also shows
    // that nothing else was drawn.
    EXPECT_EQ(seen, (std::set<std::string>{"하나", "둘", "셋"}));
    // The cache is filled on first use and kept.
    table.aiUserNameFile = "넷";
    // The three names split from the earlier text are still cached, so a new aiUserNameFile has no
    // effect once the names have been used.
    EXPECT_EQ(table.aiUserNames.size(), 3u);
    EXPECT_NE(table.GetRandomAiUserName(), "넷");
}

}  // namespace
