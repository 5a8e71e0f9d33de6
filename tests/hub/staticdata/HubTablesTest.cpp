// The hub's settings and resources tables: the shipped tables, their checks and their lookups.

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>

#include "base/EngineRandom.h"
#include "foundation/staticdata/SdbManager.h"
#include "hub/staticdata/HubTablesCheck.h"
#include "hub/staticdata/VelkGameResources.h"
#include "hub/staticdata/VelkSetting.h"
#include "playerdata/GameSetting.h"
#include "playerdata/UserData.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace {

using Data::Money;
using DEZoveDaz::NewSdb::SdbLoadError;
using DEZoveDaz::NewSdb::SdbManager;
using DEZoveDaz::Util::ScopedRandomSource;
using Velk::Character::CharacterType;
using Velk::Sdb::ButtonColor;
using Velk::Sdb::CapsuleGachaData;
using Velk::Sdb::CapsuleType;
using Velk::Sdb::GemType;
using Velk::Sdb::MoneyType;
using Velk::Sdb::VelkGameResources;
using Velk::Sdb::VelkSetting;
using Velk::UI::BuildingCellType;
using J = nlohmann::json;

// Loads the shipped settings and resources tables and checks that they agree with each other, then
// tries their lookups on small tables built in memory. Capsule draws run against a scripted random
// source, so each expected amount follows from the queued number. The refusal tests change
// something in a copy of a shipped table, load the copy from a temporary folder through the same
// manager and compare the field that the load error names. The manager's registry and asset root
// are shared state, so code that loads tables releases them afterwards.
constexpr std::int64_t kMan = 10'000;
// Ten thousand kMan. The coin icon test sets it against 9999 kMan, which is 99,990,000 and falls
// just short of it.
constexpr std::int64_t kEok = 100'000'000;

// Answers the draws a test queues; the lowest value of the range once the queue is empty.
class ScriptedRandom final : public DEZoveDaz::Util::RandomSource {
public:
    // Whole and real draws wait in separate queues, so a test can script a weighted draw and the
    // uniform pick that follows it independently.
    std::deque<int> ints;
    std::deque<float> reals;
    // The upper bound is ignored and a queued value is not clamped, which lets a test hand out the
    // very top of a range.
    int Range(int minInclusive, int) override { return Pop(ints, minInclusive); }
    float Range(float minInclusive, float) override { return Pop(reals, minInclusive); }
    // Takes from the same queue as the real-valued Range, so a call here uses up one of its
    // entries.
    float Value() override { return Range(0.0f, 1.0f); }

private:
    // Shared by both queues; the fallback is the lower bound the caller asked for.
    template <class T>
    static T Pop(std::deque<T>& q, T fallback) {
        if (q.empty())
            return fallback;
        // Copied before pop_front, which destroys the element that front() refers to.
        const T v = q.front();
        q.pop_front();
        return v;
    }
};

// Loads the shipped tables anew for each test. SetUp registers the table types before it loads the
// folders, then looks the tables up by type.
class ShippedHubTables : public ::testing::Test {
protected:
    void SetUp() override {
        Velk::Sdb::RegisterHubSdbTypes();
        Zanpo::Sdb::GameSetting::RegisterSdbType();
        SdbManager::InitSdbManager({"Sdb/Velk", "Sdb/Common"});
        setting = SdbManager::GetSdbOrNull<VelkSetting>();
        resources = SdbManager::GetSdbOrNull<VelkGameResources>();
        rules = SdbManager::GetSdbOrNull<Zanpo::Sdb::GameSetting>();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can
        // dereference the three pointers without checks of their own.
        ASSERT_NE(setting, nullptr);
        ASSERT_NE(resources, nullptr);
        ASSERT_NE(rules, nullptr);
    }
    // GoogleTest runs this even when SetUp failed, so a half-finished load does not stay in the
    // registry for the next test.
    void TearDown() override { SdbManager::ReleaseAllSdb(); }

    // These references last until the fixture object is destroyed, which is after TearDown has
    // emptied the registry.
    std::shared_ptr<VelkSetting> setting;
    std::shared_ptr<VelkGameResources> resources;
    std::shared_ptr<Zanpo::Sdb::GameSetting> rules;
};

