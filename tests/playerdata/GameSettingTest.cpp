/*
 * Checks the stake table: that the shipped JSON loads, that a bankroll leads to the right grade,
 * that the weighted draws pick the right entries, and that a damaged table is refused with the
 * name of the bad field. Tests on shipped data load it through SdbManager, which holds tables for
 * the whole process, and release them at the end so that the next test loads afresh. Draws are
 * made predictable by queueing numbers in a ScriptedRandom while a ScopedRandomSource has it
 * installed. The last test loads altered copies of the table from temporary folders instead.
 */
#include "playerdata/GameSetting.h"

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include "ScriptedRandom.h"
#include "foundation/staticdata/SdbManager.h"
#include "hub/staticdata/VelkSetting.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace {

using Data::Money;
using DEZoveDaz::NewSdb::SdbLoadError;
using DEZoveDaz::NewSdb::SdbManager;
using DEZoveDaz::Util::Log;
using DEZoveDaz::Util::ScopedRandomSource;
using PlayerDataTest::ScriptedRandom;
using Zanpo::Ingame::AIDifficulty;
using Zanpo::Sdb::BettingInfo;
using Zanpo::Sdb::GameDifficultyType;
using Zanpo::Sdb::GameSetting;
using ZanpoTest::LogCapture;

// The types have to be registered before InitSdbManager reads the folder. The result is null when
// no such table was loaded, so callers assert on it before use, and they end with ReleaseAllSdb.
std::shared_ptr<GameSetting> ShippedTable() {
    GameSetting::RegisterSdbType();
    Velk::Sdb::VelkSetting::RegisterSdbType();  // the hub's settings share the folder
    SdbManager::InitSdbManager({"Sdb/Common"});
    return SdbManager::GetSdbOrNull<GameSetting>();
}

TEST(GameSetting, ShippedTableLoadsAndHoldsItsGrades) {
    auto s = ShippedTable();
    ASSERT_NE(s, nullptr);
    // Twelve grades, with keys 0 to 11. The size is asserted because at() would throw on a missing
    // key below.
    ASSERT_EQ(s->zanpoBettingDictionary.size(), 12u);
    EXPECT_EQ(s->zanpoBettingDictionary.at(0)->gradeName, "하수");
    EXPECT_EQ(s->zanpoBettingDictionary.at(11)->gradeName, "초월신");
    SdbManager::ReleaseAllSdb();
}

TEST(GameSetting, GradeOfABankroll) {
    auto s = ShippedTable();
    ASSERT_NE(s, nullptr);
    const int n = static_cast<int>(s->zanpoBettingDictionary.size());
    // The two expected numbers differ only above the top grade: there the last grade is returned,
    // while the index is one past it, 11 and 12 for the shipped table.
    struct Case {
        Money money;
        int grade;
        int index;
    };
    // A grade's maxMoney belongs to the next grade, so holding exactly the maximum of grade 0
    // gives grade 1. The second amount is 99 in group 1, which is 990000; the last one is 1 in
    // group 10, far above the table.
    const Case cases[] = {
        {Money(), 0, 0},
        {Money({1}, {99}), 0, 0},
        {s->zanpoBettingDictionary.at(0)->maxMoney, 1, 1},          // exactly the top of grade 0
        {s->zanpoBettingDictionary.at(n - 1)->maxMoney, n - 1, n},  // above every grade
        {Money({10}, {1}), n - 1, n},
    };
    for (const auto& c : cases) {
        // A value that no case expects, so an index that is left unwritten shows up.
        int index = -5;
        auto info = s->GetBettingInfoByYourMoney(c.money, index);
        // This compares pointers: the entry has to be the table's own object, not an equal copy.
        EXPECT_EQ(info, s->zanpoBettingDictionary.at(c.grade)) << c.money.ToDecimalString();
        EXPECT_EQ(index, c.index) << c.money.ToDecimalString();
    }
    EXPECT_EQ(s->GetBettingInfoIndex(s->zanpoBettingDictionary.at(4)), 4);
    // A copy with the same values is not found, since the search goes by identity. Callers must
    // pass an entry they got from the table.
    EXPECT_EQ(s->GetBettingInfoIndex(std::make_shared<BettingInfo>(*s->zanpoBettingDictionary.at(4))), -1);
    // The capture starts here, so the count of 0 lines below covers just the lookup inside the
    // range.
    LogCapture log;
    EXPECT_EQ(s->GetBettingInfoByIndex(3), s->zanpoBettingDictionary.at(3));
    EXPECT_EQ(log.Lines().size(), 0u);
    EXPECT_EQ(s->GetBettingInfoByIndex(-1), s->zanpoBettingDictionary.at(0));
    EXPECT_EQ(s->GetBettingInfoByIndex(n),
              s->zanpoBettingDictionary.at(n - 1));  // the index above every grade
    EXPECT_EQ(log.Count("Stake grade index -1 is outside the table (0..11); grade 0 is used"), 1);
    // One warning for -1 and one for 12; both indexes are moved to the nearest grade.
    EXPECT_EQ(log.CountLevel(DEZoveDaz::Util::LogLevel::Warning), 2);
    SdbManager::ReleaseAllSdb();
}

