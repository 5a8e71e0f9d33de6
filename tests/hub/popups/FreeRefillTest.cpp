// The free refill on the held save record and a manual wall clock: the day's count, a new calendar day,
// a clock turned back, and the claim button pressed twice.
#include <gtest/gtest.h>

#include <algorithm>

#include "HubPopupsTestSupport.h"
#include "foundation/ui/PopupManager2.h"

namespace {

using Data::Money;
using DEZoveDaz::Util::DateTime;
using HubPopupsTest::HubScene;
using ZIDer::Popup::PopupManager2;

// The player at zero money asks for a refill at the time (pressing the claim button `presses` times);
// whether the money came, and the day's count afterwards.
std::pair<bool, int> Refill(HubScene& s, DateTime at, int presses = 1) {
    s.clock.Set(at);
    s.user->gameMoney->SetAllZero();
    PopupManager2::Instance()->ShowPopup("FreeRefillPopup", 0.0f);
    EXPECT_TRUE(s.StepUntilShowing("FreeRefillPopup"));
    for (int i = 0; i < presses; ++i)
        s.popups.freeRefill->OnPressedClaimButton();
    EXPECT_TRUE(s.SettleRewards());
    return {!s.user->gameMoney->IsZero(), s.user->freeRefillData.curRefillCount};
}

TEST(FreeRefill, TheDaysCountLimitsTheRefills) {
    HubScene s;
    const int max = s.Setting().freeRefillMaxCount;
    ASSERT_GE(max, 2);
    const DateTime day(2024, 6, 1, 9, 0, 0);
    int saves = s.cloudSaves;
    for (int i = 1; i <= max; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Refill(s, day.AddHours(i)), std::make_pair(true, i));
        EXPECT_EQ(*s.user->gameMoney, s.Setting().freeRefillMoney);
        EXPECT_EQ(s.cloudSaves - saves, 1);
        saves = s.cloudSaves;
    }
    EXPECT_EQ(Refill(s, day.AddHours(max + 1)), std::make_pair(false, max)) << "the day's refills are used";

    struct Step {
        const char* when;
        DateTime at;
        bool pays;
        int countAfter;
    };
    const Step steps[] = {
        {"23:59 of the same day", DateTime(2024, 6, 1, 23, 59, 0), false, max},
        {"00:01 of the next day starts again", DateTime(2024, 6, 2, 0, 1, 0), true, 1},
        {"turned back to the full day: counted on the later date", DateTime(2024, 6, 1, 23, 0, 0), true, 2},
        {"that later date goes on with its count", DateTime(2024, 6, 2, 8, 0, 0), max > 2, std::min(max, 3)},
        {"the same day of the year a year later is a new day", DateTime(2025, 6, 2, 0, 1, 0), true, 1},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.when);
        EXPECT_EQ(Refill(s, step.at), std::make_pair(step.pays, step.countAfter));
    }
}

TEST(FreeRefill, ATurnedBackClockNeverPaysPastTheDaysCount) {
    HubScene s;
    const int max = s.Setting().freeRefillMaxCount;
    const DateTime later(2024, 6, 3, 12, 0, 0);
    for (int i = 0; i < max; ++i)
        Refill(s, later.AddMinutes(i));
    const DateTime earlier(2024, 6, 2, 12, 0, 0);
    EXPECT_EQ(Refill(s, earlier), std::make_pair(false, max));
    EXPECT_EQ(Refill(s, earlier.AddHours(1)), std::make_pair(false, max));
    EXPECT_EQ(Refill(s, DateTime(2024, 6, 3, 18, 0, 0)), std::make_pair(false, max)) << "the same date";
    EXPECT_EQ(Refill(s, DateTime(2024, 6, 4, 0, 30, 0)), std::make_pair(true, 1)) << "the next date";
}

}  // namespace
