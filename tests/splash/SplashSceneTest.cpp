// The start-up scene "SplashScene" built by its builder, on the harness (1/60 s a frame), over the real
// local stand-ins of one installation (games service, backend, cloud store: StartupSupport::Start), with
// the real hub scene to hand over to: a first start, a second start, a start with a richer cloud record
// and an offline start. The popups are answered as a player would.
#include <gtest/gtest.h>

#include <string>

#include "StartupTestSupport.h"
#include "engine/SceneManager.h"
#include "foundation/save/GameDataManager2.h"
#include "foundation/staticdata/SdbManager.h"
#include "foundation/ui/PopupManager2.h"
#include "hub/profile/ProfileEditPopup.h"
#include "hub/scene/AskSyncDataPopup.h"
#include "hub/scene/VelkSceneBuilder.h"
#include "platform/ads/FakeAdMediation.h"
#include "records/ZanpoGlobalValue.h"
#include "services/ads/AdManager.h"
#include "services/cloud/CloudServiceManager.h"
#include "splash/SplashPopups.h"
#include "splash/SplashScene.h"
#include "splash/SplashSceneBuilder.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using StartupSupport::kPlayerA;
using ZIDer::Popup::PopupManager2;

// What one start-up showed before the hub.
struct Seen {
    bool reachedHub = false;
    bool loginChoice = false;
    // Counted rather than flagged, so that a popup asked for twice shows up as 2.
    int profilePopups = 0;
    bool profileChecksBackend = false;
    bool referral = false;
    int restoreQuestions = 0;
};

// One process start of an installation: the stand-ins, the ads, the scenes.
struct Process {
    // Declared before start, so the ad service is installed before the other services are built
    // and outlives them at destruction.
    Platform::FakeAdMediation ads;
    Platform::ScopedService<Platform::IAdMediation> useAds{ads};
    StartupSupport::Start start;

    // The scenes are only registered here; RunToHub loads the first one, so a test can still
    // prepare things in between.
    Process(const fs::path& device, const fs::path& shared, bool online) : start(device, shared, online) {
        const std::string assets = std::string(ZANPO_SOURCE_DIR) + "/assets";
        DEZoveDaz::NewSdb::SdbManager::SetAssetRoot(assets);
        start.h.world().Resources().SetAssetRoot(assets);
        Splash::RegisterSplashScene(start.h.world());
        Velk::RegisterVelkScene(start.h.world());
    }

    // Runs the start-up to the hub, answering each popup as a player would with `nickname`.
    Seen RunToHub(const std::string& nickname, bool restoreYes = false) {
        // Each frame answers at most one popup and then returns false, so the next frame looks at
        // the popup stack afresh. The loop ends when the hub scene is active or after 3600 frames,
        // a minute at 1/60 s a frame.
        Seen seen;
        start.h.LoadScene("SplashScene");
        seen.reachedHub = start.h.StepUntil(
            [&] {
                Runtime::World& w = start.h.world();
                if (w.Scenes().ActiveSceneName() == "VelkScene")
                    return true;
                PopupManager2* popups = PopupManager2::Instance();
                DEZoveDaz::UI::PopupBase* top = popups->TopShowingPopup();
                // Waits until the top popup is shown and the manager is idle; pressing earlier
                // could answer, and count, one popup on several frames.
                if (top == nullptr || !top->IsShown || popups->IsBusy())
                    return false;
                if (auto* login = dynamic_cast<Splash::Popup::SelectLoginPopup*>(top)) {
                    seen.loginChoice = true;
                    login->OnPressedGuestLoginButton();
                } else if (auto* profile = dynamic_cast<Velk::Popup::ProfileEditPopup*>(top)) {
                    // While the backend checks the nickname the popup stays on top; confirming
                    // again would count it twice.
                    if (!profile->IsCheckingNickname()) {
                        ++seen.profilePopups;
                        profile->nicknameInput->SetText(nickname);
                        // Called by hand because setting the text from code stands in for a
                        // player's typing, and the popup is told that the edit has ended.
                        profile->OnEditEndNicknameInput(nickname);
                        profile->OnPressedConfirmButton();
                        // Read straight after confirming, when a nickname sent to the backend is
                        // still being checked. The OR keeps an earlier true if the popup is
                        // answered again.
                        seen.profileChecksBackend =
                            profile->IsCheckingNickname() || seen.profileChecksBackend;
                    }
                } else if (auto* invite = dynamic_cast<Splash::Popup::InviteUserInputPopup*>(top)) {
                    seen.referral = true;
                    invite->OnPressedNoneButton();
                } else if (auto* ask = dynamic_cast<Velk::Popup::AskSyncDataPopup*>(top)) {
                    // Counted for either answer, so a test can tell a question refused from one
                    // not asked.
                    ++seen.restoreQuestions;
                    if (restoreYes)
                        ask->OnPressedYes();
                    else
                        ask->OnPressedNo();
                }
                return false;
            },
            60 * 60);
        start.h.Step(10);  // the hub's first frames
        return seen;
    }