TEST_F(ShippedHubTables, LoadAndFitTogetherWithTheRulesTable) {
    // The number of stake grades comes from the rules table. Comparing with an empty list, instead
    // of asking whether the result is empty, makes a failure print the problems found.
    EXPECT_EQ(Velk::Sdb::CheckHubTables(*setting, *resources,
                                        static_cast<int>(rules->zanpoBettingDictionary.size())),
              std::vector<std::string>{});
    EXPECT_FALSE(setting->isDevTesting) << "the shipped build has the developer switch off";

    // A new save can buy the first building (the first-run tutorial does), and prices rise in buying order.
    Data::UserData fresh;
    // front() needs at least one building; the load check that refuses an empty buildingInfos is
    // covered by RefuseBadSettings.
    EXPECT_LE(setting->buildingInfos.front().buildingLightningPrice, fresh.lightning.val);
    // Starts at 1 because each building is compared with the one before it. The comparison is
    // strict, so two equal prices fail.
    for (std::size_t i = 1; i < setting->buildingInfos.size(); ++i) {
        EXPECT_GT(setting->buildingInfos[i].buildingLightningPrice,
                  setting->buildingInfos[i - 1].buildingLightningPrice);
        // The earnings have to rise strictly too, so a dearer building never earns the same as or
        // less than the one before.
        EXPECT_TRUE(setting->buildingInfos[i - 1].buildingEarn < setting->buildingInfos[i].buildingEarn);
    }
    // One rent multiple for every building count from none to all.
    EXPECT_EQ(setting->earnMoneyMultipleArr.size(), setting->buildingInfos.size() + 1);
    // The insurance offer's reward text reads "올인 보험 30일".
    EXPECT_EQ(setting->insuranceMaxDate, 30);
    // The shop shows packs 4 to 6 only as daily packs and sells 6 and 7 for gems.
    for (const int i : {4, 5, 6})
        EXPECT_EQ(setting->gemInfos[static_cast<std::size_t>(i)].gemType, GemType::DailyGem) << i;
    // The carousel's subscription pages grant money packs 0 and 1 as daily packs.
    EXPECT_EQ(setting->efpInfos[0].moneyType, MoneyType::DailyMoney);
    EXPECT_EQ(setting->efpInfos[1].moneyType, MoneyType::DailyMoney);
    // Every capsule can pay out something.
    for (const auto& capsule : setting->capsuleGachaDataArr) {
        // Outcomes of weight 0 are checked as well, because the fallback in GetRandomMoney can
        // pick them.
        for (const auto& outcome : capsule.frequencyDataArr)
            EXPECT_FALSE(outcome.money.IsZero());
    }
    // The shop's items tab has room for the insurance cell and three boosts.
    EXPECT_EQ(setting->lightningInfos.size(), 3u);
}

// Gathers the names in one list that keeps duplicates, so that a name used in two places can be
// told from its size. A sprite list newly added to the tables has to be added here by hand, or its
// names go unchecked.
TEST_F(ShippedHubTables, NameEverySpriteOnce) {
    std::vector<std::string> names;
    auto add = [&](const std::vector<std::string>& list) {
        names.insert(names.end(), list.begin(), list.end());
    };
    for (const auto& b : setting->buildingInfos)
        names.push_back(b.buildingSprite);
    add(resources->portraitSprites);
    add(resources->matchCellSprite);
    add(resources->choiceButtonSprites);
    names.push_back(resources->matchCellDisableSprite);
    add(resources->buildingCellBgSprites);
    for (const auto& g : resources->gemSpriteInfo)
        names.push_back(g.gemSprite);
    add(resources->gemBgSprites);
    add(resources->lightningBoostSprites);
    for (const auto& [k, v] : resources->capsuleSpriteDic)
        names.push_back(v);
    for (const auto& [k, v] : resources->buttonSpriteDic)
        names.push_back(v);
    add(resources->shopCellBg);
    add(resources->settingRadioSprites);
    add(resources->dailyMoneySprites);
    add(resources->dailyGetMoneySprites);
    add(resources->bonusMoneyIconSprites);
    add(resources->moneyIconSprites);
    add(resources->rewardCoinIconSprites);
    add(resources->rewardItemIconSprites);
    for (const auto& [k, v] : resources->efpSpriteDictionary)
        names.push_back(v);
    // A set drops duplicates: the names a, b, a give a set of 2 against a list of 3, and the sizes
    // differ.
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size())
        << "two uses share one picture";

    // Every one of them is listed for the art in docs/hub-tables.md.
    std::ifstream doc(std::filesystem::path(ZANPO_SOURCE_DIR) / "docs/hub-tables.md");
    // Stops here when the document cannot be opened; otherwise every name would be reported as not
    // listed.
    ASSERT_TRUE(doc) << "docs/hub-tables.md";
    // The extra parentheses around the first iterator keep this from being parsed as the
    // declaration of a function.
    const std::string text((std::istreambuf_iterator<char>(doc)), std::istreambuf_iterator<char>());
    // The animation frames join the list only after the uniqueness check, so clips may reuse a
    // frame, but each frame still has to be listed in the document.
    for (const auto& [type, character] : resources->characterDictionary) {
        for (const auto& clip : character.idleClips)
            add(clip.frames);
        add(character.walkClip.frames);
    }
    // A plain substring search, so it does not matter where in the document a name stands.
    for (const auto& name : names)
        EXPECT_NE(text.find(name), std::string::npos) << name << " is not listed";
}

