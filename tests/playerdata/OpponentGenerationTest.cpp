// Opponent generation, the user's seat record, the answer slots and the card game's small helpers.

#include <gtest/gtest.h>

#include <string>

#include "ScriptedRandom.h"
#include "base/RandomUtil.h"
#include "engine/prefs/PreferenceStore.h"
#include "foundation/save/GameDataManager2.h"
#include "foundation/staticdata/SdbManager.h"
#include "gostop/engine/AnswerSlots.h"
#include "gostop/engine/ZanpoEngine.h"
#include "hub/staticdata/VelkSetting.h"
#include "playerdata/GameData.h"
#include "playerdata/GameSetting.h"
#include "playerdata/GameUtil.h"
#include "playerdata/UserData.h"
#include "playerdata/ZanpoUtil.h"
#include "records/ZanpoGlobalValue.h"
#include "support/LogCapture.h"
#include "table/staticdata/ZanpoGameResources.h"

namespace {

using Data::Money;
using DEZoveDaz::Data::GameDataManager2;
using DEZoveDaz::NewSdb::SdbManager;
using DEZoveDaz::Util::ScopedRandomSource;
using DEZoveDaz::Util::SeededRandomSource;
using PlayerDataTest::ScriptedRandom;
using Zanpo::Ingame::AIDifficulty;
using Zanpo::Ingame::ZanpoUtil;
using Zanpo::Sdb::BettingInfo;
namespace GameUtil = Zanpo::Util::GameUtil;

Money Eok(int n) {
    return Money({2}, {n});
}
Money Man(int n) {
    return Money({1}, {n});
}

BettingInfo Grade(const std::string& name, Money min, Money max) {
    BettingInfo grade;
    grade.gradeName = name;
    grade.minMoney = std::move(min);
    grade.maxMoney = std::move(max);
    grade.bettingMoney = Money({0}, {1000});
    grade.aiDifficultyDic = {{AIDifficulty::Normal, 1}, {AIDifficulty::Hard, 1}};
    return grade;
}

// The shipped rules and resources tables in the registry while the fixture lives.
class ShippedTables : public ::testing::Test {
protected:
    void SetUp() override {
        Zanpo::Sdb::GameSetting::RegisterSdbType();
        Zanpo::Sdb::ZanpoGameResources::RegisterSdbType();
        Velk::Sdb::VelkSetting::RegisterSdbType();  // the hub's settings share "Sdb/Common"
        SdbManager::InitSdbManager({"Sdb/Zanpo", "Sdb/Common"});
        setting_ = SdbManager::GetSdbOrNull<Zanpo::Sdb::GameSetting>();
        ASSERT_NE(setting_, nullptr);
        ASSERT_NE(SdbManager::GetSdbOrNull<Zanpo::Sdb::ZanpoGameResources>(), nullptr);
    }
    void TearDown() override {
        SdbManager::ReleaseAllSdb();
        Zanpo::ZanpoGlobalValue::curBettingInfo.reset();
        Zanpo::ZanpoGlobalValue::isSelectedAiDifficulty = false;
    }
    std::shared_ptr<BettingInfo> GradeNamed(const std::string& name) const {
        for (const auto& [key, info] : setting_->zanpoBettingDictionary) {
            if (info->gradeName == name)
                return info;
        }
        return nullptr;
    }
    std::shared_ptr<Zanpo::Sdb::GameSetting> setting_;
};

TEST(ZanpoUtilTest, ARichUsersOpponentFollowsTheUsersMoney) {
    struct Case {
        Money user;
        float factor;
        const char* bankroll;
    };
    const Case cases[] = {
        {Eok(250), 0.75f, "18750000000"},  {Eok(250), 2.0f, "50000000000"}, {Eok(1500), 0.5f, "75000000000"},
        {Eok(1500), 1.5f, "225000000000"}, {Eok(200), 1.0f, "20000000000"},
    };
    for (const Case& c : cases) {
        ScriptedRandom random;
        ScopedRandomSource scope(random);
        random.reals = {c.factor};
        const Money bankroll = ZanpoUtil::GetMoneyByGrade(Grade("하수", Money(), Man(100)), c.user);
        EXPECT_EQ(bankroll.ToDecimalString(), c.bankroll);
    }
    // Any factor of the range at any grade.
    SeededRandomSource seeded(5);
    ScopedRandomSource scope(seeded);
    for (int i = 0; i < 200; ++i) {
        const Money low = ZanpoUtil::GetMoneyByGrade(Grade("신3", Eok(10000), Eok(50000)), Eok(250));
        EXPECT_GE(low, Eok(175));
        EXPECT_LE(low, Eok(500));
        const Money high = ZanpoUtil::GetMoneyByGrade(Grade("초수", Man(100), Man(500)), Eok(1500));
        EXPECT_GE(high, Eok(600));
        EXPECT_LE(high, Eok(2250));
    }
}

TEST(ZanpoUtilTest, TheTopGradesHaveTheirOwnBands) {
    SeededRandomSource seeded(9);
    ScopedRandomSource scope(seeded);
    for (int i = 0; i < 300; ++i) {
        // Whatever the grade's own range.
        const Money god3 = ZanpoUtil::GetMoneyByGrade(Grade("신3", Man(1), Man(2)), Man(10));
        EXPECT_GE(god3, Eok(50));
        EXPECT_LE(god3, Eok(99));
        const Money god2 = ZanpoUtil::GetMoneyByGrade(Grade("신2", Man(1), Man(2)), Man(10));
        EXPECT_GE(god2, Eok(20));
        EXPECT_LE(god2, Eok(99));
        const Money god4 = ZanpoUtil::GetMoneyByGrade(Grade("초월신", Man(1), Man(2)), Man(10));
        EXPECT_GE(god4, Eok(100));
        EXPECT_LE(god4, Eok(399));
        EXPECT_EQ(god4.unitList.size(), 3u) << "whole 억";
        EXPECT_EQ(god4.unitList[0] + god4.unitList[1], 0);
    }
    // The four bands of 초월신 by the first draw.
    struct Band {
        float r;
        int lowest;
        int highest;
        const char* line;
    };
    const Band bands[] = {{65.0f, 100, 150, "100 ~ 150억"},
                          {65.5f, 150, 220, "150 ~ 220억"},
                          {95.0f, 220, 300, "220억 ~ 300억"},
                          {95.5f, 300, 399, "300억 ~ 400억"}};
    for (const Band& band : bands) {
        ZanpoTest::LogCapture log;
        ScriptedRandom random;
        ScopedRandomSource inner(random);
        random.reals = {band.r};
        random.ints = {band.highest};
        EXPECT_EQ(ZanpoUtil::GetMoneyGod4(), Eok(band.highest));
        EXPECT_EQ(log.Count(band.line), 1);
        random.reals = {band.r};
        random.ints = {band.lowest};
        EXPECT_EQ(ZanpoUtil::GetMoneyGod4(), Eok(band.lowest));
    }
}

TEST(ZanpoUtilTest, RandomRangeKeepsTheShapeOfTheLowerAmount) {
    {
        // 30만 to 30만: the 만 group stays 30, the ones group is a whole thousand.
        SeededRandomSource seeded(3);
        ScopedRandomSource scope(seeded);
        for (int i = 0; i < 300; ++i) {
            const Money m = ZanpoUtil::GetMoneyRandomRange(Man(30), Man(30));
            ASSERT_EQ(m.unitList.size(), 2u);
            EXPECT_EQ(m.unitList[1], 30);
            EXPECT_EQ(m.unitList[0] % 1000, 0);
            EXPECT_LE(m.unitList[0], 9000);
        }
    }
    {
        // The top group between both tops, the groups below it random, the ones group drawn as 0..9998 and
        // cut to whole thousands.
        ScriptedRandom random;
        ScopedRandomSource scope(random);
        random.ints = {7, 1234, 9998};
        const Money m = ZanpoUtil::GetMoneyRandomRange(Eok(5), Eok(20));
        EXPECT_EQ(m.unitList, (std::vector<int>{9000, 1234, 7}));
    }
    {
        ZanpoTest::LogCapture log;
        // Different numbers of groups: not supported, the lower amount comes back with an error line.
        EXPECT_EQ(ZanpoUtil::GetMoneyRandomRange(Man(2000), Eok(1)), Man(2000));
        EXPECT_EQ(log.Count("현재 이 기능을지원x.. "), 1);
        // The lower amount above the higher: it comes back.
        EXPECT_EQ(ZanpoUtil::GetMoneyRandomRange(Man(50), Man(40)), Man(50));
    }
}

TEST_F(ShippedTables, TheNormalBankrollStaysInTheGradeOrTakesTheNextOne) {
    const auto low = GradeNamed("하수");
    const auto next = GradeNamed("초수");
    const auto top = GradeNamed("초월신");
    ASSERT_TRUE(low && next && top);
    ScriptedRandom random;
    ScopedRandomSource scope(random);
    ZanpoTest::LogCapture log;
    // Four times in five within the grade, with a floor of 10만: 하수's lower bound 0 becomes 10만.
    random.reals = {80.0f};
    random.ints = {55};
    EXPECT_EQ(ZanpoUtil::GetMoneyNormal(*low, Money()), Man(55));
    EXPECT_EQ(log.Count("[NORMAL] Cur Betting!"), 1);
    // Else the next grade of the table, without the floor.
    random.reals = {80.5f};
    random.ints = {499};
    EXPECT_EQ(ZanpoUtil::GetMoneyNormal(*low, Money()), Man(499));
    EXPECT_EQ(log.Count("[NORMAL] Add Betting!, name: 초수"), 1);
    // At the top there is no next grade: the grade itself.
    random.reals = {99.0f};
    random.ints = {7};
    const Money god = ZanpoUtil::GetMoneyNormal(*top, Money());
    EXPECT_EQ(god.unitList.back(), 7);
    EXPECT_EQ(god.unitList.size(), 4u);
}

TEST_F(ShippedTables, ANewOpponent) {
    Data::UserData user;
    const auto low = GradeNamed("하수");
    const auto mid = GradeNamed("고수");
    ASSERT_TRUE(low && mid);
    const auto& names = SdbManager::GetSdbOrNull<Zanpo::Sdb::ZanpoGameResources>()->GetAiUserNameList();
    SeededRandomSource seeded(11);
    ScopedRandomSource scope(seeded);

    // The first opponent of a new player is Easy, and at 하수 has 10만 to 20만.
    Zanpo::ZanpoGlobalValue::curBettingInfo = low;
    for (int i = 0; i < 100; ++i) {
        const auto ai = GameUtil::GenerateNewAI(*low, *user.gameMoney, user,
                                                Zanpo::Sdb::ZanpoGameResources::PickAiUserName());
        EXPECT_EQ(Zanpo::ZanpoGlobalValue::curTestAiDifficulty, AIDifficulty::Easy);
        EXPECT_GE(*ai.userMoney, Man(10));
        EXPECT_LE(*ai.userMoney, Man(20));
        EXPECT_NE(std::find(names.begin(), names.end(), ai.userName), names.end()) << ai.userName;
        EXPECT_TRUE(ai.earnMoney.IsZero());
        EXPECT_EQ(ai.winLose->GetTotalMatch(), 0);
    }

    // Later opponents: the grade's level weights, at least 10만, a fresh win/lose record each.
    user.isFirstAiMatch.val = false;
    Zanpo::ZanpoGlobalValue::curBettingInfo = mid;
    bool sawHard = false, sawEasy = false;
    std::shared_ptr<Data::WinLose> previous;
    for (int i = 0; i < 200; ++i) {
        const auto ai =
            GameUtil::GenerateNewAI(*mid, Man(5000), user, Zanpo::Sdb::ZanpoGameResources::PickAiUserName());
        sawHard = sawHard || Zanpo::ZanpoGlobalValue::curTestAiDifficulty == AIDifficulty::Hard;
        sawEasy = sawEasy || Zanpo::ZanpoGlobalValue::curTestAiDifficulty == AIDifficulty::Easy;
        EXPECT_GE(*ai.userMoney, Man(10));
        EXPECT_NE(ai.winLose, previous);
        previous = ai.winLose;
    }
    EXPECT_TRUE(sawHard && sawEasy);

    // A level chosen on the developer screen stays.
    Zanpo::ZanpoGlobalValue::isSelectedAiDifficulty = true;
    Zanpo::ZanpoGlobalValue::curTestAiDifficulty = AIDifficulty::Normal;
    user.isFirstAiMatch.val = true;
    GameUtil::GenerateNewAI(*low, *user.gameMoney, user, Zanpo::Sdb::ZanpoGameResources::PickAiUserName());
    EXPECT_EQ(Zanpo::ZanpoGlobalValue::curTestAiDifficulty, AIDifficulty::Normal);
}

TEST(GameUtilTest, AFloorOfTenManForEveryOpponent) {
    // A grade whose lower bound is zero and whose next grade is unknown (no rules table loaded): the range
    // cannot be drawn and zero comes back, which the floor raises to 10만.
    SdbManager::ReleaseAllSdb();
    Zanpo::ZanpoGlobalValue::curBettingInfo.reset();
    ZanpoTest::LogCapture log;
    ScriptedRandom random;
    ScopedRandomSource scope(random);
    random.reals = {0.0f, 99.0f};  // the level, then the normal bankroll's "next grade" path
    Data::UserData user;
    user.isFirstAiMatch.val = false;
    const BettingInfo grade = Grade("초수", Money(), Man(5));
    const auto ai =
        GameUtil::GenerateNewAI(grade, Man(100), user, Zanpo::Sdb::ZanpoGameResources::PickAiUserName());
    EXPECT_EQ(*ai.userMoney, Man(10));
    EXPECT_TRUE(ai.userName.empty()) << "no resources table: no name";
    EXPECT_EQ(log.Count("ZanpoGameResources is not loaded: the opponent has no name"), 1);
}

TEST(GameUtilTest, TheUsersSeatRecordSharesTheSavedMoneyAndRecord) {
    auto store = Runtime::PreferenceStore::OpenInMemory();
    Runtime::ScopedPreferenceStore useStore(*store);
    GameDataManager2::ResetForTesting();
    GameDataManager2::PreInit(std::make_shared<Data::UserData>(), std::make_shared<Data::GameData>(),
                              [](const std::string&, const std::string&) {});
    auto saved = GameDataManager2::GetData<Data::UserData>();
    saved->userName.val = "화투왕";
    saved->portraitIndex.val = 4;
    const auto a = GameUtil::GetUserInfo();
    const auto b = GameUtil::GetUserInfo();
    EXPECT_EQ(a.userName, "화투왕");
    EXPECT_EQ(a.portraitIndex, 4);
    EXPECT_TRUE(a.earnMoney.IsZero());
    EXPECT_EQ(a.userMoney, saved->gameMoney);
    EXPECT_EQ(a.userMoney, b.userMoney);
    EXPECT_EQ(a.winLose, saved->winLose);
    a.userMoney->AddMoney(Man(5));
    a.winLose->AddWin();
    EXPECT_EQ(*saved->gameMoney, Man(35));
    EXPECT_EQ(saved->winLose->winCount, 1);
    GameDataManager2::ResetForTesting();

    ZanpoTest::LogCapture log;
    const auto none = GameUtil::GetUserInfo();
    EXPECT_EQ(log.Count("No player record is held: the user's seat gets a fresh record"), 1);
    EXPECT_TRUE(none.userMoney && none.userMoney->IsZero());
}

TEST(GameUtilTest, AnswerSlotsTakeTheFirstAnswer) {
    auto& slot = GameUtil::CurChoiceCardData;
    slot.Clear();
    EXPECT_TRUE(slot.IsEmpty());
    EXPECT_TRUE(slot.TryWrite(Zanpo::UI::Popup::ChoiceCardData(1)));
    EXPECT_FALSE(slot.TryWrite(Zanpo::UI::Popup::ChoiceCardData(0))) << "a second writer is refused";
    ASSERT_TRUE(slot.Get());
    EXPECT_EQ(slot.Get()->slotIndex, 1);
    slot.Clear();
    EXPECT_FALSE(slot.Get());
    EXPECT_TRUE(slot.TryWrite(Zanpo::UI::Popup::ChoiceCardData(0)));
    EXPECT_EQ(slot.Get()->slotIndex, 0);
    slot.Clear();

    // A bomb turn is an answer too: no card, slot -1.
    auto& card = GameUtil::CurSelectedCard;
    card.Clear();
    EXPECT_TRUE(card.TryWrite(Zanpo::Util::CardData(std::nullopt, -1, 0)));
    EXPECT_FALSE(card.IsEmpty());
    EXPECT_FALSE(card.TryWrite(Zanpo::Util::CardData(Zanpo::Ingame::Engine::ZanpoCard(2, {}, 2), 0, 1)));
    EXPECT_FALSE(card.Get()->zanpoCard);
    card.Clear();
}

TEST(GameUtilTest, Nicknames) {
    ScriptedRandom random;
    ScopedRandomSource scope(random);
    for (const auto& [draw, name] :
         {std::pair{0, "User_000000"}, {42, "User_000042"}, {999998, "User_999998"}}) {
        random.ints = {draw};
        EXPECT_EQ(GameUtil::GenerateRandomUserNickname(), name);
    }
    const std::pair<const char*, bool> texts[] = {
        {"abc123", true}, {"ABCxyz09", true}, {"", false},      {"abc 123", false},
        {"화투", false},  {"user_1", false},  {"abc-1", false}, {"Z", true},
    };
    for (const auto& [text, expected] : texts)
        EXPECT_EQ(GameUtil::IsEnglishOrNumber(text), expected) << text;
}

TEST(GameUtilTest, ScrollPositionThatCentresACell) {
    struct Case {
        int index;
        float cell, margin, padding;
        double total;
        float screen;
        float expected;
    };
    const Case cases[] = {
        // (100/2 + 120 x 3 - 500/2 + 10) / (2000 - 500) = 170 / 1500
        {3, 100, 20, 10, 2000, 500, 170.0f / 1500.0f},
        {0, 100, 20, 0, 1500, 500, -200.0f / 1000.0f},
        // Content as wide as the screen does not scroll: 0, not a division by zero.
        {2, 100, 20, 10, 500, 500, 0.0f},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(
            GameUtil::GetScrollViewNormalizedPos(c.index, c.cell, c.margin, c.padding, c.total, c.screen),
            c.expected)
            << c.index;
    }
}

TEST(GameUtilTest, DeepCloneOfARunningGame) {
    using Zanpo::Ingame::Engine::ZanpoEngine;
    using Zanpo::Ingame::Network::Player;
    using Zanpo::Ingame::Network::PlayerType;
    DEZoveDaz::Util::Random::RandomUtil::InitRandoms(3, Zanpo::Ingame::kAllTestRandomTypes, 1000);
    auto live = std::make_unique<ZanpoEngine>();
    std::array<Player, 2> seats = {Player(0, PlayerType::HUMAN), Player(1, PlayerType::AI)};
    live->Reset();
    live->StartGame(seats, 0, Zanpo::Sdb::GameDifficultyType::Normal, false);
    ASSERT_EQ(live->PlayerAgents[0].HandCards.Count(), 10);
    const auto liveHand = live->PlayerAgents[0].HandCards;

    auto copy = std::make_unique<ZanpoEngine>(GameUtil::DeepClone(*live));
    std::array<Player, 2> copiedSeats = GameUtil::DeepClone(seats);
    copy->RebindPlayers(copiedSeats);
    // Inside the copy, a seat record and the engine reach one and the same seat state.
    EXPECT_EQ(copiedSeats[0].Agent, &copy->PlayerAgents[0]);
    EXPECT_EQ(copiedSeats[1].Agent, &copy->PlayerAgents[1]);
    // Nothing is shared with the source: playing the copy leaves the live game as it was.
    const auto card = copy->PlayerAgents[0].HandCards[0];
    copy->PlayerPutCard(0, card, 0, false);
    EXPECT_EQ(copy->PlayerAgents[0].HandCards.Count(), liveHand.Count() - 1);
    EXPECT_EQ(live->PlayerAgents[0].HandCards, liveHand);
    EXPECT_EQ(seats[0].Agent, &live->PlayerAgents[0]);
    DEZoveDaz::Util::Random::RandomUtil::ResetForTests();
}

}  // namespace
