// The desktop's ads: an overlay drawn by the engine with a countdown and a close button, loading after a
// delay, on the virtual clock (1/64 s a frame).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Graphic.h"
#include "engine/harness/Harness.h"
#include "engine/sdl/OffscreenView.h"
#include "platform/ads/LocalAdMediation.h"
#include "support/Golden.h"
#include "support/GoldenImage.h"
#include "support/LogCapture.h"

namespace {

using Platform::AdUnit;
using Platform::LocalAdMediation;

// Runs the local ads on a harness and stamps their events with the frame count, so the tests pin
// down the exact frame of a load, show, reward or close. The fixture shortens the waits to whole
// numbers of frames. The expected numbers then follow from a few rules: a load takes 16 frames, an
// accepted show opens on the next frame, and a refused one is reported on the second. The last
// test stands apart, with its own harness, and compares the overlay with a stored text and
// picture.
const std::string kClose = std::string(LocalAdMediation::kOverlayName) + "/Panel/CloseButton";
const std::string kCountdown = std::string(LocalAdMediation::kOverlayName) + "/Panel/Countdown";

// Every event of the service, as "frame name" lines.
struct AdsTest : ::testing::Test {
    // Declared before ads, so the world exists when the service is constructed and is still there
    // when it is destroyed.
    Runtime::Harness h;
    bool online = true;
    // Options() runs while the fixture is still being built. It may rely on online, declared
    // above, but not on events, which is constructed after this member.
    LocalAdMediation ads{Options()};
    std::vector<std::string> events;

    LocalAdMediation::Options Options() {
        LocalAdMediation::Options o;
        o.loadSeconds = 0.25;          // 16 frames
        o.interstitialSeconds = 0.5;   // 32 frames
        o.rewardedVideoSeconds = 1.0;  // 64 frames
        o.cappedPlacements = {"Capped"};
        // Reads the fixture's flag at the time of asking, so a test can cut or restore the
        // connection after Init just by changing online.
        o.online = [this] { return online; };
        return o;
    }