// The table is filled directly in memory and does not pass the load checks, so short and partly
// empty lists can be used.
TEST(VelkSettingTest, Lookups) {
    VelkSetting s;
    // The argument is a number of buildings and is held to the ends of the list: with three
    // entries, 9 reads index 2 and gives 5, while -1 reads index 0 and gives 2.
    s.earnMoneyMultipleArr = {2, 3, 5};
    EXPECT_EQ(s.GetEarnMoneyMultipleArr(0), 2);
    EXPECT_EQ(s.GetEarnMoneyMultipleArr(1), 3);
    EXPECT_EQ(s.GetEarnMoneyMultipleArr(2), 5);
    EXPECT_EQ(s.GetEarnMoneyMultipleArr(9), 5) << "more buildings than entries: the last";
    EXPECT_EQ(s.GetEarnMoneyMultipleArr(-1), 2);

    // Building 2 has two entries, which come back in table order. Building 1 has none and gives an
    // empty list, not an error.
    s.characterSpawnArr = {{CharacterType::Monkey, 0}, {CharacterType::Bird, 2}, {CharacterType::Rabbit, 2}};
    const auto two = s.GetCharactersSpawnInfo(2);
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(two[0].characterType, CharacterType::Bird);
    EXPECT_EQ(two[1].characterType, CharacterType::Rabbit);
    EXPECT_TRUE(s.GetCharactersSpawnInfo(1).empty());

    // Two buildings have the indices 0 and 1, so 2 is the first index past the end. Unlike the
    // multiple lookup above, this one throws on both sides instead of settling for the nearest
    // entry.
    s.buildingInfos.resize(2);
    s.buildingInfos[1].buildingName = "찻집";
    EXPECT_EQ(s.GetBuildingInfo(1).buildingName, "찻집");
    EXPECT_THROW(s.GetBuildingInfo(2), std::out_of_range);
    EXPECT_THROW(s.GetBuildingInfo(-1), std::out_of_range);
}

