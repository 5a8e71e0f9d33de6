// The daily gifts on the held save record and a manual wall clock: one claim a calendar day while a
// subscription runs, none after the clock is turned back or far ahead, queued claims shown in order.
#include <gtest/gtest.h>

#include "HubPopupsTestSupport.h"
#include "foundation/ui/PopupManager2.h"
#include "support/LogCapture.h"

namespace {

using Data::Money;
using DEZoveDaz::Util::DateTime;
using HubPopupsTest::HubScene;
using HubPopupsTest::kMan;
using HubPopupsTest::Won;
using Velk::Popup::DailyGiftData;
using Velk::Popup::DailyGiftPopup;
using Velk::Popup::GiftMoneyType;
using ZIDer::Popup::PopupManager2;

// checkDailyMoneyTime is left at its default, which the record treats as never claimed; the
// clock-ahead test reads it back as DateTime().
Data::MoneySubscribeData MoneySub(const std::string& name, std::int64_t daily, DateTime end) {
    Data::MoneySubscribeData sub;
    sub.subName = name;
    sub.moneyIndex = 0;
    sub.moneySpriteIdx = 0;
    sub.endDailyMoneyTime = end;
    sub.dailyMoney = Won(daily);
    return sub;
}

// Queues the claim as the hub screen does and lets it show and be claimed; the money paid.
Money QueueAndClaim(HubScene& s, const Data::MoneySubscribeData& sub) {
    // A copy, because gameMoney is the live balance that the claim changes.
    const Money before = *s.user->gameMoney;
    auto* gift = PopupManager2::Instance()->AddWaitingPopupQueue<DailyGiftPopup>(0.0f);
    gift->UpdateData(DailyGiftData{GiftMoneyType::Gold, sub.subName, sub.endDailyMoneyTime}, sub.dailyMoney,
                     sub.moneySpriteIdx, sub);
    // Stepping comes before the press because a queued popup has to reach the showing list before
    // its button means anything.
    EXPECT_TRUE(s.StepUntilShowing("DailyGiftPopup"));
    s.popups.dailyGift->OnPressedClaimButton();
    // Presses OK on any reward popup and waits for the queue to empty, so the balance is final and
    // the next call starts with nothing left over.
    EXPECT_TRUE(s.SettleRewards());
    Money paid = *s.user->gameMoney;
    // SubMoney works in place on the copy, leaving the record alone. A refused claim therefore
    // returns zero, which the tests compare with Money().
    paid.SubMoney(before);
    return paid;
}

TEST(DailyGift, OneClaimADayAndNoneAfterTheClockIsTurnedBack) {
    HubScene s;
    const DateTime start = s.clock.Now();
    s.user->moneySubscribeDataList = {MoneySub("골드 플러스", 3000 * kMan, start.AddDays(30))};
    struct Step {
        const char* when;
        DateTime at;
        bool pays;
    };
    // The scene's clock starts at 10:00 on 2024-06-01, so the next morning is 07:00 on 06-02, only
    // 21 hours after the first claim. It must still pay, which ties the rule to the calendar date
    // and not to 24 hours passing. The two turned-back steps fall on 06-01 at 16:00 and on 05-31,
    // both before the last claim, and the third day shows that those refusals do not block later
    // claims.
    const Step steps[] = {
        {"the first day", start, true},
        {"later the same day", start.AddHours(5), false},
        {"the next morning", start.AddDays(1).Date().AddHours(7), true},
        {"turned back to the first day", start.AddHours(6), false},
        {"turned back to the day before", start.AddDays(-1), false},
        {"the third day", start.AddDays(2), true},
    };
    // Counts from here, so saves made while the scene was set up do not matter.
    int cloudSaves = s.cloudSaves;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.when);
        s.clock.Set(step.at);
        // Reads the entry from the record again on each step, so it carries the check time left by
        // earlier claims.
        const Money paid = QueueAndClaim(s, s.user->moneySubscribeDataList.front());
        EXPECT_EQ(paid, step.pays ? Won(3000 * kMan) : Money());
        EXPECT_EQ(s.cloudSaves - cloudSaves, step.pays ? 1 : 0) << "the claim and the money in one save";
        cloudSaves = s.cloudSaves;
        if (step.pays) {
            // The full time is stored, hour included, not only the date.
            EXPECT_EQ(s.user->moneySubscribeDataList.front().checkDailyMoneyTime, step.at);
        }
    }
}

