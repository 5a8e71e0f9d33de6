// Every watch-an-ad offer of the hub acts only on a rewarded end of its own placement: an unrewarded end
// leaves it open (and lets the player ask again), an end of another placement is not its video's, and a
// video's second end changes nothing.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "HubPopupsTestSupport.h"
#include "foundation/ui/PopupManager2.h"
#include "hub/economy/HubAds.h"

namespace {

using Data::Money;
using HubPopupsTest::HubScene;
using HubPopupsTest::kMan;
using HubPopupsTest::Won;
using Zanpo::Util::HubRewardPlacement;
using ZIDer::Popup::PopupManager2;

// What an offer may change: the money, the gems, the rent paid and the popups open or waiting.
std::string State(HubScene& s) {
    // Puts everything into one string, so a single comparison catches a change in any part,
    // including the order of the popups. The rent part is the number of recorded multiples, not
    // their values.
    std::ostringstream out;
    out << "money " << s.user->gameMoney->ToDecimalString() << " gems " << s.user->diamond.val << " rent "
        << s.screen->multiples.size() << " showing";
    for (const auto& name : PopupManager2::Instance()->showingPopupList)
        out << " " << name;
    out << " waiting";
    for (const auto& entry : PopupManager2::Instance()->waitingPopupQueue)
        out << " " << entry.popupName;
    return out.str();
}

// One row of the table the test below runs through. setUp runs before the popup is shown, press
// asks for the video, and paid runs directly after the rewarded end, before the flow has settled.
struct Offer {
    const char* popup;
    const char* placement;
    // Another placement of the hub, so an end carrying it is a valid one that merely belongs to a
    // different offer.
    const char* foreignPlacement;
    std::function<void(HubScene&)> setUp;
    std::function<void(HubScene&)> press;
    // After the rewarded end: what shows that the offer paid.
    std::function<void(HubScene&, const Money& moneyBefore)> paid;
};

// The first two offers share one placement and differ in popup and amount, so each runs in a scene
// of its own.
const Offer kOffers[] = {
    {"CoinEventPopup", HubRewardPlacement::CoinEvent, HubRewardPlacement::EarnMultipleEvent,
     [](HubScene& s) { *s.user->gameMoney = Won(200 * kMan); },  // 초수: 20 %
     [](HubScene& s) { s.popups.coinEvent->OnPressedShowAdButton(); },
     [](HubScene& s, const Money&) {
         // 200만 plus 20 % of it, 40만, is 240만. No step has run since the end of the video, so the
         // money must be paid inside its callback and the reward popup only follows.
         EXPECT_EQ(*s.user->gameMoney, Won(240 * kMan));
         EXPECT_TRUE(s.StepUntilShowing("RewardCoinPopup"));
     }},
    {"CoinEventClaimPopup", HubRewardPlacement::CoinEvent, HubRewardPlacement::FreeCapsule,
     [](HubScene& s) { *s.user->gameMoney = Won(30 * kMan); },  // 하수: a flat 30000
     [](HubScene& s) { s.popups.coinEventClaim->OnPressedShowAdButton(); },
     [](HubScene& s, const Money&) {
         // 30만 plus the flat 3만 is 33만.
         EXPECT_EQ(*s.user->gameMoney, Won(33 * kMan));
         EXPECT_TRUE(s.StepUntilShowing("RewardCoinPopup"));
     }},
    {"EarnMoneyEventPopup", HubRewardPlacement::EarnMultipleEvent, HubRewardPlacement::CoinEvent,
     [](HubScene& s) {
         // Five buildings: the multiple below is looked up with 5 and the expected rent is summed
         // over the same five indices.
         s.user->haveBuildingIndexList = {0, 1, 2, 3, 4};
     },
     [](HubScene& s) { s.popups.earnMoneyEvent->OnPressedAdButton(); },
     [](HubScene& s, const Money& before) {
         // This offer goes through a popup of its own, and the money is compared after its OK has
         // been pressed.
         ASSERT_TRUE(s.StepUntilShowing("SuccessEarnMoneyPopup"));
         s.popups.successEarnMoney->OnPressedOkButton();
         const int multiple = s.Setting().GetEarnMoneyMultipleArr(5);
         EXPECT_EQ(s.screen->multiples, std::vector<int>{multiple});
         Money expected = before;
         expected.AddMoney(Zanpo::Util::VelkGameUtil::AddAllBuildingMoney({0, 1, 2, 3, 4}, multiple));
         EXPECT_EQ(*s.user->gameMoney, expected);
     }},
    {"CapsuleEventPopup", HubRewardPlacement::FreeCapsule, HubRewardPlacement::CoinEvent,
     [](HubScene&) { PopupManager2::Instance()->AddWaitingPopupQueue("FreeRefillPopup", 0.0f); },
     [](HubScene& s) { s.popups.capsuleEvent->OnPressedFreeGachaButton(); },
     [](HubScene& s, const Money& before) {
         // The refill was queued in setUp and is therefore part of the compared state: ends that
         // pay nothing must leave the queue as it was, and the rewarded one must empty it before
         // any step runs.
         EXPECT_TRUE(PopupManager2::Instance()->waitingPopupQueue.empty()) << "the free refill is taken out";
         ASSERT_TRUE(s.StepUntilShowing("OpenCapsulePopup"));
         EXPECT_FALSE(s.Showing("CapsuleEventPopup"));
         Money expected = before;
         // The amount is read back from the capsule popup, so the check holds whichever prize came
         // up.
         expected.AddMoney(s.popups.openCapsule->RandomGetMoneyList().at(0));
         EXPECT_EQ(*s.user->gameMoney, expected);
     }},
};

// Takes each offer through the ends in a fixed order: foreign, unrewarded, rewarded, then
// repeated. The steps build on each other, as the second video can be asked for only after the
// first has ended.
TEST(WatchAdOffers, OnlyARewardedEndOfTheOwnPlacementPays) {
    for (const Offer& offer : kOffers) {
        SCOPED_TRACE(offer.popup);
        HubScene s;
        s.ads.ready = {offer.placement};
        offer.setUp(s);
        PopupManager2::Instance()->ShowPopup(offer.popup, 0.0f);
        ASSERT_TRUE(s.StepUntilShowing(offer.popup));
        // Taken after setUp and after the popup has appeared, because both alter the state. The
        // later comparisons are against this moment.
        const std::string open = State(s);
        const Money before = *s.user->gameMoney;

        offer.press(s);
        ASSERT_EQ(s.ads.shown, std::vector<std::string>{offer.placement});
        // The end is reported as rewarded, so the placement name alone must make the offer ignore
        // it.
        s.ads.EndLast(offer.foreignPlacement, true);
        s.h.StepSeconds(0.5);
        EXPECT_EQ(State(s), open) << "an end of another placement";
        // The foreign end must not clear the offer's wait for its own video, so this press shows
        // no second one.
        offer.press(s);
        EXPECT_EQ(s.ads.shown.size(), 1u) << "the video is still on its way";

        s.ads.EndLast(offer.placement, false);
        s.h.StepSeconds(0.5);
        EXPECT_EQ(State(s), open) << "an end without a reward";
        offer.press(s);
        ASSERT_EQ(s.ads.shown.size(), 2u) << "the player may ask again";

        s.ads.EndLast(offer.placement, true);
        offer.paid(s, before);
        // The second snapshot has to wait for the flow to come to rest, or its own remaining steps
        // would look like an effect of the repeated end.
        s.h.StepSeconds(4.0);  // the flow after the reward settles (the reward popup waits for its OK)
        const std::string paid = State(s);
        s.ads.EndLast(offer.placement, true);
        // The line above repeats the end of the second video. This one calls the first video's
        // callback, which already had its unrewarded end, now with a reward.
        s.ads.ends.front()(offer.placement, true);
        s.h.StepSeconds(0.5);
        EXPECT_EQ(State(s), paid) << "a second end of the same video";
    }
}

}  // namespace

