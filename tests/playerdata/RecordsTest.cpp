/*
 * Checks the player's stored records: how wins and losses are tallied, which values a new record
 * starts with, and how records travel through GameDataManager2 to a preference store and back. The
 * store is in memory and the clock is moved by hand, so a restart can be played out within one
 * test and times compare exactly. Resetting the manager drops the records it holds while the store
 * keeps its texts, and the next Start reads them again. The later tests put texts straight into
 * the store before Start to see what loading makes of missing, unknown or invalid values.
 */
#include <string>

#include <gtest/gtest.h>

#include "base/WallClock.h"
#include "engine/prefs/PreferenceStore.h"
#include "foundation/save/FastJson.h"
#include "foundation/save/GameDataManager2.h"
#include "playerdata/GameData.h"
#include "playerdata/UserData.h"
#include "support/LogCapture.h"

namespace {

using Data::GameData;
using Data::Money;
using Data::StreakType;
using Data::UserData;
using Data::WinLose;
using DEZoveDaz::Data::FastJson;
using DEZoveDaz::Data::GameDataManager2;
using DEZoveDaz::Util::DateTime;
using DEZoveDaz::Util::ManualWallClock;
using DEZoveDaz::Util::ScopedWallClock;

TEST(WinLose, StreaksCountsAndText) {
    WinLose w;
    w.AddLose();
    w.AddLose();
    w.AddWin();
    // A win after two losses switches the streak's type and starts its count again at 1, so the
    // losses do not carry over. The total still counts both sides: 2 losses and 3 wins give 5.
    EXPECT_EQ(w.streakType, StreakType::WinStreak);
    EXPECT_EQ(w.streakCount, 1);
    w.AddWin();
    w.AddWin();
    EXPECT_EQ(w.streakCount, 3);
    EXPECT_EQ(w.GetTotalMatch(), 5);
    // With no matches played the rate is 0, not the result of a division by zero.
    EXPECT_EQ(WinLose().GetWinRate(), 0.0f);
    WinLose t;
    t.ResetAll(3, 1);
    // Setting the counts directly gives no order of play, so there is no streak. The text's rate
    // is wins over all matches to one decimal: 3 of 4 is 75.0, 1 of 3 is 33.3.
    EXPECT_EQ(t.streakType, StreakType::None);
    EXPECT_EQ(t.ToString(), "3승 1패 (75.0%)");
    t.ResetAll(1, 2);
    EXPECT_EQ(t.ToString(), "1승 2패 (33.3%)");
}

TEST(UserData, FreshRecordHasItsDefaults) {
    // The clock must be in place before the record is built, because the record's times take their
    // defaults from it.
    ManualWallClock clock(DateTime(2024, 3, 1, 7, 0, 0));
    ScopedWallClock use(clock);
    const UserData u;
    EXPECT_EQ(u.gameMoney->ToDecimalString(), "300000");
    // An amount is held in groups of four decimal digits, lowest group first: {0, 30} is 30 x
    // 10,000 = 300,000.
    EXPECT_EQ(u.gameMoney->unitList, (std::vector<int>{0, 30}));
    EXPECT_EQ(u.lightning.val, 3);
    EXPECT_EQ(u.portraitIndex.val, -1);
    EXPECT_EQ(u.lastBettingIndex.val, -1);
    // The third group counts hundreds of millions, so the default limit is 350 x 100,000,000 =
    // 35,000,000,000.
    EXPECT_EQ(u.curMaxLimitLoseMoney.unitList, (std::vector<int>{0, 0, 350}));
    EXPECT_TRUE(u.curTodayLoseMoney.IsZero());
    EXPECT_FALSE(u.lightningBoostData);
    EXPECT_TRUE(u.isFirstAccessGame.val && u.isFirstAiMatch.val);
    EXPECT_EQ(u.prevGameDiffType.val, Zanpo::Sdb::GameDifficultyType::Normal);
    // Every time listed here starts at the moment of construction, not at a zero date.
    for (DateTime t :
         {u.nextCanEarnMoneyTime, u.lastAddedLoseMoneyTime, u.curEndMaxLoseMoneyBanTime, u.curBanStartTime,
          u.curBanEndTime, u.insuranceData.endInsuranceTime, u.freeRefillData.lastRefillDateTime,
          u.coinEventData.nextShowCoinPopupTime, u.coinEventData.nextShowCoinPopupTimeInGame}) {
        EXPECT_EQ(t, DateTime(2024, 3, 1, 7, 0, 0));
    }
    // 35 fields, in the order of the stored text.
    int fields = 0;
    std::string order;
    // The visitor is generic because the fields differ in type. It keeps just the first three
    // names, so a change of order further down is not noticed here; the count covers every field.
    auto count = [&](std::string_view name, const auto&) {
        ++fields;
        if (fields <= 3)
            order += std::string(name) + ",";
    };
    UserData::VisitFields(u, count);
    EXPECT_EQ(fields, 35);
    EXPECT_EQ(order, "gameMoney,diamond,lightning,");
    // An empty optional is written as null; its key is not left out.
    EXPECT_EQ(FastJson::Serialize(GameData()), "{\"simulatedResultData\":null}");
}

// Gives each test its own store and clock. The manager is static state, so it is reset before and
// after each test; the destructor's body runs while the store and clock are still in place.
class RecordStore : public ::testing::Test {
protected:
    RecordStore() : store_(Runtime::PreferenceStore::OpenInMemory()), useStore_(*store_), useClock_(clock_) {
        GameDataManager2::ResetForTesting();
    }
    ~RecordStore() override { GameDataManager2::ResetForTesting(); }
    // Kept apart from the constructor so that a test can fill the store first: PreInit takes
    // default records and applies the stored texts.
    void Start() { GameDataManager2::PreInit(std::make_shared<UserData>(), std::make_shared<GameData>()); }