TEST(GameSetting, OpponentLevelDraw) {
    BettingInfo info;
    // The total weight is 5 and all of it lies on Hard. Easy and Normal each end at a running sum
    // of 0.
    info.aiDifficultyDic = {{AIDifficulty::Easy, 0}, {AIDifficulty::Normal, 0}, {AIDifficulty::Hard, 5}};
    ScriptedRandom random;
    ScopedRandomSource use(random);
    LogCapture log;
    Log::SetDebugEnabled(true);
    // The draw is compared with the running sum by "<=". A draw of exactly 0 therefore picks Easy
    // in spite of its zero weight, 2.5 passes both zeros and reaches Hard, and 5.0, the total
    // itself, still counts as Hard.
    random.reals = {0.0f, 2.5f, 5.0f};
    EXPECT_EQ(info.GetAiDifficulty(), AIDifficulty::Easy);  // 0 <= 0
    EXPECT_EQ(info.GetAiDifficulty(), AIDifficulty::Hard);
    EXPECT_EQ(info.GetAiDifficulty(), AIDifficulty::Hard);
    // The switch is shared by the whole process, so it is turned off again for the tests that
    // follow.
    Log::SetDebugEnabled(false);
    EXPECT_EQ(log.Count("DiffRandom Val: 2.5, Total: 5"), 1);
}

TEST(GameSetting, DeckDifficulty) {
    auto s = ShippedTable();
    ASSERT_NE(s, nullptr);
    // The shipped ranges: Hell on win streaks of 3..5, VeryEasy on lose streaks of 3..5.
    BettingInfo low, king, overlord;
    // Only the names are filled in. The rule for 제왕 is found by gradeName, as the different
    // results for low and king on the same lose streak show.
    low.gradeName = "하수";
    king.gradeName = "제왕";
    overlord.gradeName = "패왕";
    using G = GameDifficultyType;
    struct Case {
        bool win;
        int streak;
        const BettingInfo* grade;
        G prev;
        int draw;  // the uniform 0..2 draw, -1 when none is made
        G result;
    };
    // The previous deck is looked at first: after a special one the next is normal, whatever the
    // streak. Below the range the deck is normal and above it special, both without a draw. Inside
    // the range a draw of 0 gives a normal deck and 1 or 2 a special one, so the special deck
    // comes two times in three. At 패왕 a win streak inside the range brings Hell without a draw.
    const Case cases[] = {
        {true, 4, &low, G::Hell, -1, G::Normal},  // never two special decks in a row
        {false, 4, &low, G::VeryEasy, -1, G::Normal},
        {true, 2, &low, G::Normal, -1, G::Normal},
        {true, 6, &low, G::Normal, -1, G::Hell},
        {true, 4, &overlord, G::Normal, -1, G::Hell},
        {true, 4, &low, G::Normal, 0, G::Normal},
        {true, 4, &low, G::Normal, 1, G::Hell},
        {true, 4, &low, G::Normal, 2, G::Hell},
        {false, 4, &king, G::Normal, -1, G::Normal},  // a lose streak at 제왕 always plays normally
        {false, 9, &king, G::Normal, -1, G::Normal},
        {false, 2, &low, G::Normal, -1, G::Normal},
        {false, 6, &low, G::Normal, -1, G::VeryEasy},
        {false, 4, &low, G::Normal, 0, G::Normal},
        {false, 4, &low, G::Normal, 2, G::VeryEasy},
    };
    for (const auto& c : cases) {
        ScriptedRandom random;
        ScopedRandomSource use(random);
        // A number is queued only where a draw is expected.
        if (c.draw >= 0)
            random.ints = {c.draw};
        EXPECT_EQ(s->GetDifficulty(c.win, c.streak, *c.grade, c.prev), c.result)
            << c.win << ' ' << c.streak << ' ' << c.grade->gradeName << ' ' << c.draw;
        // Counting the draws matters as much as the result: an extra draw would shift the numbers
        // that later calls receive.
        EXPECT_EQ(random.intDraws, c.draw >= 0 ? 1 : 0);
    }
    SdbManager::ReleaseAllSdb();
}