// Each lookup gets just the list it reads; the rest of the table keeps its defaults.
TEST(VelkGameResourcesTest, Lookups) {
    VelkGameResources r;
    r.rewardCoinIconSprites = {"small", "big"};
    // The amount picks the icon: 100,000,000 gets the second sprite, while 99,990,000 and zero get
    // the first.
    EXPECT_EQ(r.GetRewardCoinIconSprites(Money::FromInt64(kEok)), "big");
    EXPECT_EQ(r.GetRewardCoinIconSprites(Money::FromInt64(9999 * kMan)), "small");
    EXPECT_EQ(r.GetRewardCoinIconSprites(Money()), "small");

    // Three grades in a row share one sprite, so the index is grade / 3: grades 0 to 2 give 0 and
    // grade 3 gives 1. Grade 6 would need index 2, which a list of two lacks.
    r.matchCellSprite = {"tier0", "tier1"};
    for (const int grade : {0, 1, 2})
        EXPECT_EQ(r.GetMatchCellBgSprite(grade), "tier0") << grade;
    EXPECT_EQ(r.GetMatchCellBgSprite(3), "tier1");
    EXPECT_THROW(r.GetMatchCellBgSprite(6), std::out_of_range);
    // In C++ -1 / 3 is 0, so division alone would hand grade -1 the sprite of grade 0; the lookup
    // has to refuse it.
    EXPECT_THROW(r.GetMatchCellBgSprite(-1), std::out_of_range) << "no grade of its own, not grade 0's";

    // The list begins with the double boost, so the index is the scale minus 2: 2 gives 0, 3 gives
    // 1, and 1 would give -1 and throws.
    r.lightningBoostSprites = {"x2", "x3"};
    EXPECT_EQ(r.GetLightningBoostSprites(2), "x2");
    EXPECT_EQ(r.GetLightningBoostSprites(3), "x3");
    EXPECT_THROW(r.GetLightningBoostSprites(1), std::out_of_range);

    // Only the daily type takes the second background; the other two types tried here share the
    // first.
    r.gemBgSprites = {"plain", "daily"};
    EXPECT_EQ(r.GetGemBgSprite(GemType::Gem), "plain");
    EXPECT_EQ(r.GetGemBgSprite(GemType::BonusGem), "plain");
    EXPECT_EQ(r.GetGemBgSprite(GemType::DailyGem), "daily");
    // Here true picks the first entry, whereas the shop cell below picks the second for true. The
    // order of the names in each table has to follow this.
    r.settingRadioSprites = {"on", "off"};
    EXPECT_EQ(r.GetSettingRadioSprites(true), "on");
    r.shopCellBg = {"idle", "using"};
    EXPECT_EQ(r.GetShopCellSprite(true), "using");
    // false picks the second colour. Its blue part is 1 and that of the first is 0, so comparing b
    // alone tells them apart.
    r.matchCellBettingPriceColor = {{1, 0, 0, 1}, {0, 0, 1, 1}};
    EXPECT_EQ(r.GetMatchCellBettingPriceColor(false).b, 1.0f);
    r.buildingCellBgSprites = {"buy", "have", "locked"};
    EXPECT_EQ(r.GetBuildingCellBgSprite(BuildingCellType::Locked), "locked");
    // buttonSpriteDic was not filled in this test, so the lookup has to throw and may not return
    // an empty name.
    EXPECT_THROW(r.GetButtonSprite(ButtonColor::Red), std::out_of_range) << "a key the table lacks";
}

// Builds a capsule from pairs of weight and amount. The order of the pairs is kept, and it matters
// because the draw walks the outcomes from first to last.
CapsuleGachaData Capsule(std::vector<std::pair<float, std::int64_t>> outcomes) {
    CapsuleGachaData c;
    for (const auto& [freq, money] : outcomes)
        c.frequencyDataArr.push_back({freq, Money::FromInt64(money)});
    return c;
}

// The weights 1, 0, 1 give the running sums 1, 1, 2, and a draw wins the first outcome whose sum
// is greater than it. So 0.999 stops at the first outcome, while 1.0 is not below either 1 and
// goes on to the third.
TEST(CapsuleGachaDataTest, DrawsByRunningSumOfWeights) {
    const CapsuleGachaData c = Capsule({{1.0f, 100}, {0.0f, 200}, {1.0f, 300}});
    struct Case {
        float r;
        std::int64_t expected;
    };
    ScriptedRandom random;
    // Declared after random, so it is destroyed before the source it refers to.
    ScopedRandomSource scoped(random);
    ZanpoTest::LogCapture log;
    // A weight of 0 is never reached by the walk: 1.0 passes the first running sum only at the third.
    for (const Case& k : {Case{0.0f, 100}, Case{0.999f, 100}, Case{1.0f, 300}, Case{1.999f, 300}}) {
        // Assigning replaces the whole queue, so each case starts with exactly one scripted draw.
        random.reals = {k.r};
        EXPECT_EQ(c.GetRandomMoney(), Money::FromInt64(k.expected)) << k.r;
    }
    // No draw inside the range may take the logged fallback.
    EXPECT_EQ(log.Lines().size(), 0u);

    // The very top of the range passes no running sum: a logged fallback to a uniform outcome, the zero
    // weight included.
    random.reals = {2.0f};
    // Used by the second draw: 2.0 equals the total weight and is below no running sum, so the
    // fallback asks for a whole number, and index 1 is the outcome worth 200.
    random.ints = {1};
    EXPECT_EQ(c.GetRandomMoney(), Money::FromInt64(200));
    // The message carries the failed draw with six decimals.
    EXPECT_EQ(log.Count("Error GetRandomMoney..2.000000"), 1);
}