    std::shared_ptr<Data::UserData> Record() const { return start.Record(); }
};

// The paths are built from dir, which must stay declared first. No account is planted here: a test
// that wants a platform player calls PlantPlayer before it builds its Process.
struct SplashSceneTest : ::testing::Test {
    ZanpoTest::TempFolder dir;
    fs::path device = dir / "device";
    fs::path shared = dir / "shared";
};

TEST_F(SplashSceneTest, AFirstStartSignsUpMakesTheProfileAndOpensTheHub) {
    StartupSupport::PlantPlayer(device, kPlayerA);
    Process p(device, shared, true);
    const Seen seen = p.RunToHub("Nabi");
    ASSERT_TRUE(seen.reachedHub) << "the start-up hands over to the hub";
    EXPECT_FALSE(seen.loginChoice) << "the platform sign-in worked, no choice is offered";
    EXPECT_EQ(seen.profilePopups, 1) << "a new player names themself once";
    EXPECT_TRUE(seen.profileChecksBackend) << "with a backend login the nickname is checked";
    EXPECT_TRUE(seen.referral) << "a new platform player is offered the referral input";
    EXPECT_EQ(p.Record()->userName.val, "Nabi");
    EXPECT_EQ(Zanpo::ZanpoGlobalValue::loginType, Zanpo::LoginType::Federation);
    // Start's reset sets this to true, so false here shows that the start-up itself cleared it.
    EXPECT_FALSE(Zanpo::ZanpoGlobalValue::isFirstAccess);
    EXPECT_TRUE(Splash::StartupServices::IsInitOnce());
}

// The inner block ends the first process before the second is built; only the files in the two
// folders carry over. The nickname "Other" would reach the record only if a profile popup were
// answered, so "Nabi" at the end also shows that none was.
TEST_F(SplashSceneTest, ASecondStartLogsInAndKeepsTheSavedRecordWithoutPopups) {
    StartupSupport::PlantPlayer(device, kPlayerA);
    {
        Process first(device, shared, true);
        ASSERT_TRUE(first.RunToHub("Nabi").reachedHub);
        // Edit saves the cloud copy too, so record and cloud agree at the second start and there
        // is nothing to ask about.
        first.start.Edit([](Data::UserData& r) { r.diamond.val = 77; });
    }
    Process second(device, shared, true);
    const Seen seen = second.RunToHub("Other");
    ASSERT_TRUE(seen.reachedHub);
    EXPECT_EQ(seen.profilePopups, 0) << "the account and the record already have the nickname";
    EXPECT_FALSE(seen.referral);
    EXPECT_FALSE(seen.loginChoice);
    EXPECT_EQ(seen.restoreQuestions, 0) << "the cloud copy is this record's own";
    EXPECT_EQ(second.Record()->userName.val, "Nabi") << "the saved record is loaded";
    EXPECT_EQ(second.Record()->diamond.val, 77);
    EXPECT_EQ(Zanpo::ZanpoGlobalValue::loginType, Zanpo::LoginType::Federation) << "a login, not a guest";
}

TEST_F(SplashSceneTest, ARicherCloudRecordIsOfferedOnceAndAdoptedBeforeTheHub) {
    StartupSupport::PlantPlayer(device, kPlayerA);
    // Planted before this installation's first start: 12 + 3 = 15 matches in the cloud against
    // none in the fresh local record.
    StartupSupport::PlantCloudText(shared, kPlayerA, StartupSupport::RecordText(12, 3, "Nabi", 40));
    Process p(device, shared, true);
    const Seen seen = p.RunToHub("Other", /*restoreYes=*/true);
    ASSERT_TRUE(seen.reachedHub);
    EXPECT_EQ(seen.restoreQuestions, 1) << "the cloud copy has played more matches; asked once";
    EXPECT_EQ(p.Record()->winLose->winCount, 12) << "the cloud record is adopted";
    EXPECT_EQ(p.Record()->winLose->loseCount, 3);
}

