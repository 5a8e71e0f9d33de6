// The program's ads on the real local ad mediation (the overlay drawn by the engine), headless on the
// virtual clock (1/64 s a frame): a rewarded video through the hub's ads seam and an interstitial through
// the card table's gate, each shown and closed with the overlay's close button.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TableTestSupport.h"
#include "engine/Graphic.h"
#include "engine/Time.h"
#include "engine/harness/Harness.h"
#include "engine/prefs/PreferenceStore.h"
#include "foundation/save/FastJson.h"
#include "foundation/save/GameDataManager2.h"
#include "foundation/staticdata/SdbManager.h"
#include "hub/economy/HubAds.h"
#include "hub/lists/ProgramAds.h"
#include "hub/staticdata/VelkSetting.h"
#include "match/popups/InterstitialGate.h"
#include "platform/ads/LocalAdMediation.h"
#include "playerdata/GameData.h"
#include "playerdata/GameSetting.h"
#include "playerdata/UserData.h"
#include "services/ads/AdManager.h"

namespace {

using DEZoveDaz::Data::GameDataManager2;
using Platform::LocalAdMediation;
using PlumetPackage::Ads::AdManager;

// The fixture puts the local ad mediation in place, opens an in-memory preference store, fills the
// save and static tables, and registers two scenes. Each test then installs the program's ads into
// the world, steps frames until an ad has loaded, and asks for it through the hub's video seam or
// the card table's gate. The overlay is found by object path and closed by a tap on its button.
// After that the tests check what came back: the reward callback, the time scale, the active scene
// and the match count in the save.
const std::string kOverlay = LocalAdMediation::kOverlayName;
const std::string kClose = kOverlay + "/Panel/CloseButton";

// The local ads with short times, made before the world so that they outlive it; the save in memory, the
// shipped common tables, and two scenes to go to.
struct ProgramAds : ::testing::Test {
    // Members are destroyed in reverse order, so each scoped registration below ends before the
    // object it refers to. Keep `ads` ahead of `useAds`, and `store` ahead of `useStore`.
    LocalAdMediation ads{Options()};
    Platform::ScopedService<Platform::IAdMediation> useAds{ads};
    std::unique_ptr<Runtime::PreferenceStore> store = Runtime::PreferenceStore::OpenInMemory();
    Runtime::ScopedPreferenceStore useStore{*store};
    Runtime::Harness h{HarnessOptions()};
    std::shared_ptr<Data::UserData> user;

    // At 64 frames a second a load takes 16 frames, the interstitial's countdown 32 and the
    // video's 64. The step limits in the tests (60 and 80 frames) are sized against these, so
    // raise them together.
    static LocalAdMediation::Options Options() {
        LocalAdMediation::Options o;
        o.loadSeconds = 0.25;
        o.interstitialSeconds = 0.5;
        o.rewardedVideoSeconds = 1.0;
        return o;
    }
    static Runtime::HarnessOptions HarnessOptions() {
        Runtime::HarnessOptions o;
        o.assetRoot = TableTest::AssetRoot();  // the shipped "AdSettings"
        return o;
    }
    ProgramAds() {
        GameDataManager2::ResetForTesting();
        GameDataManager2::PreInit(std::make_shared<Data::UserData>(), std::make_shared<Data::GameData>());
        // The tests edit the object the manager hands back, so a change to `user` is a change to
        // the live save.
        user = GameDataManager2::GetData<Data::UserData>();
        Velk::Sdb::VelkSetting::RegisterSdbType();
        Zanpo::Sdb::GameSetting::RegisterSdbType();
        DEZoveDaz::NewSdb::SdbManager::SetAssetRoot(TableTest::AssetRoot());
        DEZoveDaz::NewSdb::SdbManager::InitSdbManager({"Sdb/Common"});
        h.world().Scenes().Register("VelkScene", [this] { h.world().CreateObject("HubRoot"); });
        h.world().Scenes().Register("Other", [this] { h.world().CreateObject("OtherRoot"); });
    }
    // This body runs before the members are destroyed, so the hub's seam is cleared while the
    // world still exists. The time scale is put back because an interstitial sets it to 0, and a
    // test that stops halfway would leave the next one frozen.
    ~ProgramAds() override {
        Zanpo::Util::HubAds::Install(nullptr);
        Runtime::Time::SetTimeScale(1.0f);
        GameDataManager2::ResetForTesting();
    }
    // A missing button and an inactive one both count as not showing.
    bool CloseShows() const {
        const Runtime::GameObject* close = h.Find(kClose);
        return close != nullptr && close->activeInHierarchy();
    }
};

TEST_F(ProgramAds, ARewardedVideoOfTheHubShowsOnTheOverlayAndRewardsOnceWhenClosedAfterItsCountdown) {
    AdManager* manager = Zanpo::Ads::InstallProgramAds(h.world());
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->gameObject().name(), "[Plumet] AdManager");
    h.LoadScene("Other");
    EXPECT_EQ(AdManager::Instance(), manager) << "the manager survives scene loads";
    Zanpo::Util::RewardVideoAds& videos = Zanpo::Util::HubAds::Current();
    EXPECT_FALSE(videos.IsRewardVideoReady("FreeCapsule")) << "nothing has loaded yet";
    ASSERT_TRUE(h.StepUntil([&] { return videos.IsRewardVideoReady("FreeCapsule"); }, 60));