    AdsTest() {
        auto& e = ads.events();
        // The handlers below outlive this constructor, so they take their own copy of note with
        // [=]; a reference to this local would dangle.
        auto note = [this](std::string what) {
            events.push_back(std::to_string(h.world().Time().FrameCount()) + " " + what);
        };
        e.interstitialReady.Add([=] { note("interstitialReady"); });
        e.interstitialLoadFailed.Add(
            [=](const Platform::AdError& err) { note("interstitialLoadFailed " + err.description); });
        e.interstitialOpened.Add([=] { note("interstitialOpened"); });
        e.interstitialClosed.Add([=] { note("interstitialClosed"); });
        e.interstitialShowFailed.Add(
            [=](const Platform::AdError& err) { note("interstitialShowFailed " + err.description); });
        e.rewardedVideoOpened.Add([=] { note("rewardedVideoOpened"); });
        e.rewardedVideoClosed.Add([=] { note("rewardedVideoClosed"); });
        e.rewardedVideoRewarded.Add([=](const std::string& p) { note("rewarded " + p); });
        e.rewardedVideoShowFailed.Add(
            [=](const Platform::AdError& err) { note("rewardedVideoShowFailed " + err.description); });
        e.rewardedVideoAvailabilityChanged.Add([=](bool a) { note(a ? "available" : "unavailable"); });
        e.bannerLoaded.Add([=] { note("bannerLoaded"); });
    }
    std::string Countdown() { return h.FindComponent<Runtime::Text>(kCountdown)->text(); }
};

// Checks that the countdown does not follow the scaled time. The overlay opens on frame 21, and 64
// frames later, on 85, the reward comes although the time scale is 0.
TEST_F(AdsTest, ARewardedVideoRewardsWhenItsCountdownIsOverEvenAtATimeScaleOfZero) {
    ads.Init("", {AdUnit::RewardedVideo, AdUnit::Interstitial});
    h.Step(20);
    ASSERT_TRUE(ads.IsRewardedVideoAvailable());
    events.clear();
    h.world().Time().SetTimeScale(0);
    ads.ShowRewardedVideo("CoinEvent");  // after frame 20
    EXPECT_FALSE(ads.IsRewardedVideoAvailable());
    h.Step(2);
    // On frame 22, 63 of the 64 frames are left, and the text rounds that up to one second.
    EXPECT_EQ(Countdown(), "1초 후 보상");
    h.Step(64);
    EXPECT_EQ(Countdown(), "보상 지급 완료");
    ASSERT_TRUE(h.Tap(kClose));
    h.Step(20);
    EXPECT_EQ(h.Find(LocalAdMediation::kOverlayName), nullptr);
    // The tap starts after frame 86 and closes the ad on 88. The next video then loads unasked: 16
    // frames, counting the closing frame itself, end on 103.
    EXPECT_EQ(events,
              (std::vector<std::string>{"21 rewardedVideoOpened", "21 unavailable", "85 rewarded CoinEvent",
                                        "88 rewardedVideoClosed", "103 available"}));
}

// The close on frame 32 lies well before 85, when the reward would be due. The steps run on to
// frame 112, so a late reward would show up in the list. A skipped video is replaced like a
// finished one, here on 47.
TEST_F(AdsTest, ARewardedVideoClosedBeforeItsCountdownEndsDoesNotReward) {
    ads.Init("", {AdUnit::RewardedVideo});
    h.Step(20);
    events.clear();
    ads.ShowRewardedVideo("FreeCapsule");
    h.Step(10);
    ASSERT_TRUE(h.Tap(kClose)) << "a video can be skipped";
    h.Step(80);
    EXPECT_EQ(events, (std::vector<std::string>{"21 rewardedVideoOpened", "21 unavailable",
                                                "32 rewardedVideoClosed", "47 available"}));
}

// The overlay opens on frame 21 and its 32 frames end on 53. The tap after frame 30 must therefore
// fail, and the one after frame 60 closes the ad on 62.
TEST_F(AdsTest, AnInterstitialClosesOnlyAfterItsCountdown) {
    ZanpoTest::LogCapture capture;
    ads.Init("", {AdUnit::Interstitial});
    // This show is refused on frame 2 and not remembered: the load finishes on 16, but nothing
    // opens until the second request.
    ads.ShowInterstitial("DefaultInterstitial");  // nothing loaded yet
    ads.LoadInterstitial();
    h.Step(20);
    ads.ShowInterstitial("DefaultInterstitial");
    h.Step(10);
    EXPECT_FALSE(h.Tap(kClose));
    h.Step(30);
    ASSERT_TRUE(h.Tap(kClose));
    h.Step(2);
    EXPECT_FALSE(ads.IsInterstitialReady()) << "the next one is loaded when asked for";
    EXPECT_EQ(events, (std::vector<std::string>{"2 interstitialShowFailed no interstitial is ready",
                                                "16 interstitialReady", "21 interstitialOpened",
                                                "62 interstitialClosed"}));
}

TEST_F(AdsTest, CappedPlacementsNoFillAndBusyShowsFailAsReports) {
    ads.Init("", {AdUnit::RewardedVideo, AdUnit::Interstitial});
    // Set after Init but before the first frame, which is early enough for the rewarded video to
    // miss its load as well.
    online = false;
    ads.ShouldTrackNetworkState(true);
    ads.LoadInterstitial();
    h.Step(20);
    EXPECT_FALSE(ads.IsRewardedVideoAvailable()) << "offline: nothing loads";
    online = true;
    ads.LoadInterstitial();
    h.Step(20);
    // Asked after frame 40, both shows are refused on 42, each with its own reason. The capped
    // request does not use up the loaded interstitial, which still opens on 44.
    ads.ShowInterstitial("Capped");
    ads.ShowRewardedVideo("CoinEvent");
    h.Step(3);
    ads.ShowInterstitial("DefaultInterstitial");
    // Made in the same frame as the accepted show. It is refused on 45, not queued behind the ad
    // that opens on 44.
    ads.ShowInterstitial("DefaultInterstitial");
    h.Step(3);
    EXPECT_EQ(events, (std::vector<std::string>{"16 interstitialLoadFailed no fill", "36 interstitialReady",
                                                "42 interstitialShowFailed the placement is capped",
                                                "42 rewardedVideoShowFailed no rewarded video is available",
                                                "44 interstitialOpened",
                                                "45 interstitialShowFailed an ad is showing"}));
}

// Displaying and hiding take effect at once and raise no event, so the load on frame 16 is the
// single line in the list.
TEST_F(AdsTest, TheBannerIsABarShownAndHiddenOnRequest) {
    ads.Init("", {AdUnit::Banner});
    ads.LoadBanner(Platform::BannerPosition::Bottom);
    h.Step(20);
    EXPECT_FALSE(ads.IsBannerShown()) << "loaded, not displayed";
    ads.DisplayBanner();
    EXPECT_TRUE(ads.IsBannerShown());
    ads.HideBanner();
    EXPECT_FALSE(ads.IsBannerShown());
    ads.DestroyBanner();
    // One frame lets the removal take effect before the object is looked up.
    h.Step();
    EXPECT_EQ(h.Find(LocalAdMediation::kBannerName), nullptr);
    EXPECT_EQ(events, (std::vector<std::string>{"16 bannerLoaded"}));
}

TEST(LocalAdPictureTest, TheRewardedVideoOverlay) {
    Runtime::HarnessOptions o;
    // Both golden files hold for this screen size; changing it, or the length of the video, means
    // making them anew.
    o.screenSize = {960, 540};
    Runtime::Harness h(o);
    Runtime::Sdl::OffscreenView view(h.world());
    LocalAdMediation::Options options;
    options.loadSeconds = 0;
    options.rewardedVideoSeconds = 3;
    LocalAdMediation ads(options);
    ads.Init("", {AdUnit::RewardedVideo});
    h.Step(2);
    ads.ShowRewardedVideo("CoinEvent");
    h.Step(3);
    EXPECT_TRUE(ZanpoTest::MatchesGoldenText("tests/platform/ads/golden/rewarded_overlay.txt",
                                             h.Dump(LocalAdMediation::kOverlayName)));
    EXPECT_TRUE(
        ZanpoTest::MatchesGoldenImage("tests/platform/ads/golden/rewarded_overlay.png", view.Capture()));
}

}  // namespace
