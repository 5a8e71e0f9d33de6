// Every grant button pressed twice in one showing, and grants queued twice, pay once.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "HubPopupsTestSupport.h"
#include "foundation/ui/PopupManager2.h"
#include "support/LogCapture.h"

namespace {

using Data::Money;
using HubPopupsTest::HubScene;
using HubPopupsTest::kMan;
using HubPopupsTest::Won;
using Velk::Popup::DailyGiftData;
using Velk::Popup::DailyGiftPopup;
using Velk::Popup::GiftMoneyType;
using ZIDer::Popup::PopupManager2;

// What a grant changes.
struct Holdings {
    Money money;
    int gems = 0;
    // Counts the collections the rent screen was asked for, so a second request is noticed even if
    // it brought no money.
    std::size_t rents = 0;
    bool operator==(const Holdings&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// Holdings. A failed comparison then prints readable amounts.
void PrintTo(const Holdings& h, std::ostream* out) {
    *out << "money " << h.money.ToDecimalString() << ", gems " << h.gems << ", rents " << h.rents;
}

Holdings Now(HubScene& s) {
    return {*s.user->gameMoney, s.user->diamond.val, s.screen->multiples.size()};
}

// Shows the popup and waits until it is listed.
void Open(HubScene& s, const char* popup) {
    PopupManager2::Instance()->ShowPopup(popup, 0.0f);
    // ASSERT needs a function returning void and leaves only this helper; the caller's remaining
    // lines still run after a failure.
    ASSERT_TRUE(s.StepUntilShowing(popup)) << popup;
}

void QueueMoneyGift(const Data::MoneySubscribeData& sub) {
    PopupManager2::Instance()->AddWaitingPopupQueue<DailyGiftPopup>(0.0f)->UpdateData(
        DailyGiftData{GiftMoneyType::Gold, sub.subName, sub.endDailyMoneyTime}, sub.dailyMoney, 0, sub);
}

// Unlike the money gift, no subscription record is handed over; the popup gets just the title, the
// end time and 5,000,000 to pay.
void QueueInsurance(HubScene& s) {
    PopupManager2::Instance()->AddWaitingPopupQueue<DailyGiftPopup>(0.0f)->UpdateData(
        DailyGiftData{GiftMoneyType::Gold, "보험금 지급", s.user->insuranceData.endInsuranceTime},
        Won(500 * kMan));
}

// Claims the daily gift each time it shows, `shows` times (pressing OK on the rewards between).
void ClaimEachGift(HubScene& s, int shows) {
    // The gift is expected to show each time, even when a repeated claim pays nothing. Waiting for
    // it to disappear keeps one showing from being counted as two.
    for (int i = 0; i < shows; ++i) {
        ASSERT_TRUE(s.StepPressingRewards([&] { return s.Showing("DailyGiftPopup"); }));
        s.popups.dailyGift->OnPressedClaimButton();
        ASSERT_TRUE(s.StepPressingRewards([&] { return !s.Showing("DailyGiftPopup"); }));
    }
}

// For each case the test runs setUp, then twice, then once. As `once` runs last, it can read
// results that exist only after the grant, such as the amount a capsule drew.
struct Grant {
    const char* name;
    std::function<void(HubScene&)> setUp;
    std::function<void(HubScene&)> twice;            // the grant, pressed or queued twice
    std::function<void(HubScene&, Holdings&)> once;  // what one grant adds to the holdings
};

Data::MoneySubscribeData GoldPlus(HubScene& s) {
    Data::MoneySubscribeData sub;
    sub.subName = "골드 플러스";
    sub.dailyMoney = Won(3000 * kMan);
    // Ends 30 days after the scene's own clock, so the subscription is running whatever date the
    // scene starts on.
    sub.endDailyMoneyTime = s.clock.Now().AddDays(30);
    return sub;
}

// The lambdas capture nothing and get the scene as an argument, so the table can be shared while
// each case has a scene of its own. An ASSERT inside one ends only that lambda.
const Grant kGrants[] = {
    {"the daily gift's claim button", [](HubScene& s) { s.user->moneySubscribeDataList = {GoldPlus(s)}; },
     [](HubScene& s) {
         QueueMoneyGift(s.user->moneySubscribeDataList.front());
         ASSERT_TRUE(s.StepUntilShowing("DailyGiftPopup"));
         s.popups.dailyGift->OnPressedClaimButton();
         // No frame is stepped between the presses, so the second one reaches the popup in the
         // same showing.
         s.popups.dailyGift->OnPressedClaimButton();
     },
     [](HubScene&, Holdings& h) { h.money.AddMoney(Won(3000 * kMan)); }},
    {"the same daily gift queued twice", [](HubScene& s) { s.user->moneySubscribeDataList = {GoldPlus(s)}; },
     [](HubScene& s) {
         QueueMoneyGift(s.user->moneySubscribeDataList.front());
         QueueMoneyGift(s.user->moneySubscribeDataList.front());
         ClaimEachGift(s, 2);
     },
     [](HubScene&, Holdings& h) { h.money.AddMoney(Won(3000 * kMan)); }},
    {"the insurance payout queued twice",
     [](HubScene& s) {
         // The holdings are read after setUp, so emptying the balance here does not count as a
         // change.
         s.user->gameMoney->SetAllZero();
         s.user->insuranceData.endInsuranceTime = s.clock.Now().AddDays(10);
     },
     [](HubScene& s) {
         QueueInsurance(s);
         QueueInsurance(s);
         ClaimEachGift(s, 2);
     },
     [](HubScene&, Holdings& h) { h.money.AddMoney(Won(500 * kMan)); }},
    {"the free refill's claim button", [](HubScene& s) { s.user->gameMoney->SetAllZero(); },
     [](HubScene& s) {
         Open(s, "FreeRefillPopup");
         s.popups.freeRefill->OnPressedClaimButton();
         s.popups.freeRefill->OnPressedClaimButton();
     },
     [](HubScene& s, Holdings& h) { h.money.AddMoney(s.Setting().freeRefillMoney); }},
    {"the rent offer's earn button",
     [](HubScene& s) {
         s.user->haveBuildingIndexList = {0, 1};
     },
     [](HubScene& s) {
         Open(s, "EarnMoneyEventPopup");
         s.popups.earnMoneyEvent->OnPressedEarnButton();
         s.popups.earnMoneyEvent->OnPressedEarnButton();
     },
     [](HubScene&, Holdings& h) {
         // Both owned buildings at multiple 1, worked out with the same helper that RentScreen
         // uses to pay.
         h.money.AddMoney(Zanpo::Util::VelkGameUtil::AddAllBuildingMoney({0, 1}, 1));
         h.rents += 1;
     }},
    {"the rent offer shown twice",
     [](HubScene& s) {
         s.user->haveBuildingIndexList = {0, 1};
     },
     [](HubScene& s) {
         // Here the repeat is a whole second showing, not a second press. The first collection
         // restarted the rent cooldown and nothing in this case sets the wall clock, so the second
         // showing must add neither money nor a rent request.
         for (int i = 0; i < 2; ++i) {
             Open(s, "EarnMoneyEventPopup");
             s.popups.earnMoneyEvent->OnPressedEarnButton();
             ASSERT_TRUE(s.StepUntilQuiet());
         }
     },
     [](HubScene&, Holdings& h) {
         h.money.AddMoney(Zanpo::Util::VelkGameUtil::AddAllBuildingMoney({0, 1}, 1));
         h.rents += 1;
     }},
    {"the rent multiple's OK button", [](HubScene& s) { s.user->haveBuildingIndexList = {0}; },
     [](HubScene& s) {
         // The 3 is the rent multiple, matched by the 3 in the expected amount below.
         PopupManager2::Instance()->ShowPopup<Velk::Popup::SuccessEarnMoneyPopup>(0.0f)->UpdateData(3);
         ASSERT_TRUE(s.StepUntilShowing("SuccessEarnMoneyPopup"));
         s.popups.successEarnMoney->OnPressedOkButton();
         s.popups.successEarnMoney->OnPressedOkButton();
     },
     [](HubScene&, Holdings& h) {
         h.money.AddMoney(Zanpo::Util::VelkGameUtil::AddAllBuildingMoney({0}, 3));
         h.rents += 1;
     }},
    {"a gold capsule's buy button", [](HubScene& s) { s.user->diamond.val = 100; },
     [](HubScene& s) {
         s.popups.gachaSection->OnPressedGoldCapsule(1);
         s.popups.gachaSection->OnPressedGoldCapsule(1);
     },
     [](HubScene& s, Holdings& h) {
         h.gems -= s.Setting().GetCapsuleGachaData(Velk::Sdb::CapsuleType::GoldCapsule).gemPrice;
         // The prize is random, so the expected money is read from the popup that opened the
         // capsule; at(0) throws if nothing was drawn. The gem price must have been taken once as
         // well.
         h.money.AddMoney(s.popups.openCapsule->RandomGetMoneyList().at(0));
     }},
};

TEST(GrantOnce, EveryGrantPressedOrQueuedTwicePaysOnce) {
    for (const Grant& grant : kGrants) {
        SCOPED_TRACE(grant.name);
        HubScene s;
        ZanpoTest::LogCapture quiet;
        grant.setUp(s);
        // Taken after setUp and before the grant, so it is the baseline to which one grant is
        // added.
        Holdings expected = Now(s);
        grant.twice(s);
        EXPECT_TRUE(s.SettleRewards());
        // Runs after the rewards have settled but before the comparison, while the scene still
        // holds the drawn prize and the settings.
        grant.once(s, expected);
        EXPECT_EQ(Now(s), expected);
    }
}

}  // namespace