// No scripted source is needed: a capsule without outcomes gives zero, and with a single outcome
// any draw leads to the same amount.
TEST(CapsuleGachaDataTest, EmptyOutcomesGiveZeroAndResultsAreCopies) {
    EXPECT_TRUE(CapsuleGachaData().GetRandomMoney().IsZero());
    const CapsuleGachaData c = Capsule({{1.0f, 5 * kMan}});
    // Adds 100,000,000 to the 50,000 won. The table entry must still read 50,000, so the result
    // may not share its contents with the table.
    Money won = c.GetRandomMoney();
    won.AddMoney(Money::FromInt64(kEok));
    EXPECT_EQ(c.frequencyDataArr[0].money, Money::FromInt64(5 * kMan)) << "the table is not touched";
}

// Loads one changed copy of a shipped table from a temporary asset folder; returns the failing field.
std::string FieldOfBadTable(const std::string& folder, const std::string& file,
                            const std::function<void(J&)>& change) {
    // The change is applied to the complete shipped table, so whatever the loader objects to comes
    // from that change.
    std::ifstream in(std::filesystem::path(ZANPO_SOURCE_DIR) / "assets" / folder / file);
    J table = J::parse(in);
    change(table);
    ZanpoTest::TempFolder dir;
    std::filesystem::create_directories(dir / folder);
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the manager reads it.
    std::ofstream(dir / folder / file) << table.dump();
    // Plain auto makes a copy, so the old root is still known after SetAssetRoot replaces it.
    const auto savedRoot = SdbManager::AssetRoot();
    SdbManager::SetAssetRoot(dir.Path());
    ZanpoTest::LogCapture log;
    // Stays as it is unless the load throws; the parentheses keep it apart from a real field name.
    std::string field = "(accepted)";
    try {
        // The temporary folder holds this one file, so the other shipped tables are not loaded
        // with it.
        SdbManager::InitSdbManager({folder});
    } catch (const SdbLoadError& e) {
        // Only a load error becomes a field name; any other exception leaves the function and
        // fails the test.
        field = e.Field();
    }
    // Later loads in the same process use the asset root again, and the temporary folder is
    // removed when this function ends.
    SdbManager::SetAssetRoot(savedRoot);
    // An accepted copy would otherwise stay in the registry after the test.
    SdbManager::ReleaseAllSdb();
    return field;
}

// One way to spoil a table. field is the path the load error must name, with list indices in
// brackets and dots between levels; change gets a freshly parsed table each time, so cases do not
// build on one another.
struct BadCase {
    std::string field;
    std::function<void(J&)> change;
};

