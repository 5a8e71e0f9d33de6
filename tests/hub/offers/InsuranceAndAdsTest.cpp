// The all-in insurance granted from the shop's items tab and shown by the hub's insurance button, and the
// removal of ads, through the real popups.
#include <gtest/gtest.h>

#include "OffersTestScene.h"
#include "foundation/ui/PopupManager2.h"
#include "hub/popupscene/HubPopupScene.h"
#include "platform/ads/FakeAdMediation.h"
#include "services/ads/AdManager.h"

namespace {

using ZIDer::Popup::PopupManager2;

using OffersTest::OffersScene;

// Each test opens a popup through the queue, taps its buttons by path and then checks the saved
// user data along with what the player sees. Handlers are also called directly after a tap, to
// show that a purchase takes effect once even when a second press gets past the button. The
// scene's reward recorder and the callbacks given to the popups do the counting.
TEST(Insurance, AGrantFromTheItemsTabRunsThirtyDaysAndPressingTwiceGrantsOnce) {
    OffersScene s;
    int cellLayouts = 0;
    s.popups.insuranceDetail->UpdateData([&] { ++cellLayouts; });
    ASSERT_TRUE(s.ShowAndWait("InsuranceDetailPopup"));
    s.Tap("InsuranceDetailPopup/Popup/InsuranceBuyButton");
    s.popups.insuranceDetail->OnPressedInsuranceBuyButton();  // a second press before the popup has gone
    ASSERT_TRUE(s.h.StepUntil([&] { return !s.Showing("InsuranceDetailPopup"); }, 64));
    EXPECT_EQ(cellLayouts, 1);
    EXPECT_EQ(s.rewards.shown,
              (std::vector<std::string>{"item 잔포벨크 올인 보험! / 올인 보험 30일 icon 0"}));
    // Thirty days from 1 June 2024, 10:00 end on 1 July at the same hour: the time of day is kept,
    // though the info popup prints only the date.
    EXPECT_EQ(s.Saved().insuranceData.endInsuranceTime, DEZoveDaz::Util::DateTime(2024, 7, 1, 10, 0, 0));

    ASSERT_TRUE(s.ShowAndWait("InsuranceInfoPopup"));
    EXPECT_EQ(s.popups.insuranceInfo->periodText->text(), "기간: 2024년 07월 01일 까지");
}

TEST(Insurance, TheBackKeyFirstHidesAShownPayoutTable) {
    OffersScene s;
    // Both popups carry the same table under the same child names, so one loop covers them.
    for (const char* name : {"InsuranceDetailPopup", "InsuranceInfoPopup"}) {
        ASSERT_TRUE(s.ShowAndWait(name));
        const std::string popup = std::string(name) + "/Popup/";
        ASSERT_TRUE(s.Tap(popup + "DetailButton"));
        Runtime::GameObject* table = s.h.Find("PopupCanvas/PopupRoot/" + popup + "TablePopup");
        ASSERT_TRUE(table->activeSelf());
        const std::string rows =
            table->transform().Find("Rows")->gameObject().GetComponent<Runtime::Text>()->text();
        EXPECT_NE(rows.find("냥"), std::string::npos) << "one payout per stake grade";
        // The first press is used up by the table and the popup stays; only the second closes the
        // popup.
        s.PressBack();
        EXPECT_FALSE(table->activeSelf());
        EXPECT_TRUE(s.Showing(name));
        s.PressBack();
        ASSERT_TRUE(s.h.StepUntil([&] { return !s.Showing(name); }, 64)) << name;
    }
}

TEST(RemoveAds, TheRemovalIsSavedAndTakesEffectOnceForGood) {
    // The service is declared before the scene so that it outlives everything there that may use
    // it.
    Platform::FakeAdMediation service;
    Platform::ScopedService<Platform::IAdMediation> use{service};
    OffersScene s;
    int hubButtonHidden = 0;
    s.popups.removeAds->onAdsRemoved = [&] { ++hubButtonHidden; };
    ASSERT_TRUE(s.ShowAndWait("RemoveAdsPopup"));
    s.Tap("RemoveAdsPopup/Popup/BuyButton");  // the button is disabled by the removal itself
    // The direct call reaches the handler although the button no longer takes taps; the count of 1
    // below shows that it did nothing more.
    s.popups.removeAds->OnPressedRemoveAdsButton();
    ASSERT_TRUE(s.h.StepUntil([&] { return !s.Showing("RemoveAdsPopup"); }, 64));
    EXPECT_TRUE(s.Saved().isRemovedAd.val);
    EXPECT_EQ(hubButtonHidden, 1);
    // The running ad manager must know of the removal at once, not only the save.
    EXPECT_TRUE(PlumetPackage::Ads::AdManager::Instance()->IsRemovedAd());
}

}  // namespace
