// The ad mediation of the tests: calls are recorded, events come when the test raises them, and a show
// of what is not ready or capped fails on its own, as a real service reports it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/harness/Harness.h"
#include "platform/ads/FakeAdMediation.h"

namespace {

using namespace Platform;

// Drives the fake from both sides: the test calls it as a game would, then raises the service's
// answers itself and steps the harness until they arrive. The handlers all write into one list, so
// the expected vectors check the order across different kinds of event as well as their texts. The
// blocks build on one another, because availability, caps and the record of calls carry over from
// one to the next.
TEST(FakeAdMediationTest, ShowsThatCannotHappenFailOnTheirOwnAndTheRestWaitForTheTest) {
    Runtime::Harness h;
    FakeAdMediation ads;
    std::vector<std::string> events;
    auto& e = ads.events();
    e.rewardedVideoShowFailed.Add(
        [&](const AdError& err) { events.push_back("rv failed " + err.description); });
    e.interstitialShowFailed.Add(
        [&](const AdError& err) { events.push_back("is failed " + err.description); });
    e.rewardedVideoRewarded.Add([&](const std::string& p) { events.push_back("rewarded " + p); });
    e.rewardedVideoClosed.Add([&] { events.push_back("rv closed"); });
    e.rewardedVideoAvailabilityChanged.Add(
        [&](bool a) { events.push_back(a ? "available" : "unavailable"); });

    ads.Init("app-key", {AdUnit::RewardedVideo, AdUnit::Interstitial});
    // A refused show does not report inside the call. Both failures arrive on the second frame, in
    // the order of the calls.
    ads.ShowRewardedVideo("CoinEvent");  // nothing loaded
    ads.ShowInterstitial("DefaultInterstitial");
    h.Step(1);
    EXPECT_TRUE(events.empty()) << "failures come 2 frames later";
    h.Step(1);
    EXPECT_EQ(events, (std::vector<std::string>{"rv failed scripted", "is failed scripted"}));

    events.clear();
    ads.RaiseAvailability(true);
    h.Step(1);
    EXPECT_TRUE(ads.IsRewardedVideoAvailable());
    ads.SetCapped("FreeCapsule", true);
    ads.ShowRewardedVideo("FreeCapsule");
    ads.ShowRewardedVideo("CoinEvent");
    // The second argument is the delay in frames. The capped show fails after 2, the reward comes
    // after 3 and the close after 4, so four steps collect them in exactly this order.
    ads.RaiseRewarded("CoinEvent", 3);
    ads.RaiseRewardedClosed(4);
    h.Step(4);
    EXPECT_EQ(events, (std::vector<std::string>{"available", "rv failed scripted", "rewarded CoinEvent",
                                                "rv closed"}));

    ads.SetInterstitialReady(true);
    ads.ShowInterstitial("DefaultInterstitial");
    EXPECT_FALSE(ads.IsInterstitialReady()) << "a shown interstitial is used up";
    ads.LoadBanner(BannerPosition::Bottom);
    ads.DisplayBanner();
    EXPECT_TRUE(ads.BannerDisplayed());
    ads.HideBanner();
    EXPECT_FALSE(ads.BannerDisplayed());
    ads.OnApplicationPause(true);
    // Refused shows stand in the record beside the accepted ones, while the test's own controls,
    // such as SetCapped and RaiseAvailability, leave no entry.
    EXPECT_EQ(ads.Calls(),
              (std::vector<std::string>{"Init(app-key,RV,IS)", "ShowRewardedVideo(CoinEvent)",
                                        "ShowInterstitial(DefaultInterstitial)",
                                        "ShowRewardedVideo(FreeCapsule)", "ShowRewardedVideo(CoinEvent)",
                                        "ShowInterstitial(DefaultInterstitial)", "LoadBanner(Bottom)",
                                        "DisplayBanner", "HideBanner", "OnApplicationPause(true)"}));
    EXPECT_EQ(ads.Count("ShowRewardedVideo(CoinEvent)"), 2);
}

}  // namespace
