// The hub's checks at every show of its screen, on the held save record, the shipped tables and a fixed
// wall clock: the settlement of a game left at the table, the daily loss ledger's reset, the insurance.
#include "hub/scene/HubShowChecks.h"

#include <gtest/gtest.h>

#include "base/WallClock.h"
#include "engine/prefs/PreferenceStore.h"
#include "foundation/save/FastJson.h"
#include "foundation/save/GameDataManager2.h"
#include "foundation/staticdata/SdbManager.h"
#include "hub/staticdata/VelkGameResources.h"
#include "playerdata/GameData.h"
#include "playerdata/GameSetting.h"
#include "playerdata/UserData.h"

namespace {

using Data::Money;
using DEZoveDaz::Data::GameDataManager2;
using DEZoveDaz::Util::DateTime;
using Zanpo::Ingame::Engine::GameResultType;

// Builds man units of 만 (10,000). The 1 selects the unit and man is its count, so Man(30) is
// 300,000.
Money Man(int man) {
    return Money({1}, {man});
}

class HubChecks : public ::testing::Test {
protected:
    // The member initialisers put the in-memory store and the manual clock in place before the
    // body touches the data manager. The reset comes first so that records of an earlier test
    // cannot remain. user and game are fetched after PreInit, because they must be the records the
    // manager holds: the checks under test work on those.
    HubChecks() : store(Runtime::PreferenceStore::OpenInMemory()), useStore(*store), useClock(clock) {
        GameDataManager2::ResetForTesting();
        GameDataManager2::PreInit(std::make_shared<Data::UserData>(), std::make_shared<Data::GameData>());
        user = GameDataManager2::GetData<Data::UserData>();
        game = GameDataManager2::GetData<Data::GameData>();
        Velk::Sdb::RegisterHubSdbTypes();
        Zanpo::Sdb::GameSetting::RegisterSdbType();
        DEZoveDaz::NewSdb::SdbManager::InitSdbManager({"Sdb/Velk", "Sdb/Common"});
    }
    // The body runs before the members are destroyed, so the tables and the manager are released
    // while the store and the clock are still in place.
    ~HubChecks() override {
        DEZoveDaz::NewSdb::SdbManager::ReleaseAllSdb();
        GameDataManager2::ResetForTesting();
    }

    // Puts a result into the held record and saves it at once. The stored text then contains the
    // left game too, so finding it gone from the store later proves that the check itself saved.
    void LeftGame(GameResultType type, Money match, Money ai) {
        Zanpo::Ingame::Engine::GameResultData r;
        r.gameResultType = type;
        r.matchMoney = match;
        r.aiMoney = ai;
        game->simulatedResultData = r;
        GameDataManager2::SaveData<Data::GameData>(true);
    }

