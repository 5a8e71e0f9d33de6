// The ad manager over the scripted ad service, on the virtual clock (1/64 s a frame).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Asset.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/harness/Harness.h"
#include "platform/ads/FakeAdMediation.h"
#include "platform/core/ServiceSettings.h"
#include "services/ads/AdManager.h"
#include "services/ads/RewardPlacement.h"
#include "support/LogCapture.h"

namespace {

using Platform::FakeAdMediation;
using PlumetPackage::Ads::AdManager;

class Owner : public Runtime::Component {};

// A kind left out of this JSON counts as not in use: the debug case of the first test names just
// the reward kind, and its Init call lists RV alone.
constexpr const char* kAllKinds =
    R"({"IsAdDebug": false, "IsUsingReward": true, "IsUsingInter": true, "IsUsingBanner": true})";

// The fake service is made before the world, so it outlives the manager.
struct AdManagerTest : ::testing::Test {
    FakeAdMediation service;
    Platform::ScopedService<Platform::IAdMediation> use{service};
    Platform::ServiceSettings settings = Settings();
    Runtime::Harness h;
    std::vector<std::string> log;

    static Platform::ServiceSettings Settings() {
        Platform::ServiceSettings s = Platform::ServiceSettings::Defaults("/nowhere", "/nowhere");
        s.adAppKeyAndroid = "and-key";
        return s;
    }
    AdManagerTest() { Platform::ServiceSettings::Install(&settings); }
    // The body runs before the members are destroyed, so the installed pointer is gone before
    // settings is.
    ~AdManagerTest() override { Platform::ServiceSettings::Install(nullptr); }