TEST(GameSetting, ArrivalDelayMultiplierAndLeaveChance) {
    auto s = ShippedTable();
    ASSERT_NE(s, nullptr);
    const auto& d = s->zanpoUserEnterDelayArr;  // frequencies 50, 35, 15
    // Turns the entry's range into a pair, the form in which the draw returns it.
    auto range = [](const Zanpo::Sdb::EnterDelayData& e) {
        return std::make_pair(e.randomRangeSec.x, e.randomRangeSec.y);
    };
    {
        ScriptedRandom random;
        ScopedRandomSource use(random);
        // 99 would pick the third entry if it were used, so getting the first one shows that the
        // draw is ignored for fewer than 3 games.
        random.ints = {99};
        EXPECT_EQ(s->GetRandomEnterDelayData(2), range(d[0]));  // fewer than 3 games: the first entry
        EXPECT_EQ(random.intDraws, 1);                          // but the draw is made
        // The running sums are 50, 85 and 100, so 0..49 picks the first entry, 50..84 the second
        // and 85..99 the third. The numbers test both ends of each span. The last call takes two
        // of them: 100 fits no entry, and the 1 after it is then used as the index.
        random.ints = {0, 49, 50, 84, 85, 99, 100, 1};
        EXPECT_EQ(s->GetRandomEnterDelayData(3), range(d[0]));
        EXPECT_EQ(s->GetRandomEnterDelayData(3), range(d[0]));
        EXPECT_EQ(s->GetRandomEnterDelayData(3), range(d[1]));
        EXPECT_EQ(s->GetRandomEnterDelayData(3), range(d[1]));
        EXPECT_EQ(s->GetRandomEnterDelayData(3), range(d[2]));
        EXPECT_EQ(s->GetRandomEnterDelayData(3), range(d[2]));
        EXPECT_EQ(s->GetRandomEnterDelayData(3), range(d[1]));  // the total: a random entry (1)
    }
    {
        // Weights 2..9 of 40, 25, 15, 8, 5, 4, 2, 1: draws index the list of repeated values.
        ScriptedRandom random;
        ScopedRandomSource use(random);
        // 40 copies of 2 fill places 0..39, 25 copies of 3 fill 40..64, and 4 begins at 65. The
        // single 9 sits at 99, the last place.
        random.ints = {0, 39, 40, 64, 65, 99};
        for (int expected : {2, 2, 3, 3, 4, 9})
            EXPECT_EQ(s->GetMissionMultiply(2, 9), expected);
        LogCapture log;
        // The weights begin at multiplier 2, so the range 0..1 leaves an empty list. The result is
        // then 0, with a warning, instead of a draw from nothing.
        EXPECT_EQ(s->GetMissionMultiply(0, 1), 0);  // no weight in the range
        EXPECT_EQ(log.CountLevel(DEZoveDaz::Util::LogLevel::Warning), 1);
    }
    // With no games played, or after a win, there is no lose streak and the chance is 0.
    Data::WinLose w;
    EXPECT_EQ(s->GetAiOutLoseStreakPercent(w), 0);
    w.AddWin();
    EXPECT_EQ(s->GetAiOutLoseStreakPercent(w), 0);
    w.AddLose();
    w.AddLose();
    // The win before does not count: two losses in a row read entry 2 of the array.
    EXPECT_EQ(s->GetAiOutLoseStreakPercent(w), s->aiOutProbabilityWithWinLose[2]);
    for (int i = 0; i < 50; ++i)
        w.AddLose();
    // The streak is now 52, past the end of the array, and the last entry is used from there on.
    EXPECT_EQ(s->GetAiOutLoseStreakPercent(w), s->aiOutProbabilityWithWinLose.back());
    SdbManager::ReleaseAllSdb();
}