    // The order of these members matters: the store and the clock are built before the scopes that
    // install them, and outlive them on destruction.
    std::unique_ptr<Runtime::PreferenceStore> store_;
    Runtime::ScopedPreferenceStore useStore_;
    ManualWallClock clock_{DateTime(2024, 3, 1, 7, 0, 0)};
    ScopedWallClock useClock_;
};

TEST_F(RecordStore, RecordsSurviveARestart) {
    Start();
    auto u = GameDataManager2::GetData<UserData>();
    u->gameMoney->AddMoney(Money({2}, {12}), false);
    u->winLose->AddWin();
    u->messageInfoList.push_back({"id-1", "친구", "유저의 추천인 선물"});
    u->lightningBoostData = Data::LightningBoostData{1, 3, 0, 2};
    u->moneySubscribeDataList.push_back(
        {"월정액", 2, 1, DateTime(2024, 3, 1), DateTime(2024, 4, 1), Money({1}, {500})});
    GameDataManager2::SaveData<UserData>(false);
    auto g = GameDataManager2::GetData<GameData>();
    g->simulatedResultData = Zanpo::Ingame::Engine::GameResultData{
        Zanpo::Ingame::Engine::GameResultType::Lose, Money({1}, {7}), Money({2}, {3})};
    GameDataManager2::SaveData<GameData>(false);
    // The texts are taken before the reset, as the reference for what the second start has to
    // reproduce.
    const std::string userText = store_->GetString("UserData");
    const std::string gameText = store_->GetString("GameData");

    GameDataManager2::ResetForTesting();  // a new process
    // With the clock an hour on, a time that was lost in loading and fell back to its default
    // would differ from the saved text.
    clock_.AdvanceSeconds(3600);
    Start();
    EXPECT_EQ(FastJson::Serialize(*GameDataManager2::GetData<UserData>()), userText);
    EXPECT_EQ(store_->GetString("GameData"), gameText);
    // Pins the stored format: the enum by name, the amounts as groups with the lowest first, so 7
    // in the second group reads [0,7].
    EXPECT_EQ(gameText,
              "{\"simulatedResultData\":{\"gameResultType\":\"Lose\",\"matchMoney\":{\"unitList\":[0,7],"
              "\"isMinus\":false},\"aiMoney\":{\"unitList\":[0,0,3],\"isMinus\":false}}}");
    // 12 x 100,000,000 was added to the starting 300,000.
    EXPECT_EQ(GameDataManager2::GetData<UserData>()->gameMoney->ToDecimalString(), "1200300000");
}

TEST_F(RecordStore, OlderTextsLoadWithDefaultsForWhatTheyLack) {
    // A text without coinEventData and the money, with keys this record does not declare.
    store_->SetString("UserData",
                      "{\"diamond\":{\"val\":9},\"removedFeature\":{\"val\":true},\"oldList\":[{\"a\":1}],"
                      "\"winLose\":null}");
    Start();
    auto u = GameDataManager2::GetData<UserData>();
    EXPECT_EQ(u->diamond.val, 9);
    EXPECT_EQ(u->gameMoney->ToDecimalString(), "300000");
    // A stored null must not leave a null pointer behind, since callers use the win/lose record
    // without a check, as the next line does.
    ASSERT_NE(u->winLose, nullptr);
    EXPECT_EQ(u->winLose->GetTotalMatch(), 0);
    EXPECT_EQ(u->coinEventData.nextShowCoinPopupTime, DateTime(2024, 3, 1, 7, 0, 0));
    EXPECT_EQ(u->coinEventData.nextShowCoinPopupTimeInGame, DateTime(2024, 3, 1, 7, 0, 0));
    // Start writes the completed record back, so the missing key is in the store without a call to
    // SaveData.
    EXPECT_NE(store_->GetString("UserData").find("\"coinEventData\""), std::string::npos);
}

// One invalid amount rejects the text of its whole record, even when it sits inside a list or a
// nested result.
TEST_F(RecordStore, AnAmountOfMoneyThatIsNoAmountKeepsTheRecordAsideAndTheDefaultIsUsed) {
    struct Case {
        const char* key;
        std::string text;
    };
    // A group must lie in 0..9999 and there must be at least one. The sign belongs in isMinus, so
    // a negative group is refused too.
    const Case cases[] = {
        {"UserData", "{\"gameMoney\":{\"unitList\":[0,12000],\"isMinus\":false},\"diamond\":{\"val\":9}}"},
        {"UserData", "{\"gameMoney\":{\"unitList\":[-4654],\"isMinus\":false}}"},
        {"UserData", "{\"gameMoney\":{\"unitList\":[],\"isMinus\":false}}"},
        {"UserData", "{\"curTodayLoseMoney\":{\"unitList\":[0,-1],\"isMinus\":false}}"},
        {"UserData",
         "{\"moneySubscribeDataList\":[{\"subName\":\"sub\",\"dailyMoney\":{\"unitList\":[0,0,10000],"
         "\"isMinus\":false}}]}"},
        {"GameData",
         "{\"simulatedResultData\":{\"gameResultType\":\"Lose\",\"matchMoney\":{\"unitList\":[99999],"
         "\"isMinus\":false},\"aiMoney\":{\"unitList\":[0],\"isMinus\":false}}}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The manager is reset before the store is emptied, so that neither a held record nor a
        // text set aside by the previous case reaches this one.
        GameDataManager2::ResetForTesting();
        store_->DeleteAll();
        store_->SetString(c.key, c.text);
        ZanpoTest::LogCapture log;
        Start();
        // The refused text is kept unchanged under its key plus the clock's time, here 2024-03-01
        // 07:00:00.
        EXPECT_EQ(store_->GetString(std::string(c.key) + ".unreadable.20240301-070000"), c.text);
        // The two counts add up to 1: a case logs one of the two complaints, once.
        EXPECT_EQ(log.Count("not in 0..9999", false) + log.Count("needs at least one group", false), 1)
            << log.Joined();
        const auto u = GameDataManager2::GetData<UserData>();
        EXPECT_EQ(u->gameMoney->ToDecimalString(), "300000");
        EXPECT_EQ(u->curTodayLoseMoney.ToDecimalString(), "0");
        EXPECT_TRUE(u->moneySubscribeDataList.empty());
        EXPECT_FALSE(GameDataManager2::GetData<GameData>()->simulatedResultData.has_value());
        // The default record has taken the place of the refused text under the original key.
        EXPECT_EQ(store_->GetString("UserData"), FastJson::Serialize(*u));
    }
}

}  // namespace