    // The frame number in front lets one comparison of the log check both the order of the
    // callbacks and the frame they came in.
    void Note(const std::string& what) {
        log.push_back(std::to_string(Runtime::Time::FrameCount()) + " " + what);
    }
    void SetAdSettings(const char* json) {
        h.world().Resources().Add("AdSettings", std::make_shared<Runtime::TextAsset>(json));
    }
    // The settings asset has to be there before Init, which otherwise leaves the manager
    // unstarted. The calls recorded so far are dropped, so a test sees none of Init's own loads.
    AdManager& Started(bool removed = false) {
        SetAdSettings(kAllKinds);
        AdManager& m = *AdManager::Instance();
        m.Init(removed);
        m.AddAdAction([this] { Note("start"); }, [this] { Note("end"); }, true);
        service.ClearCalls();
        return m;
    }
    AdManager::EndVideoAction VideoEnd() {
        return [this](const std::string& p, bool rewarded) {
            Note(p + (rewarded ? " rewarded" : " not rewarded"));
        };
    }
};

TEST_F(AdManagerTest, InitStartsTheServiceOnceWithTheKindsInUse) {
    struct Case {
        const char* settings;
        bool removed;
        std::vector<std::string> calls;
    } cases[] = {
        {kAllKinds,
         false,
         {"Init(and-key,RV,IS,BN)", "ShouldTrackNetworkState(true)", "LoadBanner(Bottom)",
          "LoadInterstitial"}},
        {kAllKinds, true, {"Init(and-key,RV,IS,BN)", "ShouldTrackNetworkState(true)"}},
        {R"({"IsAdDebug": true, "IsUsingReward": true})",
         false,
         {"Init(and-key,RV)", "ShouldTrackNetworkState(true)", "ValidateIntegration",
          "SetAdaptersDebug(true)"}},
    };
    for (const Case& c : cases) {
        // Instance keeps the manager it once made and a started manager takes no second Init, so
        // each case needs a world of its own.
        Runtime::Harness fresh;
        service.ClearCalls();
        fresh.world().Resources().Add("AdSettings", std::make_shared<Runtime::TextAsset>(c.settings));
        AdManager& m = *AdManager::Instance();
        m.Init(c.removed);
        m.Init(c.removed);
        EXPECT_EQ(service.Calls(), c.calls) << c.settings;
        EXPECT_EQ(m.IsRemovedAd(), c.removed);
    }
}

// Requests are answered in frame 0 with false, so a caller waiting for its callback is not left
// hanging, and no start action runs.
TEST_F(AdManagerTest, WithoutItsSettingsTheManagerStaysUnstartedAndShowsNothing) {
    ZanpoTest::LogCapture capture;
    AdManager& m = *AdManager::Instance();
    m.Init(false);
    EXPECT_EQ(capture.Count("AD SETTINGS IS NULL!"), 1);
    EXPECT_TRUE(service.Calls().empty());
    m.AddAdAction([this] { Note("start"); }, [this] { Note("end"); }, true);
    m.ShowRewardVideo(RewardPlacement::CoinEvent, VideoEnd());
    m.ShowInterstitial(RewardPlacement::DefaultInterstitial,
                       [this](bool shown) { Note(shown ? "shown" : "skipped"); });
    // 30 frames are about 0.47 s, longer than the 0.2 s wait before a video's end actions, so a
    // delayed extra callback would show up in the log.
    h.Step(30);
    EXPECT_EQ(log, (std::vector<std::string>{"0 CoinEvent not rewarded", "0 skipped", "0 end"}));
    EXPECT_FALSE(m.IsShowingVideo()) << "a later request is not blocked";
}

TEST_F(AdManagerTest, TheInstanceIsMadeOnceAndKeptAcrossScenes) {
    h.world().Scenes().Register("Other", [] {});
    AdManager* first = AdManager::Instance();
    EXPECT_EQ(first->gameObject().name(), "[Plumet] AdManager");
    h.LoadScene("Other");
    EXPECT_EQ(AdManager::Instance(), first);
}

TEST_F(AdManagerTest, TwoManagersInTheSceneAreAnErrorAndTheFirstIsTaken) {
    ZanpoTest::LogCapture capture;
    h.world().CreateObject("A").AddComponent<AdManager>();
    h.world().CreateObject("B").AddComponent<AdManager>();
    AdManager* found = AdManager::Instance();
    EXPECT_EQ(found->gameObject().name(), "A");
    EXPECT_EQ(capture.Count("[Plumet] Singleton more than 1...! It's wrong!"), 1);
}

// Adding a callback tells the current state at once to the callbacks already held for that
// placement too, so coin a hears 1 twice before any event. Adding the capped FreeCapsule callback
// leaves the CoinEvent ones alone.
TEST_F(AdManagerTest, AvailabilityCallbacksHearEveryChangeAndCappedPlacementsHearFalse) {
    AdManager& m = Started();
    service.SetRewardedAvailable(true);
    m.AddAvailabilityAction("CoinEvent", [this](bool r) { Note(std::string("coin a ") + (r ? "1" : "0")); });
    m.AddAvailabilityAction("CoinEvent", [this](bool r) { Note(std::string("coin b ") + (r ? "1" : "0")); });
    service.SetCapped("FreeCapsule", true);
    m.AddAvailabilityAction("FreeCapsule",
                            [this](bool r) { Note(std::string("capsule ") + (r ? "1" : "0")); });
    service.RaiseAvailability(false);
    // The cap is lifted in frame 0, but frame 1 still brings capsule 0, since the event of that
    // frame says no video is available. The event in frame 2 finds it available and uncapped.
    service.SetCapped("FreeCapsule", false);
    service.RaiseAvailability(true, 2);
    h.Step(3);
    EXPECT_EQ(log, (std::vector<std::string>{"0 coin a 1", "0 coin a 1", "0 coin b 1", "0 capsule 0",
                                             "1 coin a 0", "1 coin b 0", "1 capsule 0", "2 coin a 1",
                                             "2 coin b 1", "2 capsule 1"}));
    log.clear();
    m.RemoveAllAvailabilityActions();
    service.RaiseAvailability(false);
    h.Step(2);
    EXPECT_TRUE(log.empty());
}

// The one entry comes from adding the callback in frame 0. The lambda captures the fixture, not
// the popup, so a callback kept too long would show as a second entry.
TEST_F(AdManagerTest, ACallbackOfAComponentIsLeftOutOnceTheComponentIsGone) {
    AdManager& m = Started();
    Runtime::GameObject& popup = h.world().CreateObject("Popup");
    m.AddAvailabilityAction("CoinEvent", popup.AddComponent<Owner>(), [this](bool) { Note("popup"); });
    Runtime::Destroy(popup);
    h.Step();
    service.RaiseAvailability(true);
    h.Step(2);
    EXPECT_EQ(log, (std::vector<std::string>{"0 popup"}));
}

// The callback answers at the reward in frame 2, not at the close, and the close adds no second
// answer. The ignored request gets neither a start nor an answer.
TEST_F(AdManagerTest, ARewardedVideoEndsOnceWithTheRewardAndItsEndActionsComeAfterTheClose) {
    AdManager& m = Started();
    service.SetRewardedAvailable(true);
    m.ShowRewardVideo("CoinEvent", VideoEnd());
    m.ShowRewardVideo("CoinEvent", VideoEnd());  // ignored while one shows
    service.RaiseRewarded("FreeCapsule", 1);     // another placement's reward is not this one's
    service.RaiseRewarded("CoinEvent", 2);
    service.RaiseRewardedClosed(3);
    h.Step(30);
    EXPECT_EQ(service.Count("ShowRewardedVideo(CoinEvent)"), 1);
    // Closed in frame 3; 0.2 s later (13 frames of 1/64 s) the end actions.
    EXPECT_EQ(log, (std::vector<std::string>{"0 start", "2 CoinEvent rewarded", "16 end"}));
}

// Closed in frame 1 with no reward yet, so the answer waits out the 0.2 s: 1 + 13 = 14. Here the
// end actions run before the callback, whereas a reward answers before them.
TEST_F(AdManagerTest, AVideoClosedWithoutARewardTellsFalseWithTheEndAndALateRewardIsNotPassedOn) {
    AdManager& m = Started();
    service.SetRewardedAvailable(true);
    m.ShowRewardVideo("EarnMultipleEvent", VideoEnd());
    service.RaiseRewardedClosed(1);
    service.RaiseRewarded("EarnMultipleEvent", 20);
    h.Step(30);
    EXPECT_EQ(log, (std::vector<std::string>{"0 start", "14 end", "14 EarnMultipleEvent not rewarded"}));
}

// The cap makes the video unready although the service has one available. The reported failure
// starts the usual wait, and 15 - 13 puts its start in frame 2. A callback has to bear two false
// answers to one request.
TEST_F(AdManagerTest, AVideoThatIsNotReadyTellsFalseAtOnceAndAgainAfterTheServiceReportsTheFailure) {
    AdManager& m = Started();
    service.SetRewardedAvailable(true);
    service.SetCapped("FreeCapsule", true);
    m.ShowRewardVideo("FreeCapsule", VideoEnd());
    h.Step(30);
    EXPECT_EQ(service.Count("ShowRewardedVideo(FreeCapsule)"), 1) << "the service is asked anyway";
    EXPECT_EQ(log, (std::vector<std::string>{"0 start", "0 FreeCapsule not rewarded", "15 end",
                                             "15 FreeCapsule not rewarded"}));
    EXPECT_FALSE(m.IsShowingVideo());
}

// The second request is accepted in frame 2 because the close has already ended the showing state,
// though the first wait runs on to 1 + 13 = 14. It replaces the first callback, so CoinEvent gets
// no answer at all. The reward's 20 frames count from frame 2, hence 22.
TEST_F(AdManagerTest, AClosedVideosLateEndDoesNotAnswerTheNextRequest) {
    AdManager& m = Started();
    service.SetRewardedAvailable(true);
    m.ShowRewardVideo("CoinEvent", VideoEnd());
    service.RaiseRewardedClosed(1);
    h.Step(2);
    m.ShowRewardVideo("FreeCapsule", VideoEnd());  // within the 0.2 s after the first closed
    service.RaiseRewarded("FreeCapsule", 20);
    h.Step(30);
    // The first request's end runs its end actions but leaves the second request's callback alone.
    EXPECT_EQ(log, (std::vector<std::string>{"0 start", "2 start", "14 end", "22 FreeCapsule rewarded"}));
}

// A scale of 3 tells a restored value from one merely set back to 1. Frames still count while the
// scale is 0, so the close raised in frame 2 arrives in frame 3. The end actions run in that same
// frame, without the wait a rewarded video has.
TEST_F(AdManagerTest, AnInterstitialStopsTimeWhileOpenAndEndsAsShown) {
    AdManager& m = Started();
    service.SetInterstitialReady(true);
    h.world().Time().SetTimeScale(3);  // auto play runs faster
    m.ShowInterstitial("DefaultInterstitial", [this](bool shown) { Note(shown ? "shown" : "skipped"); });
    service.RaiseInterstitialOpened(1);
    h.Step(2);
    EXPECT_EQ(Runtime::Time::TimeScale(), 0.0f);
    service.RaiseInterstitialClosed(1);
    h.Step(2);
    EXPECT_EQ(Runtime::Time::TimeScale(), 3.0f) << "the time scale from before the ad comes back";
    EXPECT_EQ(log, (std::vector<std::string>{"0 start", "3 shown", "3 end"}));
    EXPECT_EQ(service.Calls(),
              (std::vector<std::string>{"ShowInterstitial(DefaultInterstitial)", "LoadInterstitial"}));
}

// Start actions run only if the service was asked to show, so the first three cases log none. A
// missing or capped ad leads to a new load; with ads removed the service is not called at all.
TEST_F(AdManagerTest, AnInterstitialThatCannotShowEndsAtOnceAsNotShown) {
    struct Case {
        const char* name;
        bool ready;
        bool capped;
        bool removed;
        bool failsOnShow;
        std::vector<std::string> log;
        std::vector<std::string> calls;
    } cases[] = {
        {"not ready", false, false, false, false, {"0 skipped", "0 end"}, {"LoadInterstitial"}},
        {"capped", true, true, false, false, {"0 skipped", "0 end"}, {"LoadInterstitial"}},
        {"ads removed", true, false, true, false, {"0 skipped", "0 end"}, {}},
        {"the show fails",
         true,
         false,
         false,
         true,
         {"0 start", "1 skipped", "1 end"},
         {"ShowInterstitial(DefaultInterstitial)", "LoadInterstitial"}},
    };
    for (const Case& c : cases) {
        Runtime::Harness fresh;
        log.clear();
        fresh.world().Resources().Add("AdSettings", std::make_shared<Runtime::TextAsset>(kAllKinds));
        AdManager& m = *AdManager::Instance();
        m.Init(c.removed);
        m.AddAdAction([this] { Note("start"); }, [this] { Note("end"); }, true);
        // Init asks for an interstitial itself. Dropping that call here makes any LoadInterstitial
        // in the comparison the answer to the failed request.
        service.ClearCalls();
        service.SetInterstitialReady(c.ready);
        service.SetCapped("DefaultInterstitial", c.capped);
        m.ShowInterstitial("DefaultInterstitial", [this](bool shown) { Note(shown ? "shown" : "skipped"); });
        if (c.failsOnShow) {
            service.RaiseInterstitialShowFailed(1);
        }
        fresh.Step(5);
        EXPECT_EQ(log, c.log) << c.name;
        EXPECT_EQ(service.Calls(), c.calls) << c.name;
        EXPECT_EQ(fresh.world().Time().TimeScale(), 1.0f) << c.name;
    }
}

// The calls are compared over the whole test, so a blocked show must leave no entry. The first
// HideBanner comes from the load, before any forced show. The removal and the load after it yield
// one DestroyBanner and no further hide.
TEST_F(AdManagerTest, ALoadedBannerStaysHiddenUntilAForcedShowAndRemovedAdsDestroyIt) {
    AdManager& m = Started();
    service.RaiseBannerLoaded();
    h.Step(2);
    EXPECT_TRUE(m.IsLoadedBanner);
    m.ShowBanner(false);
    EXPECT_FALSE(service.BannerDisplayed()) << "blocked: nothing asked for it before it loaded";
    m.ShowBanner(true);
    EXPECT_TRUE(service.BannerDisplayed());
    m.HideBanner(true);
    m.ShowBanner(false);
    EXPECT_FALSE(service.BannerDisplayed());
    m.SetIsRemovedAd(true);
    service.RaiseBannerLoaded();
    h.Step(2);
    EXPECT_EQ(service.Calls(),
              (std::vector<std::string>{"HideBanner", "DisplayBanner", "HideBanner", "DestroyBanner"}));
}

TEST_F(AdManagerTest, APauseHidesTheBannerAndAResumeAsksForItHalfASecondLater) {
    AdManager& m = Started();
    service.RaiseBannerLoaded();
    h.Step(2);
    m.ShowBanner(true);
    service.ClearCalls();
    h.SendPause(true);
    h.SendPause(false);
    // 0.5 s is 32 frames of 1/64 s. 31 frames stay just short of it and the two after that pass
    // it, so the delay is held from both sides.
    h.Step(31);
    EXPECT_EQ(service.Calls(), (std::vector<std::string>{"OnApplicationPause(true)", "HideBanner",
                                                         "OnApplicationPause(false)"}));
    h.Step(2);
    EXPECT_EQ(service.Count("DisplayBanner"), 1);
}

}  // namespace
