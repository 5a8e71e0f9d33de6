/*
 * Checks how a finished game is paid out: what a result is worth, how much money really changes
 * hands, how that is booked in the user's daily loss ledger, and how lightning is awarded. The
 * Ledger fixture shares the live user record with the manager, so a test sets its fields, calls
 * GameUtil and reads the same fields back. A loss that brings the ledger to its limit starts a
 * lockout, whose end depends on the time set on the manual clock. Cases that carry a ledger over
 * must also set the time of its last booking, because a booking on another day starts from zero.
 */
#include "playerdata/GameUtil.h"

#include <string>

#include <gtest/gtest.h>

#include "base/WallClock.h"
#include "engine/prefs/PreferenceStore.h"
#include "foundation/save/GameDataManager2.h"
#include "playerdata/GameData.h"
#include "playerdata/UserData.h"
#include "records/ZanpoGlobalValue.h"

namespace {

using Data::Money;
using Data::UserData;
using DEZoveDaz::Data::GameDataManager2;
using DEZoveDaz::Util::DateTime;
using DEZoveDaz::Util::ManualWallClock;
using DEZoveDaz::Util::ScopedWallClock;
using Zanpo::UI::Popup::ResultData;
namespace GameUtil = Zanpo::Util::GameUtil;

// The text must be a valid decimal amount, as the parsed result is used without a check.
Money M(const std::string& d) {
    return *Money::FromDecimalString(d);
}
// Group 2 counts hundreds of millions: Eok(1) is 100,000,000.
Money Eok(int n) {
    return Money(Money::GroupArrays{{2}, {n}});
}

TEST(Settlement, WorthOfAResultIsCapped) {
    Zanpo::Sdb::BettingInfo grade;
    grade.bettingMoney = Eok(1);
    ResultData r;
    r.baseScore = 50;
    int score = 0, multiply = 0;
    // 50 points at 100,000,000 each would be 5,000,000,000; the worth is cut to 3,500,000,000. The
    // cut touches the money alone, and the score handed back stays 50.
    EXPECT_EQ(GameUtil::GetTotalMoney(r, score, multiply, grade).ToDecimalString(), "3500000000");
    EXPECT_EQ(score, 50);
    grade.bettingMoney = M("1000");
    r.baseScore = 7;
    // Below the cap the worth is simply score times stake: 7 x 1,000.
    EXPECT_EQ(GameUtil::GetTotalMoney(r, score, multiply, grade).ToDecimalString(), "7000");
    EXPECT_EQ(GameUtil::GetFirstPpukMoney(M("5000")).ToDecimalString(), "35000");
}

// Holds a user record in a private store under a manual clock, and counts how often that record is
// handed to the save callback.
class Ledger : public ::testing::Test {
protected:
    Ledger() : store_(Runtime::PreferenceStore::OpenInMemory()), useStore_(*store_), useClock_(clock_) {
        GameDataManager2::ResetForTesting();
        // The callback captures this fixture, so the manager has to let go of it before the
        // members are destroyed; the destructor's reset does that. Saves under other keys add 0.
        GameDataManager2::PreInit(
            std::make_shared<UserData>(), std::make_shared<Data::GameData>(),
            [this](const std::string& key, const std::string&) { cloudSaves_ += key == "UserData"; });
        // This is the manager's own record, not a copy, which lets the tests prepare state by
        // writing to it.
        user_ = GameDataManager2::GetData<UserData>();
    }
    ~Ledger() override { GameDataManager2::ResetForTesting(); }

