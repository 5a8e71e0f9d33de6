// The out-of-money road: a broke save arrives at the hub, is offered the angel packs, takes one, goes
// broke again and is offered the rebirth packs, case after case.
#include <gtest/gtest.h>

#include "OffersTestScene.h"
#include "engine/prefs/PreferenceStore.h"
#include "foundation/ui/PopupManager2.h"
#include "hub/popupscene/HubPopupScene.h"
#include "support/LogCapture.h"

namespace {

using Velk::Popup::AngelEventPopup;
using Velk::Popup::RebirthEventPopup;
using ZIDer::Popup::PopupManager2;

HubPopupTest::SceneOptions Broke() {
    HubPopupTest::SceneOptions o;
    o.prepareSave = [](Data::UserData& u) { u.gameMoney->SetAllZero(); };
    return o;
}

// The broke save's hub.
struct OffersScene : OffersTest::OffersScene {
    OffersScene() : OffersTest::OffersScene(Broke()) {}
    // The hub's show at zero money: the offer check, then the zero-money offers it queues after it.
    void ArriveAtHub() {
        Velk::Popup::CheckAndShowAngelOrRebirthPopup();
        PopupManager2::Instance()->AddWaitingPopupQueue("FreeRefillPopup", 0.0f);
        PopupManager2::Instance()->AddWaitingPopupQueue("CapsuleEventPopup", 0.0f);
    }
    // The queue opens the first waiting offer once nothing shows.
    bool OfferOpens(const std::string& name) {
        return h.StepUntil(
            [&] {
                auto* p = PopupManager2::Instance()->Find(name);
                return p != nullptr && p->IsShown && Showing(name);
            },
            192);
    }
};

TEST(OutOfMoney, TheAngelThenTheRebirthCasesInTurnEachOncePerTimeTheMoneyRunsOut) {
    OffersScene s;
    // First arrival broke: the angel offer, then the refill and capsule offers behind it.
    s.ArriveAtHub();
    EXPECT_EQ(s.Waiting(),
              (std::vector<std::string>{"AngelEventPopup", "FreeRefillPopup", "CapsuleEventPopup"}));
    EXPECT_TRUE(s.Saved().isShowedRebirthPopup.val);
    ASSERT_TRUE(s.OfferOpens("AngelEventPopup"));

    // Promo 1, pressed twice: one grant of 2억 3000만 and 5 gems; the other zero-money offers are gone.
    // (A granting tap starts the hide at once, so the harness may find the button no longer pressable.)
    s.Tap("AngelEventPopup/Popup/Promo01/BuyButton");
    s.popups.angel->OnPressedPromo01BuyButton();  // a second press before the popup has gone
    ASSERT_TRUE(s.h.StepUntil([&] { return !s.Showing("AngelEventPopup"); }, 64));
    EXPECT_EQ(s.Saved().gameMoney->ToDecimalString(), "230000000");
    EXPECT_EQ(s.Saved().diamond.val, 5);
    EXPECT_EQ(s.rewards.shown, (std::vector<std::string>{"coin 2억3000만냥", "gem 5 icon 0 first"}));
    EXPECT_TRUE(s.Waiting().empty());
    EXPECT_EQ(Runtime::Preferences::Store().GetInt(Velk::Popup::kAngelGrantedKey), 1);

    // Back at the hub with money: nothing is offered.
    s.ArriveAtHub();
    EXPECT_EQ(s.Waiting(), (std::vector<std::string>{"FreeRefillPopup", "CapsuleEventPopup"}));
    PopupManager2::Instance()->waitingPopupQueue.clear();

    // Broke again (a loss to zero clears the flag): the rebirth offer, first case.
    for (int round = 0; round < 3; ++round) {
        s.user->gameMoney->SetAllZero();
        s.user->isShowedRebirthPopup.val = false;
        s.rewards.shown.clear();
        s.ArriveAtHub();
        ASSERT_EQ(s.Waiting().front(), "RebirthEventPopup");
        ASSERT_TRUE(s.OfferOpens("RebirthEventPopup"));
        const int shownCase = round % 2;
        EXPECT_EQ(s.popups.rebirth->CurCaseIndex(), shownCase);
        EXPECT_EQ(s.Saved().rebirthCaseIndex.val, 1 - shownCase);
        EXPECT_EQ(s.popups.rebirth->animationIn, "In_Case_" + std::to_string(shownCase + 1));
        const std::string group = "RebirthEventPopup/Popup/Case_" + std::to_string(shownCase + 1);
        EXPECT_TRUE(s.h.Find("PopupCanvas/PopupRoot/" + group)->activeSelf());
        s.Tap(group + "/Promo01/BuyButton");
        if (shownCase == 0) {
            s.popups.rebirth->OnPressedCase01Promo01BuyButton();
        } else {
            s.popups.rebirth->OnPressedCase02Promo01BuyButton();
        }
        ASSERT_TRUE(s.h.StepUntil([&] { return !s.Showing("RebirthEventPopup"); }, 64));
        const Data::UserData saved = s.Saved();
        if (shownCase == 0) {
            EXPECT_EQ(saved.gameMoney->ToDecimalString(), "1750000000");
            EXPECT_EQ(s.rewards.shown,
                      (std::vector<std::string>{"coin 17억5000만냥", "gem 10 icon 0 first"}));
        } else {
            EXPECT_EQ(saved.gameMoney->ToDecimalString(), "300000000");
            EXPECT_EQ(s.rewards.shown, (std::vector<std::string>{"coin 3억냥", "gem 3 icon 0 first"}));
        }
        EXPECT_TRUE(s.Waiting().empty()) << "the refill and capsule offers are removed";
    }
}

TEST(OutOfMoney, ArrivingBrokeTwiceWithoutALossQueuesTheOfferOnce) {
    OffersScene s;
    Velk::Popup::CheckAndShowAngelOrRebirthPopup();
    Velk::Popup::CheckAndShowAngelOrRebirthPopup();
    EXPECT_EQ(s.Waiting(), (std::vector<std::string>{"AngelEventPopup"}));
}

TEST(OutOfMoney, ClosingNeedsTheConfirmationAndGrantsNothing) {
    OffersScene s;
    Runtime::Preferences::Store().SetInt(Velk::Popup::kAngelGrantedKey, 1);
    s.ArriveAtHub();
    ASSERT_TRUE(s.OfferOpens("RebirthEventPopup"));
    s.PressBack();
    s.h.Step();
    EXPECT_TRUE(s.Showing("RebirthEventPopup"));
    EXPECT_TRUE(s.h.Find("PopupCanvas/PopupRoot/RebirthEventPopup/Popup/ReCheckSection")->activeSelf());
    s.PressBack();  // the back key with the confirmation showing closes the offer
    ASSERT_TRUE(s.h.StepUntil([&] { return !s.Showing("RebirthEventPopup"); }, 64));
    EXPECT_TRUE(s.Saved().gameMoney->IsZero());
    EXPECT_TRUE(s.rewards.shown.empty());
}

TEST(OutOfMoney, ASavedCaseOutsideTheCasesShowsTheFirstWithAWarning) {
    OffersScene s;
    Runtime::Preferences::Store().SetInt(Velk::Popup::kAngelGrantedKey, 1);
    s.user->rebirthCaseIndex.val = 7;
    ZanpoTest::LogCapture log;
    s.ArriveAtHub();
    EXPECT_EQ(log.Count("RebirthEventPopup: the saved case 7 does not exist; the first case shows"), 1);
    EXPECT_EQ(s.popups.rebirth->CurCaseIndex(), 0);
    EXPECT_EQ(s.Saved().rebirthCaseIndex.val, 1);
}

}  // namespace