    // The order of these members matters. useStore and useClock refer to store and clock, so they
    // are made after them and destroyed before them.
    DEZoveDaz::Util::ManualWallClock clock{DateTime(2025, 3, 10, 12, 0, 0)};
    std::unique_ptr<Runtime::PreferenceStore> store;
    Runtime::ScopedPreferenceStore useStore;
    DEZoveDaz::Util::ScopedWallClock useClock;
    std::shared_ptr<Data::UserData> user;
    std::shared_ptr<Data::GameData> game;
};

TEST_F(HubChecks, AGameLeftAtTheTableIsSettledOnceFromItsSimulatedResult) {
    // moneyAfter starts from 30만, and the amount moved is capped by what the loser owns. A win of
    // 500만 against 20만 gives 30 + 20 = 50만, and a loss of 90만 takes only the 30만 there is. Against
    // an opponent without money even a win moves nothing and is not counted.
    struct Case {
        const char* what;
        GameResultType type;
        Money match, ai;
        Money moneyAfter;
        int wins, losses;
        bool lightningShown;
    };
    // The player holds 30만; the opponent's money and the match's worth vary.
    const Case cases[] = {
        {"a win", GameResultType::Win, Man(5), Man(100), Man(35), 1, 0, true},
        {"a win worth more than the opponent owns", GameResultType::Win, Man(500), Man(20), Man(50), 1, 0,
         true},
        {"a loss", GameResultType::Lose, Man(7), Man(100), Man(23), 0, 1, false},
        {"a loss worth more than the player owns", GameResultType::Lose, Man(90), Man(100), Money(), 0, 1,
         false},
        {"a draw", GameResultType::Draw, Man(5), Man(100), Man(30), 0, 0, false},
        {"an opponent without money", GameResultType::Win, Man(5), Money(), Man(30), 0, 0, false},
    };
    // The fixture is shared by all cases, so money, record and rebirth flag are set afresh in each
    // round.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        *user->gameMoney = Man(30);
        *user->winLose = Data::WinLose();
        user->isShowedRebirthPopup.val = true;
        LeftGame(c.type, c.match, c.ai);
        // -1 means that the callback was not called. Only a settled win reports a lightning
        // amount, which is zero or more.
        int shownLightning = -1;
        Velk::HubShowChecks::CheckPreviousGameResult(nullptr, [&](int l) { shownLightning = l; });
        EXPECT_EQ(*user->gameMoney, c.moneyAfter);
        EXPECT_EQ(user->winLose->winCount, c.wins);
        EXPECT_EQ(user->winLose->loseCount, c.losses);
        EXPECT_EQ(shownLightning >= 0, c.lightningShown);
        EXPECT_FALSE(game->simulatedResultData.has_value()) << "the left game is cleared";
        // The flag was set to true above. It is expected to be cleared only when a loss brings the
        // money to zero, which is the fourth case.
        EXPECT_EQ(user->isShowedRebirthPopup.val, !c.moneyAfter.IsZero() || c.losses == 0);
        // Settled once: the next show finds nothing.
        Velk::HubShowChecks::CheckPreviousGameResult(nullptr, {});
        EXPECT_EQ(*user->gameMoney, c.moneyAfter);
        // And the save holds it.
        const auto stored = DEZoveDaz::Data::FastJson::Deserialize<Data::GameData>(
            Runtime::Preferences::Store().GetString("GameData"));
        EXPECT_FALSE(stored.simulatedResultData.has_value());
    }
}

// The clock starts on 10 March at 12:00. The ledger has two ways to empty: a new day since the
// last added loss, or a ledger at the limit whose lockout has ended.
TEST_F(HubChecks, TheDailyLossLedgerEmptiesOnANewDayAndAtTheEndOfTheLockout) {
    user->curMaxLimitLoseMoney = Man(1000);
    user->lastAddedLoseMoneyTime = clock.Now();
    // Below the limit the same day: kept.
    user->curTodayLoseMoney = Man(300);
    Velk::HubShowChecks::CheckMaxLoseMoney();
    EXPECT_EQ(user->curTodayLoseMoney, Man(300));
    // At the limit during the lockout: kept; once the lockout is over: emptied.
    user->curTodayLoseMoney = Man(1000);
    user->curEndMaxLoseMoneyBanTime = clock.Now().AddHours(2);
    Velk::HubShowChecks::CheckMaxLoseMoney();
    EXPECT_EQ(user->curTodayLoseMoney, Man(1000));
    // This brings the clock to exactly 14:00, the end of the lockout, so the end moment itself
    // already counts as over.
    clock.AdvanceSeconds(2 * 3600);
    Velk::HubShowChecks::CheckMaxLoseMoney();
    EXPECT_TRUE(user->curTodayLoseMoney.IsZero());
    // The next day empties it whatever it holds.
    user->curTodayLoseMoney = Man(300);
    // It is now 11 March, 14:00. 300만 is below the limit of 1000만, so only the change of day can
    // empty the ledger here.
    clock.AdvanceSeconds(24 * 3600);
    Velk::HubShowChecks::CheckMaxLoseMoney();
    EXPECT_TRUE(user->curTodayLoseMoney.IsZero());
}

// Both conditions are needed. With 1만 left the running insurance does not pay; at zero it does.
// After four days the clock is past the three-day end, and the answer is false again although the
// money is still zero.
TEST_F(HubChecks, AnInsurancePaysOnlyWhileItRunsAndTheMoneyIsZero) {
    user->insuranceData.endInsuranceTime = clock.Now().AddDays(3);
    *user->gameMoney = Man(1);
    EXPECT_FALSE(Velk::HubShowChecks::IsZeroMoneyAndInsuranceMember());
    user->gameMoney->SetAllZero();
    EXPECT_TRUE(Velk::HubShowChecks::IsZeroMoneyAndInsuranceMember());
    clock.AdvanceSeconds(4 * 24 * 3600.0);
    EXPECT_FALSE(Velk::HubShowChecks::IsZeroMoneyAndInsuranceMember());
}

}  // namespace
