// The interstitial gate over the ad manager and the scripted ad service, on the virtual clock: when an
// interstitial is due, what the counter does, and when the hub scene loads.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Asset.h"
#include "engine/Time.h"
#include "engine/harness/Harness.h"
#include "engine/prefs/PreferenceStore.h"
#include "foundation/save/FastJson.h"
#include "foundation/save/GameDataManager2.h"
#include "foundation/staticdata/SdbManager.h"
#include "hub/staticdata/VelkSetting.h"
#include "match/popups/InterstitialGate.h"
#include "platform/ads/FakeAdMediation.h"
#include "platform/reachability/IReachability.h"
#include "platform/remotesettings/IRemoteSettings.h"
#include "playerdata/GameData.h"
#include "playerdata/GameSetting.h"
#include "playerdata/UserData.h"
#include "services/ads/AdManager.h"
#include "services/remotesettings/RemoteConfigProvider.h"
#include "support/LogCapture.h"

namespace {

using DEZoveDaz::Data::GameDataManager2;
using DEZoveDaz::NewSdb::SdbManager;
using PlumetPackage::Ads::AdManager;
using Zanpo::UI::Popup::InterstitialGate;

// The scripted service made before the world; the save in memory; the shipped common tables; a started ad
// manager; "VelkScene" as a stand-in that counts its loads.
struct Gate : ::testing::Test {
    // Member order matters. The service and the store are made and installed before the harness
    // builds its world, and as members are destroyed in reverse, they outlive it.
    Platform::FakeAdMediation service;
    Platform::ScopedService<Platform::IAdMediation> useService{service};
    std::unique_ptr<Runtime::PreferenceStore> store = Runtime::PreferenceStore::OpenInMemory();
    Runtime::ScopedPreferenceStore useStore{*store};
    Runtime::Harness h;
    // Shared with the data manager and the table manager, so a test sets up a case by writing
    // straight into these objects.
    std::shared_ptr<Data::UserData> user;
    std::shared_ptr<Velk::Sdb::VelkSetting> setting;
    int hubLoads = 0;