    // Every call of the callback adds an entry, so a reward given twice would show up as a second
    // element.
    std::vector<std::string> ends;
    videos.ShowRewardVideo("FreeCapsule", [&](const std::string& placement, bool rewarded) {
        ends.push_back(placement + (rewarded ? " rewarded" : " not rewarded"));
    });
    h.Step(2);
    ASSERT_NE(h.Find(kOverlay), nullptr);
    EXPECT_EQ(h.FindComponent<Runtime::Text>(kOverlay + "/Panel/Placement")->text(), "FreeCapsule");
    // The countdown lasts 1.0 s, which is 64 frames; 80 frames leave room for the overlay to open.
    // The awaited text says that the reward has been paid.
    ASSERT_TRUE(h.StepUntil(
        [&] {
            return h.FindComponent<Runtime::Text>(kOverlay + "/Panel/Countdown")->text() == "보상 지급 완료";
        },
        80));
    ASSERT_TRUE(h.Tap(kClose));
    h.StepSeconds(0.5);
    EXPECT_EQ(h.Find(kOverlay), nullptr);
    EXPECT_EQ(ends, (std::vector<std::string>{"FreeCapsule rewarded"}));
    EXPECT_FALSE(manager->IsShowingVideo());
}

TEST_F(ProgramAds, AVideoSkippedBeforeItsCountdownEndsRewardsNothing) {
    Zanpo::Ads::InstallProgramAds(h.world());
    Zanpo::Util::RewardVideoAds& videos = Zanpo::Util::HubAds::Current();
    ASSERT_TRUE(h.StepUntil([&] { return videos.IsRewardVideoReady("CoinEvent"); }, 60));
    std::vector<std::string> ends;
    videos.ShowRewardVideo("CoinEvent", [&](const std::string& placement, bool rewarded) {
        ends.push_back(placement + (rewarded ? " rewarded" : " not rewarded"));
    });
    // Ten frames are about 0.16 s, far short of the 1.0 s countdown. The tap still has to land, so
    // a video can be closed early, unlike the interstitial.
    h.Step(10);
    ASSERT_TRUE(h.Tap(kClose));
    h.StepSeconds(0.5);
    EXPECT_EQ(ends, (std::vector<std::string>{"CoinEvent not rewarded"}));
}

TEST_F(ProgramAds, TheGatesInterstitialShowsOnTheOverlayThenTheHubLoadsAndTheCountStartsAgain) {
    user->winLose->ResetAll(6, 5);         // 11 matches
    user->checkGameCountForInter.val = 3;  // the shipped interval
    AdManager* manager = Zanpo::Ads::InstallProgramAds(h.world());
    ASSERT_TRUE(h.StepUntil([&] { return manager->IsLoadedInter(); }, 60));

    Zanpo::UI::Popup::InterstitialGate::CheckInterAndShow(true);
    h.Step(2);
    ASSERT_NE(h.Find(kOverlay), nullptr);
    EXPECT_EQ(h.FindComponent<Runtime::Text>(kOverlay + "/Panel/Placement")->text(), "DefaultInterstitial");
    EXPECT_EQ(Runtime::Time::TimeScale(), 0.0f) << "the game stands while the interstitial shows";
    EXPECT_FALSE(CloseShows()) << "an interstitial closes only after its countdown";
    // The time scale is 0 here, so the countdown must run on unscaled time or the button would
    // never appear.
    ASSERT_TRUE(h.StepUntil([&] { return CloseShows(); }, 60));
    // The ad has run its countdown but is not closed yet: the hub's load has to wait for the tap.
    EXPECT_NE(h.world().Scenes().ActiveSceneName(), "VelkScene");
    ASSERT_TRUE(h.Tap(kClose));
    ASSERT_TRUE(h.StepUntil([&] { return h.world().Scenes().ActiveSceneName() == "VelkScene"; }, 10));
    EXPECT_EQ(h.Find(kOverlay), nullptr);
    EXPECT_EQ(Runtime::Time::TimeScale(), 1.0f);
    EXPECT_EQ(user->checkGameCountForInter.val, 0);
    // The save is read back from the preference store, so a reset made only in memory would fail
    // here.
    const auto saved = DEZoveDaz::Data::FastJson::Deserialize<Data::UserData>(
        Runtime::Preferences::Store().GetString("UserData"));
    EXPECT_EQ(saved.checkGameCountForInter.val, 0);
}

}  // namespace