TEST(HubTableChecks, RefuseBadSettings) {
    Velk::Sdb::RegisterHubSdbTypes();
    // A list of the wrong length is reported under its own name, a bad value under its index and
    // field, and some rules blame the entry as a whole, such as gemInfos[4]. Swapping capsules 1
    // and 2 is noticed at 1, the first one out of place. An unknown key is refused too:
    // freeRefilMoney fails although the correctly spelled key is still there.
    const std::vector<BadCase> cases = {
        {"buildingInfos", [](J& t) { t["buildingInfos"] = J::array(); }},
        {"buildingInfos[0].buildingLightningPrice",
         [](J& t) { t["buildingInfos"][0]["buildingLightningPrice"] = 4; }},
        {"buildingInfos[2].buildingEarn",
         [](J& t) { t["buildingInfos"][2]["buildingEarn"]["unitList"] = {0}; }},
        {"buildingInfos[1].buildingEarn.unitList[1]",
         [](J& t) { t["buildingInfos"][1]["buildingEarn"]["unitList"][1] = 10000; }},
        {"buildingInfos[1].buildingSprite",
         [](J& t) { t["buildingInfos"][1]["buildingSprite"] = "Sprites/Velk/../../secret"; }},
        {"buildingInfos[1].buildingSprite",
         [](J& t) { t["buildingInfos"][1]["buildingSprite"] = "a/b.svg"; }},
        {"buildingInfos[0].buildingScale", [](J& t) { t["buildingInfos"][0]["buildingScale"] = 0; }},
        {"buildingInfos[0].buildingName", [](J& t) { t["buildingInfos"][0]["buildingName"] = " "; }},
        {"gemInfos", [](J& t) { t["gemInfos"].erase(7); }},
        {"gemInfos[4]", [](J& t) { t["gemInfos"][4]["dailyMaxDays"] = 0; }},
        {"gemInfos[0].gemType", [](J& t) { t["gemInfos"][0]["gemType"] = "Gems"; }},
        {"lightningInfos[0].lightningScale", [](J& t) { t["lightningInfos"][0]["lightningScale"] = 1; }},
        {"earnMoneyCoolTimeMinute", [](J& t) { t["earnMoneyCoolTimeMinute"] = 0; }},
        {"earnMoneyMultipleArr[3]", [](J& t) { t["earnMoneyMultipleArr"][3] = 0; }},
        {"characterSpawnArr[0].buildingIndex", [](J& t) { t["characterSpawnArr"][0]["buildingIndex"] = 99; }},
        {"capsuleGachaDataArr[1].capsuleType",
         [](J& t) { std::swap(t["capsuleGachaDataArr"][1], t["capsuleGachaDataArr"][2]); }},
        {"capsuleGachaDataArr", [](J& t) { t["capsuleGachaDataArr"].erase(2); }},
        {"capsuleGachaDataArr[0].frequencyDataArr",
         [](J& t) {
             // With every weight at 0 the total is 0 and the running sum walk can reach nothing,
             // so the list is blamed and not a single entry.
             for (auto& f : t["capsuleGachaDataArr"][0]["frequencyDataArr"])
                 f["freq"] = 0;
         }},
        {"capsuleGachaDataArr[0].frequencyDataArr[0].freq",
         [](J& t) { t["capsuleGachaDataArr"][0]["frequencyDataArr"][0]["freq"] = -1; }},
        {"efpInfos[6].gemAmount", [](J& t) { t["efpInfos"][6]["gemAmount"] = 0; }},
        {"efpInfos[0]", [](J& t) { t["efpInfos"][0]["dailyMoneyAmount"]["unitList"] = {0}; }},
        {"efpInfos[3].showMoneyAmount", [](J& t) { t["efpInfos"][3]["showMoneyAmount"] = "1\n2"; }},
        {"freeRefillMoney.isMinus", [](J& t) { t["freeRefillMoney"]["isMinus"] = true; }},
        {"insuranceMaxDate", [](J& t) { t.erase("insuranceMaxDate"); }},
        {"isDevTesting", [](J& t) { t["isDevTesting"] = 1; }},
        {"freeRefilMoney", [](J& t) { t["freeRefilMoney"] = t["freeRefillMoney"]; }},
        {"downloadPageUrl", [](J& t) { t["downloadPageUrl"] = "market://details"; }},
        {"downloadPageUrl", [](J& t) { t["downloadPageUrl"] = "https://a\nb"; }},
        {"downloadPageUrl", [](J& t) { t["downloadPageUrl"] = ""; }},
    };
    for (const auto& c : cases) {
        // Adds the field to a failure message inside the loop, which would otherwise not say which
        // case it belongs to.
        SCOPED_TRACE(c.field);
        EXPECT_EQ(FieldOfBadTable("Sdb/Common", "VelkSetting.json", c.change), c.field);
    }
    // The control case: the unchanged table has to load, or the refusals above would prove nothing
    // about their changes.
    EXPECT_EQ(FieldOfBadTable("Sdb/Common", "VelkSetting.json", [](J&) {}), "(accepted)");
    // A missing key is accepted, although an empty text under the same key is refused above.
    EXPECT_EQ(FieldOfBadTable("Sdb/Common", "VelkSetting.json", [](J& t) { t.erase("downloadPageUrl"); }),
              "(accepted)")
        << "the download page may be left out";
}