// A richer cloud record that turns up while the hub shows (another device played more): the hub asks,
// and yes starts the program again at the start-up scene with the cloud record.
TEST_F(SplashSceneTest, ARicherCloudRecordArrivingInTheHubIsAskedThereAndAdopted) {
    StartupSupport::PlantPlayer(device, kPlayerA);
    {
        Process first(device, shared, true);
        ASSERT_TRUE(first.RunToHub("Nabi").reachedHub);
        // Saved as already viewed, so the second process loads a record with both tutorials behind
        // it.
        first.start.Edit([](Data::UserData& r) {
            r.isViewedBuildingTutorial.val = true;
            r.isViewedStartTutorial.val = true;
        });
    }
    Process p(device, shared, true);
    ASSERT_TRUE(p.RunToHub("Nabi").reachedHub);
    Runtime::Harness& h = p.start.h;
    // Two seconds of hub frames at 1/60 s, so that the richer record arrives in a running hub and
    // not during the start-up.
    h.Step(120);
    StartupSupport::PlantCloudText(shared, kPlayerA, StartupSupport::RecordText(12, 3, "Nabi", 40));
    // The text was written through another store over the same folder; synchronizing makes this
    // process's store look at the folder again.
    p.start.cloud.Synchronize();
    PopupManager2* popups = PopupManager2::Instance();
    // Kept outside the lambda because the later steps press its buttons and check that the same
    // popup comes back.
    Velk::Popup::AskSyncDataPopup* ask = nullptr;
    ASSERT_TRUE(h.StepUntil(
        [&] {
            DEZoveDaz::UI::PopupBase* top = popups->TopShowingPopup();
            if (top == nullptr || !top->IsShown || popups->IsBusy())
                return false;
            ask = dynamic_cast<Velk::Popup::AskSyncDataPopup*>(top);
            if (ask == nullptr)
                top->OnPressedBackKey();  // the show's gifts and offers first
            return ask != nullptr;
        },
        60 * 20));
    // The question came up over the hub itself, without a return to the start-up scene.
    EXPECT_EQ(h.world().Scenes().ActiveSceneName(), "VelkScene");
    EXPECT_EQ(ask->descText->text(), "구글 플레이에 저장된 이전 게임 데이터가 있습니다.\n사용하시겠습니까?");

    // The back key puts it away unanswered; the next check asks again.
    h.PressBackKey();
    // Waits for the popup to be gone and the manager idle, so that the next wait cannot be met by
    // the first showing.
    ASSERT_TRUE(h.StepUntil([&] { return popups->TopShowingPopup() == nullptr && !popups->IsBusy(); }, 120));
    EXPECT_FALSE(Velk::Popup::AskSyncDataPopup::IsComplete());
    // Runs the check directly instead of waiting for the hub to reach its next one.
    ZIDer::Cloud::CloudServiceManager::Instance().CheckAndShowSyncPopup();
    ASSERT_TRUE(h.StepUntil(
        [&] {
            DEZoveDaz::UI::PopupBase* top = popups->TopShowingPopup();
            // Expects the same popup object to be shown again, which keeps the pointer usable for
            // the answer below.
            return top != nullptr && top->IsShown && !popups->IsBusy() && top == ask;
        },
        120));
    ask->OnPressedYes();
    // The start-up scene must be awaited first: the hub is still active just after the answer, so
    // waiting for "VelkScene" alone would succeed at once, before the restart.
    ASSERT_TRUE(h.StepUntil([&] { return h.world().Scenes().ActiveSceneName() == "SplashScene"; }, 120))
        << "an adopted record starts the program again";
    // Nothing answers popups during this second pass, so the restarted start-up has to reach the
    // hub by itself within 1800 frames, 30 s.
    ASSERT_TRUE(h.StepUntil([&] { return h.world().Scenes().ActiveSceneName() == "VelkScene"; }, 60 * 30));
    EXPECT_EQ(p.Record()->winLose->winCount, 12) << "the cloud record is adopted";
    EXPECT_EQ(p.Record()->userName.val, "Nabi");
}

// No account is planted, and the forced offline state makes the platform sign-in fail. RunToHub
// would take the guest button if the login choice came up; this test checks only the outcome, a
// guest login with the nickname kept in the local record.
TEST_F(SplashSceneTest, AnOfflineStartMakesTheProfileWithoutTheBackendAndOpensTheHub) {
    Process p(device, shared, /*online=*/false);
    const Seen seen = p.RunToHub("Haneul");
    ASSERT_TRUE(seen.reachedHub) << "no network does not hold the start-up";
    EXPECT_EQ(seen.profilePopups, 1);
    EXPECT_FALSE(seen.profileChecksBackend) << "offline the nickname is not sent";
    EXPECT_FALSE(seen.referral);
    EXPECT_EQ(p.Record()->userName.val, "Haneul");
    EXPECT_EQ(Zanpo::ZanpoGlobalValue::loginType, Zanpo::LoginType::Guest);
    EXPECT_TRUE(p.Record()->isPlayServiceFailed.val) << "the failed sign-in is remembered";
}

}  // namespace