namespace {

// The percentage is fixed when the offer is shown, but the balance is the one held at the reward:
// 20 % of 3000만 is 600만, giving 3600만. The newer 15 % would give 3450만, and 20 % of the old
// balance 3040만.
TEST(WatchAdOffers, ThePercentOfferPaysItsShownPercentOfTheMoneyAtTheReward) {
    HubScene s;
    s.ads.ready = {HubRewardPlacement::CoinEvent};
    *s.user->gameMoney = Won(200 * kMan);  // 초수: 20 %
    PopupManager2::Instance()->ShowPopup("CoinEventPopup", 0.0f);
    ASSERT_TRUE(s.StepUntilShowing("CoinEventPopup"));
    EXPECT_EQ(s.popups.coinEvent->percentText->text(), "20%");
    // The preview is the balance after the reward, 200만 + 40만, not the amount won.
    EXPECT_EQ(s.popups.coinEvent->nextText->text(), "240만냥");
    s.popups.coinEvent->OnPressedShowAdButton();
    *s.user->gameMoney = Won(3000 * kMan);  // meanwhile 고수, whose offer is 15 %
    s.ads.EndLast(HubRewardPlacement::CoinEvent, true);
    EXPECT_EQ(*s.user->gameMoney, Won(3600 * kMan));
    ASSERT_TRUE(s.StepUntilShowing("RewardCoinPopup"));
    // The reward popup lists the amount won, 600만, and not the new balance.
    EXPECT_EQ(s.popups.rewardCoin->CurMoneyList(), std::vector<Money>{Won(600 * kMan)});
}

}  // namespace