    std::unique_ptr<Runtime::PreferenceStore> store_;
    Runtime::ScopedPreferenceStore useStore_;
    // Declared before the scope that installs it, so it exists when useClock_ is built.
    ManualWallClock clock_{DateTime(2024, 6, 1, 10, 0, 0)};
    ScopedWallClock useClock_;
    std::shared_ptr<UserData> user_;
    int cloudSaves_ = 0;
};

// The loser pays no more than he owns: with 3 x 100,000,000 against a total of 35, the amount is
// 3. The user's loss adds to the ledger and his win subtracts, so 300,000,000 less 350,000,000
// leaves -50,000,000. A ledger past its limit is set to the limit, 68 + 5 becoming 70, while the
// full 5 still changes hands.
TEST_F(Ledger, AmountThatChangesHandsAndItsBooking) {
    struct Case {
        const char* name;
        bool userLoses;
        Money winner, loser, total;
        // The ledger and the limit are the user's own, whichever side he is on in the case.
        Money ledgerBefore;
        Money limit;
        const char* amount;
        const char* ledgerAfter;
        bool lockout;
    };
    const Case cases[] = {
        {"user short of money", true, Eok(100), Eok(3), Eok(35), Money(), Eok(70), "300000000", "300000000",
         false},
        {"loss up to the limit", true, Eok(100), Eok(100), Eok(5), Eok(68), Eok(70), "500000000",
         "7000000000", true},
        {"win takes the ledger below zero", false, Eok(10), Eok(10), M("350000000"), Eok(3), Eok(350),
         "350000000", "-50000000", false},
        {"both sides short", true, Eok(2), Eok(1), Eok(35), Money(), Eok(350), "100000000", "100000000",
         false},
        {"lowered limit: the loss still changes hands", true, Eok(50), Eok(50), Eok(1), Eok(100), Eok(70),
         "100000000", "7000000000", true},
        {"a bankroll below zero owns nothing", true, Eok(50), Money(Money::GroupArrays{{2}, {5}}, true),
         Eok(1), Money(), Eok(70), "0", "0", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        user_->curTodayLoseMoney = c.ledgerBefore;
        user_->curMaxLimitLoseMoney = c.limit;
        // Marks the prepared ledger as today's; otherwise the booking could take it for an earlier
        // day's and start from zero.
        user_->lastAddedLoseMoneyTime = clock_.Now();
        // A date no lockout can end on under this clock, so any other value afterwards shows that
        // one was set.
        user_->curEndMaxLoseMoneyBanTime = DateTime(2000, 1, 1);
        const int savesBefore = cloudSaves_;
        const Money amount =
            GameUtil::GetMatchMoneyAndAddBanMoneyIfUserLose(c.userLoses, c.winner, c.loser, c.total);
        EXPECT_EQ(amount.ToDecimalString(), c.amount);
        EXPECT_FALSE(amount.isMinus);
        EXPECT_EQ(user_->curTodayLoseMoney.ToDecimalString(), c.ledgerAfter);
        EXPECT_EQ(user_->curEndMaxLoseMoneyBanTime != DateTime(2000, 1, 1), c.lockout);
        // Each settlement saves the record to the cloud once, also when the user wins or the
        // amount is 0.
        EXPECT_EQ(cloudSaves_, savesBefore + 1);
        // Nobody goes below zero through a game.
        Money loserAfter = c.loser;
        loserAfter.SubMoney(amount);
        // A loser who began below zero stays there, as nothing is taken from him; the check
        // applies to the others.
        if (!(c.loser < Money())) {
            EXPECT_GE(loserAfter, Money());
        }
    }
}

// At 10:00 six hours end at 16:00, so midnight is later and counts. At 20:00 they end at 02:00,
// past midnight. At 18:00 both fall on the same moment, and the last case crosses into a new year.
TEST_F(Ledger, LockoutEndsAtTheLaterOfMidnightAndSixHours) {
    struct Case {
        DateTime lossAt;
        DateTime until;
    };
    const Case cases[] = {
        {DateTime(2024, 6, 1, 10, 0, 0), DateTime(2024, 6, 2, 0, 0, 0)},
        {DateTime(2024, 6, 1, 20, 0, 0), DateTime(2024, 6, 2, 2, 0, 0)},
        {DateTime(2024, 6, 1, 17, 59, 59), DateTime(2024, 6, 2, 0, 0, 0)},
        {DateTime(2024, 6, 1, 18, 0, 0), DateTime(2024, 6, 2, 0, 0, 0)},
        {DateTime(2024, 12, 31, 23, 30, 0), DateTime(2025, 1, 1, 5, 30, 0)},
    };
    for (const auto& c : cases) {
        clock_.Set(c.lossAt);
        user_->curMaxLimitLoseMoney = Eok(70);
        // 69 + 2 passes the limit of 70, so every case triggers the lockout and leaves the ledger
        // at 70. The old end is not cleared between cases: the third one, ending at 00:00,
        // replaces the second one's 02:00.
        user_->curTodayLoseMoney = Eok(69);
        user_->lastAddedLoseMoneyTime = c.lossAt;
        GameUtil::GetMatchMoneyAndAddBanMoneyIfUserLose(true, Eok(100), Eok(100), Eok(2));
        EXPECT_EQ(user_->curEndMaxLoseMoneyBanTime, c.until) << c.lossAt.ToString();
        EXPECT_EQ(user_->curTodayLoseMoney.ToDecimalString(), "7000000000");
    }
}

TEST_F(Ledger, ANewDayStartsFromAnEmptyLedger) {
    clock_.Set(DateTime(2024, 12, 31, 23, 59, 0));
    user_->curTodayLoseMoney = Eok(60);
    user_->lastAddedLoseMoneyTime = clock_.Now();
    // Two minutes later, but across midnight: the 60 is dropped and just the new loss of 15 is
    // booked.
    clock_.Set(DateTime(2025, 1, 1, 0, 1, 0));
    GameUtil::GetMatchMoneyAndAddBanMoneyIfUserLose(true, Eok(100), Eok(100), Eok(15));
    EXPECT_EQ(user_->curTodayLoseMoney.ToDecimalString(), "1500000000");
    // Booking also moves the stamp to the present, which the next settlement compares with.
    EXPECT_EQ(user_->lastAddedLoseMoneyTime, DateTime(2025, 1, 1, 0, 1, 0));
    // The same day of the year a year later reads as the same day (only the day of the year counts).
    clock_.Set(DateTime(2026, 1, 1, 9, 0, 0));
    GameUtil::GetMatchMoneyAndAddBanMoneyIfUserLose(true, Eok(100), Eok(100), Eok(1));
    EXPECT_EQ(user_->curTodayLoseMoney.ToDecimalString(), "1600000000");
}

TEST_F(Ledger, LightningAwardWithAndWithoutABoost) {
    user_->lightning.val = 3;
    auto a = GameUtil::AddAndGetLightningCountWithScale(2);
    EXPECT_EQ(user_->lightning.val, 5);
    EXPECT_FALSE(a.isBoost);
    EXPECT_EQ(a.scaledLightningCount, 2);

    // The second value is the scale, the third the matches used and the fourth the matches
    // allowed. This boost has one match left, so 2 x 3 = 6 is credited and 5 becomes 11.
    user_->lightningBoostData = Data::LightningBoostData{0, 3, 1, 2};
    a = GameUtil::AddAndGetLightningCountWithScale(2);
    EXPECT_EQ(user_->lightning.val, 11);
    EXPECT_TRUE(a.isBoost);
    EXPECT_EQ(a.scaledLightningCount, 6);
    // The answer keeps the boost's final counts, although the record drops the boost in the same
    // call.
    EXPECT_EQ(a.curMatchCount, 2);
    EXPECT_EQ(a.maxMatchCount, 2);
    EXPECT_EQ(a.lightningScale, 3);
    EXPECT_FALSE(user_->lightningBoostData);  // used up: removed
    GameUtil::AddAndGetLightningCountWithScale(2);
    EXPECT_EQ(user_->lightning.val, 13);

    user_->lightningBoostData = Data::LightningBoostData{0, 0, 0, 5};  // a scale of 0 still credits the base
    a = GameUtil::AddAndGetLightningCountWithScale(2);
    EXPECT_EQ(a.scaledLightningCount, 2);
    EXPECT_EQ(user_->lightning.val, 15);
    ASSERT_TRUE(user_->lightningBoostData);
    // The match is used up from the boost even though its scale added nothing.
    EXPECT_EQ(user_->lightningBoostData->curMatchCount, 1);

    // With 5 of 5 matches used, the scale of 4 is not applied: 15 + 2 = 17, and the spent boost is
    // removed.
    user_->lightningBoostData = Data::LightningBoostData{0, 4, 5, 5};  // already used up
    a = GameUtil::AddAndGetLightningCountWithScale(2);
    EXPECT_FALSE(a.isBoost);
    EXPECT_EQ(user_->lightning.val, 17);
    EXPECT_FALSE(user_->lightningBoostData);
}

}  // namespace