TEST(HubTableChecks, RefuseBadResources) {
    Velk::Sdb::RegisterHubSdbTypes();
    // Lists of a fixed length are refused whether an entry is missing or added. A dictionary that
    // lacks a key is blamed by its own name, while the unknown key Purple is named after the
    // dictionary. Swapping events 2 and 3 is reported at 2, where the order first breaks.
    const std::vector<BadCase> cases = {
        {"portraitSprites", [](J& t) { t["portraitSprites"] = J::array(); }},
        {"choiceButtonSprites", [](J& t) { t["choiceButtonSprites"].erase(0); }},
        {"matchCellLineColors",
         [](J& t) { t["matchCellLineColors"].push_back(t["matchCellLineColors"][0]); }},
        {"buildingCellBgSprites", [](J& t) { t["buildingCellBgSprites"].erase(2); }},
        {"gemBgSprites", [](J& t) { t["gemBgSprites"].push_back("Sprites/x"); }},
        {"gemShadowSprites[1].a", [](J& t) { t["gemShadowSprites"][1]["a"] = 1.5; }},
        {"capsuleSpriteDic", [](J& t) { t["capsuleSpriteDic"].erase("VIPCapsule"); }},
        {"buttonSpriteDic.Purple", [](J& t) { t["buttonSpriteDic"]["Purple"] = "Sprites/x"; }},
        {"rewardCoinIconSprites", [](J& t) { t["rewardCoinIconSprites"].erase(1); }},
        {"characterDictionary", [](J& t) { t["characterDictionary"].erase("Bird"); }},
        {"characterDictionary.Monkey.idleClips[0].name",
         [](J& t) { t["characterDictionary"]["Monkey"]["idleClips"][0]["name"] = "Rest"; }},
        {"characterDictionary.Rabbit.walkClip.name",
         [](J& t) { t["characterDictionary"]["Rabbit"]["walkClip"]["name"] = "Walk"; }},
        {"characterDictionary.Bird.movingRandomTime",
         [](J& t) {
             // Pairs that each begin with a string make a JSON object, here with x as 5 and y as
             // 2. As a time range it would end before it starts, so it is refused.
             t["characterDictionary"]["Bird"]["movingRandomTime"] = {{"x", 5}, {"y", 2}};
         }},
        {"eventDataArr[2].content", [](J& t) { std::swap(t["eventDataArr"][2], t["eventDataArr"][3]); }},
        {"eventDataArr", [](J& t) { t["eventDataArr"].erase(5); }},
        {"efpSpriteDictionary", [](J& t) { t["efpSpriteDictionary"].erase("DailyMoney"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        EXPECT_EQ(FieldOfBadTable("Sdb/Velk", "VelkGameResources.json", c.change), c.field);
    }
}

// CheckHubTables returns its findings as texts instead of throwing, so one call can report several
// misfits. The tables are built in memory with three misfits and one pack that fits.
TEST(HubTableChecks, TablesThatDoNotFitTogetherAreReported) {
    VelkSetting s;
    VelkGameResources r;
    s.gemInfos.push_back({});
    // Index 3 needs four sprites, and the list below gets three.
    s.gemInfos.back().gemSpriteIndex = 3;
    r.gemSpriteInfo.resize(3);
    // A boost of scale 4 needs sprite 4 - 2 = 2, and "x4" is there, so this pack must not appear
    // among the problems.
    s.lightningInfos.push_back({4, 10, 30});
    r.lightningBoostSprites = {"x2", "x3", "x4"};
    s.efpInfos.push_back({});
    s.efpInfos.back().moneyType = MoneyType::DailyMoney;
    // A daily pack needs its index in both daily lists: 1 is present in dailyMoneySprites but past
    // the end of dailyGetMoneySprites.
    s.efpInfos.back().moneySpriteIndex = 1;
    r.dailyMoneySprites = {"a", "b"};
    r.dailyGetMoneySprites = {"a"};
    r.matchCellSprite = {"tier0", "tier1", "tier2", "tier3"};
    // Thirteen grades run from 0 to 12, and the last needs sprite 12 / 3 = 4, one past the four in
    // the list.
    const auto problems = Velk::Sdb::CheckHubTables(s, r, 13);
    // Fatal on a wrong count, so the entries below are not read past the end of the list.
    ASSERT_EQ(problems.size(), 3u);
    EXPECT_EQ(problems[0], "gemInfos[0] needs gemSpriteInfo[3], which holds 3 entries");
    EXPECT_EQ(problems[1], "efpInfos[0] needs dailyGetMoneySprites[1], which holds 1 entries");
    EXPECT_EQ(problems[2], "the 13 stake grades needs matchCellSprite[4], which holds 4 entries");
    // Without stake grades no match cell sprite is needed, and only the first two problems are
    // left.
    EXPECT_TRUE(Velk::Sdb::CheckHubTables(s, r, 0).size() == 2u);
}

}  // namespace