TEST(DailyGift, AClockFarAheadPaysNothingAndTheClaimStaysForItsDay) {
    HubScene s;
    const DateTime start = s.clock.Now();
    s.user->moneySubscribeDataList = {
        MoneySub("슈퍼 골드 플러스", 1 * HubPopupsTest::kEok, start.AddDays(30))};
    // Has to exist before the claim, since the refusal is expected to log exactly one matching
    // line.
    ZanpoTest::LogCapture log;
    s.clock.Set(DateTime::MaxValue());
    EXPECT_EQ(QueueAndClaim(s, s.user->moneySubscribeDataList.front()), Money());
    EXPECT_EQ(log.Count("ran until", false), 1) << log.Joined();
    // A refused claim must not stamp the record. A stamp from the far future would make each real
    // day look like a clock turned back, and the claim at `start` below would then be refused.
    EXPECT_EQ(s.user->moneySubscribeDataList.front().checkDailyMoneyTime, DateTime());
    s.clock.Set(start);
    EXPECT_EQ(QueueAndClaim(s, s.user->moneySubscribeDataList.front()), Won(1 * HubPopupsTest::kEok));
}

TEST(DailyGift, QueuedClaimsShowInOrderEachWithItsOwnData) {
    HubScene s;
    const DateTime start = s.clock.Now();
    s.user->moneySubscribeDataList = {MoneySub("골드 플러스", 3000 * kMan, start.AddDays(10)),
                                      MoneySub("슈퍼 골드 플러스", 15000 * kMan, start.AddDays(20))};
    Data::GemSubscribeData gems;
    gems.gemIndex = 4;
    gems.dailyGem = 10;
    gems.endDailyGemTime = start.AddDays(5);
    s.user->gemSubscribeDataList = {gems};
    const int gemsBefore = s.user->diamond.val;
    const Money moneyBefore = *s.user->gameMoney;

    PopupManager2* queue = PopupManager2::Instance();
    // All three are queued before a single frame is stepped. They are shown by the same dailyGift
    // popup, so each queue entry has to keep its own data; if the last UpdateData won, the first
    // title checked below would already be wrong.
    for (const auto& sub : s.user->moneySubscribeDataList) {
        queue->AddWaitingPopupQueue<DailyGiftPopup>(0.0f)->UpdateData(
            {GiftMoneyType::Gold, sub.subName, sub.endDailyMoneyTime}, sub.dailyMoney, sub.moneySpriteIdx,
            sub);
    }
    queue->AddWaitingPopupQueue<DailyGiftPopup>(0.0f)->UpdateData(
        {GiftMoneyType::Diamond, "VIP 패키지", gems.endDailyGemTime}, gems.dailyGem, 0, gems);
    // The clock starts on 2024-06-01.
    const std::pair<std::string, std::string> shown[] = {{"골드 플러스", "기간: 2024년 06월 11일 까지"},
                                                         {"슈퍼 골드 플러스", "기간: 2024년 06월 21일 까지"},
                                                         {"VIP 패키지", "기간: 2024년 06월 06일 까지"}};
    for (const auto& [title, endText] : shown) {
        SCOPED_TRACE(title);
        // Reward popups from the previous claim may stand between two gifts, so they are pressed
        // away while waiting.
        ASSERT_TRUE(s.StepPressingRewards([&] { return s.Showing("DailyGiftPopup"); }));
        EXPECT_EQ(s.popups.dailyGift->titleText->text(), title);
        EXPECT_EQ(s.popups.dailyGift->endTimeText->text(), endText);
        s.popups.dailyGift->OnPressedBackKey();  // the back key claims like the button
        // Waits until this gift has left the list; otherwise the next turn would find it still
        // showing and compare the old title.
        ASSERT_TRUE(s.StepPressingRewards([&] { return !s.Showing("DailyGiftPopup"); }));
    }
    ASSERT_TRUE(s.SettleRewards());
    Money expected = moneyBefore;
    // 3000 + 15000 = 18000 man, which is 180,000,000 for the two gold gifts together.
    expected.AddMoney(Won(18000 * kMan));
    EXPECT_EQ(*s.user->gameMoney, expected);
    EXPECT_EQ(s.user->diamond.val, gemsBefore + 10);
}

}  // namespace