TEST(GameSetting, ABadTableIsRefusedNamingTheField) {
    std::ifstream in(SdbManager::AssetRoot() / "Sdb/Common/GameSetting.json");
    // Parsed once; each case alters its own copy, so the changes do not add up.
    const nlohmann::json shipped = nlohmann::json::parse(in);
    using J = nlohmann::json;
    struct Case {
        const char* field;
        std::function<void(J&)> change;
    };
    // The reference return type is needed. Without it the lambda would return a copy, and the
    // changes made through it would be lost.
    auto grade = [](J& t, int i) -> J& { return t["zanpoBettingDictionary"][i]["value"]; };
    // The field is the exact path the loader has to report, with list positions in brackets and
    // object keys after dots. Most cases change one value; where two rules could be broken at
    // once, a second change keeps the other rule satisfied.
    const Case cases[] = {
        {"zanpoBettingDictionary[1].key", [](J& t) { t["zanpoBettingDictionary"][1]["key"] = 5; }},
        {"zanpoBettingDictionary[2].value.maxMoney",
         [&](J& t) { grade(t, 2)["maxMoney"] = grade(t, 2)["minMoney"]; }},
        {"zanpoBettingDictionary[3].value.maxMoney",
         [&](J& t) {
             // The maximum is made equal to that of the grade before. The minimum is lowered as
             // well, so the grade's own range does not become empty and the order between the
             // grades is what gets refused.
             grade(t, 3)["maxMoney"] = grade(t, 2)["maxMoney"];
             grade(t, 3)["minMoney"] = grade(t, 1)["minMoney"];
         }},
        {"zanpoBettingDictionary[0].value.gradeName", [&](J& t) { grade(t, 0)["gradeName"] = "초보"; }},
        {"zanpoBettingDictionary", [&](J& t) { grade(t, 9)["gradeName"] = "신9"; }},
        {"zanpoBettingDictionary[4].value.aiDifficultyDic.Hard",
         [&](J& t) { grade(t, 4)["aiDifficultyDic"]["Hard"] = -1; }},
        {"zanpoBettingDictionary[4].value.aiDifficultyDic",
         [&](J& t) {
             // The JSON library reads a list of pairs that start with strings as an object. This
             // replaces the whole set of weights, with Normal gone and the rest at zero, so the
             // error names the set and not one key.
             grade(t, 4)["aiDifficultyDic"] = {{"Easy", 0}, {"Hard", 0}};
         }},
        {"zanpoBettingDictionary[4].value.aiDifficultyDic.Expert",
         [&](J& t) { grade(t, 4)["aiDifficultyDic"]["Expert"] = 3; }},
        {"zanpoBettingDictionary[5].value.minMoney.unitList[1]",
         [&](J& t) { grade(t, 5)["minMoney"]["unitList"][1] = 10000; }},
        {"zanpoBettingDictionary[5].value.insuranceMoney.isMinus",
         [&](J& t) { grade(t, 5)["insuranceMoney"]["isMinus"] = true; }},
        {"zanpoDifficultyDictionary", [](J& t) { t["zanpoDifficultyDictionary"].erase("Hell"); }},
        {"zanpoDifficultyDictionary.VeryEasy.randomStreakMinMax",
         [](J& t) {
             // The minimum, 6, is above the maximum, 2.
             t["zanpoDifficultyDictionary"]["VeryEasy"]["randomStreakMinMax"] = {{"x", 6}, {"y", 2}};
         }},
        {"zanpoUserEnterDelayArr[1].frequency",
         [](J& t) { t["zanpoUserEnterDelayArr"][1]["frequency"] = -3; }},
        {"missionMultiplyFrequencyArr",
         [](J& t) {
             // A list of plain numbers becomes an array here: two weights, where the shipped table
             // has one for each multiplier from 2 to 9.
             t["missionMultiplyFrequencyArr"] = {5, 5};
         }},
        {"aiOutProbabilityWithWinLose[1]", [](J& t) { t["aiOutProbabilityWithWinLose"][1] = 101; }},
        {"aiMatchCountMinMax.x", [](J& t) { t["aiMatchCountMinMax"]["x"] = 0; }},
        {"popupWaitMaxSec", [](J& t) { t["popupWaitMaxSec"] = 0; }},
        {"turnBySeconds", [](J& t) { t.erase("turnBySeconds"); }},
        {"bigWinMinScor", [](J& t) { t["bigWinMinScor"] = 30; }},
    };
    GameSetting::RegisterSdbType();
    // A copy, so it keeps the old path after the root is changed. It is put back after the loop
    // because the root is shared by the whole process.
    const auto savedRoot = SdbManager::AssetRoot();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        ZanpoTest::TempFolder dir;
        std::filesystem::create_directories(dir / "Sdb/Common");
        J table = shipped;
        c.change(table);
        // The temporary stream closes with the statement, so the file is complete before the load
        // below.
        std::ofstream(dir / "Sdb/Common/GameSetting.json") << table.dump();
        SdbManager::SetAssetRoot(dir.Path());
        LogCapture log;
        try {
            SdbManager::InitSdbManager({"Sdb/Common"});
            // Reached only when no exception was thrown, that is, when the altered table was taken
            // as valid.
            ADD_FAILURE() << "the table was accepted";
        } catch (const SdbLoadError& e) {
            EXPECT_EQ(e.Field(), c.field) << e.what();
        }
        // A refused table must not stay behind half loaded; a lookup has to find nothing.
        EXPECT_EQ(SdbManager::GetSdbOrNull<GameSetting>(), nullptr);
    }
    SdbManager::SetAssetRoot(savedRoot);
}

}  // namespace