    // The order counts: old data is dropped before PreInit, the table types are registered before
    // the tables load, and the ad settings asset is in place before the ad manager starts.
    // Clearing the calls comes last, so that the tests count only their own.
    Gate() {
        GameDataManager2::ResetForTesting();
        GameDataManager2::PreInit(std::make_shared<Data::UserData>(), std::make_shared<Data::GameData>());
        user = GameDataManager2::GetData<Data::UserData>();
        Velk::Sdb::VelkSetting::RegisterSdbType();
        Zanpo::Sdb::GameSetting::RegisterSdbType();
        SdbManager::SetAssetRoot(std::string(ZANPO_SOURCE_DIR) + "/assets");
        SdbManager::InitSdbManager({"Sdb/Common"});
        setting = SdbManager::GetSdbOrNull<Velk::Sdb::VelkSetting>();
        h.world().Scenes().Register("VelkScene", [this] { ++hubLoads; });
        h.world().Resources().Add("AdSettings", std::make_shared<Runtime::TextAsset>(
                                                    R"({"IsUsingReward": true, "IsUsingInter": true})"));
        AdManager::Instance()->Init(false);
        service.ClearCalls();
    }
    // The body runs while the harness still exists. A test that stops in the middle of an
    // interstitial could leave the time scale at 0, so it is put back for the next one.
    ~Gate() override {
        Runtime::Time::SetTimeScale(1.0f);
        SdbManager::ReleaseAllSdb();
        GameDataManager2::ResetForTesting();
    }
    // Reads the count back from the stored text, not from the object in memory, so it shows
    // whether a change was really saved. -1 means nothing is stored and cannot be taken for a
    // count of 0.
    int SavedCount() const {
        const std::string text = Runtime::Preferences::Store().GetString("UserData");
        return text.empty()
                   ? -1
                   : DEZoveDaz::Data::FastJson::Deserialize<Data::UserData>(text).checkGameCountForInter.val;
    }
};

// An interstitial needs more than ten matches, an interval above 0, a count that has reached it,
// and an ad that is ready. 11 matches with count 3 at interval 3 pass; 10 matches or count 2 do
// not. The developer switch lifts only the demand for matches. The count returns to 0 when the
// interstitial closes, not when it is asked for.
TEST_F(Gate, AnInterstitialComesAfterTenMatchesOnceTheCountReachesTheInterval) {
    enum class Service { Closes, FailsToShow, NotReady };
    struct Case {
        const char* name;
        int matches;
        int count;
        int interval;
        bool devTesting;
        Service ad;
        bool afterGoVelkScene;
        // expected
        bool asked;
        int countAfter;  // held and saved
        int hubLoads;
    } cases[] = {
        {"ten matches are not enough", 10, 5, 3, false, Service::Closes, true, false, 5, 1},
        {"eleven matches at the interval", 11, 3, 3, false, Service::Closes, true, true, 0, 1},
        {"eleven matches past the interval", 40, 7, 3, false, Service::Closes, true, true, 0, 1},
        {"one game short of the interval", 11, 2, 3, false, Service::Closes, true, false, 2, 1},
        {"interval 0 turns them off", 50, 9, 0, false, Service::Closes, true, false, 9, 1},
        {"a negative interval turns them off too", 50, 9, -2, false, Service::Closes, true, false, 9, 1},
        {"the developer switch from the first match", 0, 3, 3, true, Service::Closes, true, true, 0, 1},
        {"none ready: leaving does not wait", 11, 3, 3, false, Service::NotReady, true, false, 3, 1},
        {"the show fails: the count stays", 11, 3, 3, false, Service::FailsToShow, true, true, 3, 1},
        {"between two opponents: no scene change", 11, 3, 3, false, Service::Closes, false, true, 0, 0},
    };
    for (const Case& c : cases) {
        // The rows share one fixture, so what the row before counted is cleared first.
        hubLoads = 0;
        service.ClearCalls();
        // Splits the matches without losing one to the integer division: 11 becomes 5 and 6.
        user->winLose->ResetAll(c.matches / 2, c.matches - c.matches / 2);
        user->checkGameCountForInter.val = c.count;
        // Saves the starting count, so a row that expects no change compares with its own value
        // and not with what the row before stored.
        GameDataManager2::SaveData<Data::UserData>(false);
        setting->showInterGameInterval = c.interval;
        setting->isDevTesting = c.devTesting;
        // A failing show is still ready beforehand: the gate asks for it and learns of the failure
        // later.
        service.SetInterstitialReady(c.ad != Service::NotReady);

        InterstitialGate::CheckInterAndShow(c.afterGoVelkScene);
        // Exactly one call counts as asked; a doubled request would fail the row.
        const bool asked = service.Count("ShowInterstitial(DefaultInterstitial)") == 1;
        if (asked) {
            h.Step(3);
            EXPECT_EQ(hubLoads, 0) << c.name << ": the hub waits for the interstitial";
            if (c.ad == Service::Closes) {
                service.RaiseInterstitialOpened();
                // Three steps after this the game must still stand; the 30 steps further down let
                // it resume and the hub load.
                service.RaiseInterstitialClosed(20);
                h.Step(3);
                EXPECT_EQ(Runtime::Time::TimeScale(), 0.0f) << c.name << ": the game stands meanwhile";
            } else {
                service.RaiseInterstitialShowFailed();
            }
        }
        // Runs for rows without an interstitial too, where the hub must load once and not again.
        h.Step(30);
        EXPECT_EQ(asked, c.asked) << c.name;
        EXPECT_EQ(user->checkGameCountForInter.val, c.countAfter) << c.name;
        // The reset has to reach the save as well, or the old count would be back after a restart.
        EXPECT_EQ(SavedCount(), c.countAfter) << c.name;
        EXPECT_EQ(hubLoads, c.hubLoads) << c.name;
        EXPECT_EQ(Runtime::Time::TimeScale(), 1.0f) << c.name;
    }
}

// The table's 3 is handed to the provider as the default and holds until the remote answer of 0
// arrives.
TEST_F(Gate, TheRemoteIntervalTakesTheTablesPlaceOnceRemoteSettingsRun) {
    Platform::FakeRemoteSettings remote;
    Platform::FakeReachability online;
    Platform::ScopedService<Platform::IRemoteSettings> useRemote(remote);
    Platform::ScopedService<Platform::IReachability> useOnline(online);
    // The provider is a singleton that outlives the test, so it is reset here and again at the
    // end, while the scripted services are still installed.
    Zanpo::RemoteConfigProvider::ResetForTesting();
    setting->showInterGameInterval = 3;
    remote.Script({Platform::ConfigOrigin::Remote, {{"ShowInterInterval", 0}}});
    Zanpo::RemoteConfigProvider::Instance().Init({setting->showInterGameInterval, 30});
    EXPECT_EQ(InterstitialGate::ShowInterInterval(), 3);  // the default until the answer
    h.Step(3);
    EXPECT_EQ(InterstitialGate::ShowInterInterval(), 0);
    // With 40 matches and a count of 3 the table's interval would call for an interstitial; the
    // remote 0 has to turn it off.
    user->winLose->ResetAll(20, 20);
    user->checkGameCountForInter.val = 3;
    service.SetInterstitialReady(true);
    InterstitialGate::CheckInterAndShow(true);
    h.Step(5);
    EXPECT_EQ(service.Count("ShowInterstitial(DefaultInterstitial)"), 0);
    EXPECT_EQ(hubLoads, 1);
    Zanpo::RemoteConfigProvider::ResetForTesting();
}

// The first call asks for no scene change, so the hub load can come only from the second. That one
// must neither ask for another interstitial nor load the hub early, but wait for the close.
TEST_F(Gate, ALeaveWhileAnInterstitialIsOnItsWayWaitsForIt) {
    user->winLose->ResetAll(20, 20);
    user->checkGameCountForInter.val = 3;
    service.SetInterstitialReady(true);
    InterstitialGate::CheckInterAndShow(false);  // between two opponents
    service.RaiseInterstitialOpened();
    h.Step(2);
    InterstitialGate::CheckInterAndShow(true);  // the player leaves meanwhile
    h.Step(2);
    EXPECT_EQ(service.Count("ShowInterstitial(DefaultInterstitial)"), 1) << "no second interstitial";
    EXPECT_EQ(hubLoads, 0);
    service.RaiseInterstitialClosed();
    h.Step(3);
    EXPECT_EQ(hubLoads, 1) << "the leave goes on after the interstitial";
    EXPECT_EQ(user->checkGameCountForInter.val, 0);
}

// Leaving must not depend on the table: the hub loads, the count stays at 8 and the gap is logged
// once.
TEST_F(Gate, WithoutTheHubSettingsThereIsNoInterstitialAndTheHubStillLoads) {
    ZanpoTest::LogCapture log;
    // The fixture's own pointer still holds the table object, but the manager no longer hands it
    // out. The destructor releases the tables a second time.
    SdbManager::ReleaseAllSdb();
    user->winLose->ResetAll(20, 20);
    user->checkGameCountForInter.val = 8;
    service.SetInterstitialReady(true);
    InterstitialGate::CheckInterAndShow(true);
    h.Step(2);
    EXPECT_EQ(service.Count("ShowInterstitial(DefaultInterstitial)"), 0);
    EXPECT_EQ(hubLoads, 1);
    EXPECT_EQ(user->checkGameCountForInter.val, 8);
    EXPECT_EQ(
        log.Count("InterstitialGate: the hub settings table (VelkSetting) is not loaded; no interstitial"),
        1);
}

}  // namespace
