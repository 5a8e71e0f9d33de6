// The start-up's services over the real local stand-ins (SQLite backend, cloud folder, games service,
// remote-settings file) in a temporary data folder: each Start is one process start of one installation.
#include <gtest/gtest.h>

#include <fstream>

#include "StartupTestSupport.h"
#include "engine/Time.h"
#include "engine/prefs/PreferenceStore.h"
#include "foundation/save/FastJson.h"
#include "platform/backend/FakeGameBackend.h"
#include "platform/cloud/FakeCloudStore.h"
#include "platform/games/FakeGamesService.h"
#include "playerdata/GameData.h"
#include "records/ZanpoGlobalValue.h"
#include "services/cloud/CloudServiceManager.h"
#include "services/notifications/NotificationManager.h"
#include "services/remotesettings/RemoteConfigProvider.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace {

using Splash::ServerResponse;
using StartupSupport::kPlayerA;
using StartupSupport::kPlayerB;
using StartupSupport::Start;
using ZanpoTest::LogCapture;
using ZanpoTest::TempFolder;
using ZIDer::Cloud::CloudServiceManager;

Data::UserData Parse(const std::string& text) {
    return DEZoveDaz::Data::FastJson::Deserialize<Data::UserData>(text);
}

// The refused cloud texts kept aside in the installation's preferences.
std::vector<std::string> KeptAside(Runtime::PreferenceStore& prefs) {
    std::vector<std::string> texts;
    for (const std::string& key : prefs.Keys()) {
        if (key.rfind(CloudServiceManager::RefusedKeyPrefix, 0) == 0 &&
            key != "UserData.cloud-refused.last") {
            texts.push_back(prefs.GetString(key));
        }
    }
    return texts;
}

// Steps the sequence frame by frame until it reaches `step`.
bool StepUntilStep(Start& s, Splash::SignInSequence& sequence, Splash::SignInSequence::Step step) {
    return s.h.StepUntil(
        [&] {
            sequence.Update(s.h.FrameSeconds());
            return sequence.CurrentStep() == step;
        },
        200);
}

struct StartupTest : ::testing::Test {
    TempFolder folder;
    std::filesystem::path shared = folder / "machine";
    std::filesystem::path deviceA = folder / "deviceA";
    std::filesystem::path deviceB = folder / "deviceB";
    LogCapture log;

    StartupTest() { StartupSupport::PlantPlayer(deviceA, kPlayerA); }

    // A first start of deviceA that leaves the player "Alice" with 5 matches mirrored to the cloud.
    void FirstStartWithFiveMatches() {
        Start s(deviceA, shared);
        s.Run("Alice");
        ASSERT_TRUE(s.finished);
        s.Edit([](Data::UserData& r) {
            r.winLose->winCount = 3;
            r.winLose->loseCount = 2;
        });
    }
};

TEST_F(StartupTest, FirstStartOnAnEmptyFolderSignsUpAndAsksForANewProfile) {
    Start s(deviceA, shared);
    const auto report = s.Run("Alice");
    ASSERT_TRUE(s.finished);
    EXPECT_TRUE(report.backendStarted);
    EXPECT_EQ(report.platformSignIn, ServerResponse::Success);
    EXPECT_EQ(report.backendLogin, ServerResponse::Success);
    EXPECT_FALSE(report.isGuest);
    EXPECT_EQ(Zanpo::ZanpoGlobalValue::loginType, Zanpo::LoginType::Federation);
    EXPECT_EQ(log.Count("[RX] no backend account yet (401): signing up"), 1);
    // The new player was sent to the profile popup, with the nickname checked by the backend.
    EXPECT_TRUE(report.profilePopupShown);
    ASSERT_TRUE(s.manager.ProfilePopup());
    EXPECT_EQ(s.manager.ProfilePopup()->title, "프로필 입력");
    EXPECT_EQ(s.manager.ProfilePopup()->backendEnable, ServerResponse::Success);
    EXPECT_EQ(s.backend.Nickname(), "Alice");
    // The record is saved and mirrored to the player's cloud account.
    EXPECT_FALSE(s.Record()->isPlayServiceFailed.val);
    const auto cloud = StartupSupport::CloudText(shared, kPlayerA);
    ASSERT_TRUE(cloud);
    EXPECT_EQ(Parse(*cloud).userName.val, "Alice");
    EXPECT_EQ(s.prefs->GetString(CloudServiceManager::OwnerKey), kPlayerA);
}

TEST_F(StartupTest, SecondStartLogsInAndKeepsTheSavedRecord) {
    FirstStartWithFiveMatches();
    log.Clear();
    Start s(deviceA, shared);
    const auto report = s.Run("Unused");
    ASSERT_TRUE(s.finished);
    EXPECT_EQ(report.backendLogin, ServerResponse::Success);
    EXPECT_EQ(log.Count("signing up", false), 0);
    EXPECT_FALSE(report.profilePopupShown);
    EXPECT_TRUE(Zanpo::ZanpoGlobalValue::isDoneNicknameChecking);
    EXPECT_EQ(s.Record()->userName.val, "Alice");
    EXPECT_EQ(s.Record()->portraitIndex.val, 1);
    EXPECT_EQ(s.Record()->winLose->GetTotalMatch(), 5);
    // The cloud copy is as rich as the record: no question, nothing kept aside.
    EXPECT_FALSE(CloudServiceManager::Instance().IsHaveCloudData());
    EXPECT_FALSE(CloudServiceManager::Instance().IsPauseSaving);
    EXPECT_TRUE(KeptAside(*s.prefs).empty());
}

TEST_F(StartupTest, ANewDeviceRestoresTheRicherCloudRecord) {
    FirstStartWithFiveMatches();
    StartupSupport::PlantPlayer(deviceB, kPlayerA);  // the same platform account on a new device
    Start s(deviceB, shared);
    s.Run("Unused");
    ASSERT_TRUE(s.finished);
    // The account's nickname came from the backend, so no profile popup; the fresh record's saves did not
    // reach the cloud while the question waits.
    EXPECT_EQ(s.Record()->userName.val, "Alice");
    CloudServiceManager& cloud = CloudServiceManager::Instance();
    ASSERT_TRUE(cloud.IsHaveCloudData());
    EXPECT_TRUE(cloud.IsPauseSaving);
    EXPECT_EQ(Parse(*StartupSupport::CloudText(shared, kPlayerA)).winLose->GetTotalMatch(), 5);
    s.Edit([](Data::UserData& r) { r.diamond.val = 40; });

    EXPECT_TRUE(cloud.AnswerRestoreQuestion(true));
    EXPECT_EQ(s.Record()->winLose->GetTotalMatch(), 5);
    EXPECT_EQ(s.Record()->diamond.val, 40);  // the larger gem count stays
    EXPECT_FALSE(cloud.IsPauseSaving);
    EXPECT_EQ(s.prefs->GetInt(CloudServiceManager::RecoverdCheckKey), 1);
    // The adopted record is the one saved on this device.
    EXPECT_EQ(Parse(s.prefs->GetString("UserData")).winLose->GetTotalMatch(), 5);
}

TEST_F(StartupTest, ACloudRecordThatIsPoorerMalformedOrAnotherPlayersNeverReplacesTheLocalOne) {
    struct Case {
        const char* name;
        const char* player;  // who is signed in at the second start
        std::string cloudText;
        const char* logLine;
    };
    const Case cases[] = {
        {"poorer", kPlayerA, StartupSupport::RecordText(1, 1, "Alice", 0),
         "fewer matches (2) than this one (5)"},
        {"malformed", kPlayerA, R"({"gameMoney":{"unitList":[1],"isMinus":false},"winLose":)",
         "the cloud record cannot be read"},
        {"another player's", kPlayerB, StartupSupport::RecordText(40, 9, "Bob", 99), "is another player's"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder run;
        shared = run / "machine";
        deviceA = run / "deviceA";
        StartupSupport::PlantPlayer(deviceA, kPlayerA);
        FirstStartWithFiveMatches();
        StartupSupport::PlantPlayer(deviceA, c.player);
        StartupSupport::PlantCloudText(shared, c.player, c.cloudText);
        log.Clear();

        Start s(deviceA, shared);
        s.Run("Carol");
        ASSERT_TRUE(s.finished);
        EXPECT_EQ(log.Count(c.logLine, false), 1) << log.Joined();
        EXPECT_FALSE(CloudServiceManager::Instance().IsHaveCloudData());
        EXPECT_FALSE(CloudServiceManager::Instance().RecoverCloudData());
        EXPECT_EQ(s.Record()->winLose->GetTotalMatch(), 5);
        EXPECT_EQ(Parse(s.prefs->GetString("UserData")).winLose->GetTotalMatch(), 5);
        EXPECT_EQ(KeptAside(*s.prefs), std::vector<std::string>{c.cloudText});
    }
}

TEST_F(StartupTest, AnotherPlayersCloudRecordIsNotOverwrittenByUploads) {
    FirstStartWithFiveMatches();
    StartupSupport::PlantPlayer(deviceA, kPlayerB);
    const std::string bobs = StartupSupport::RecordText(40, 9, "Bob", 99);
    StartupSupport::PlantCloudText(shared, kPlayerB, bobs);
    Start s(deviceA, shared);
    s.Run("Carol");
    s.Edit([](Data::UserData& r) { r.diamond.val = 1; });
    EXPECT_EQ(StartupSupport::CloudText(shared, kPlayerB), bobs);
    EXPECT_GE(
        log.Count("not uploaded; the cloud account \"local-00000000000000bb\" holds another player's record",
                  false),
        1);
}

TEST_F(StartupTest, OfflineStartFailsEachRequestAndStillEnds) {
    std::filesystem::create_directories(shared);
    std::ofstream(shared / "remote-settings.json") << R"({"ShowInterInterval": 9})";
    Start s(deviceA, shared, /*online=*/false);
    const auto report = s.Run("Dave");
    ASSERT_TRUE(s.finished);
    EXPECT_FALSE(report.backendStarted);
    EXPECT_EQ(report.platformSignIn, ServerResponse::Fail);
    EXPECT_EQ(report.backendLogin, ServerResponse::Fail);
    EXPECT_TRUE(report.isGuest);
    EXPECT_TRUE(s.loginChoiceShown);  // the failed sign-in offers the choice; the guest button was taken
    // The new player fills in a profile without a server check; the game runs on its local record.
    ASSERT_TRUE(s.manager.ProfilePopup());
    EXPECT_EQ(s.manager.ProfilePopup()->backendEnable, ServerResponse::Fail);
    EXPECT_EQ(s.Record()->userName.val, "Dave");
    EXPECT_TRUE(s.Record()->isPlayServiceFailed.val);
    EXPECT_FALSE(StartupSupport::CloudText(shared, kPlayerA));
    EXPECT_EQ(Zanpo::RemoteConfigProvider::Instance().AppliedCount(), 0);
    // The reminders are still scheduled when the app is left.
    ZIDer::Notification::NotificationManager::Instance().OnApplicationPause(true);
    EXPECT_EQ(s.notifications.Scheduled().size(), 4u);
}

TEST_F(StartupTest, AfterAFailedSignInTheLoginChoiceLeadsToAGuestLoginWithoutASignIn) {
    {
        Start s(deviceA, shared);
        s.Run("Erin");
        s.Edit([](Data::UserData& r) { r.isPlayServiceFailed.val = true; });  // the last sign-in failed
    }
    Start s(deviceA, shared);
    s.InitOnce();
    Splash::SignInSequence sequence(s.manager);
    sequence.Begin();
    ASSERT_TRUE(StepUntilStep(s, sequence, Splash::SignInSequence::Step::LoginChoice));
    s.manager.ChooseGuestLogin();
    sequence.LoginChoiceAnswered();
    ASSERT_TRUE(StepUntilStep(s, sequence, Splash::SignInSequence::Step::ProfilePopup));
    EXPECT_EQ(sequence.Result().backendLogin, ServerResponse::Success);
    EXPECT_TRUE(sequence.Result().isGuest);
    EXPECT_EQ(Zanpo::ZanpoGlobalValue::loginType, Zanpo::LoginType::Guest);
    // The guest account has no nickname and the local one is taken by the platform account: the profile
    // popup asks for another in its error form.
    EXPECT_EQ(log.Count("[RX] nickname update failed: statusCode: 409", false), 1);
    ASSERT_TRUE(sequence.ProfilePopup());
    EXPECT_EQ(sequence.ProfilePopup()->title, "닉네임 입력");
    EXPECT_EQ(sequence.ProfilePopup()->descType, Splash::ProfilePopupRequest::DescType::Error);
    EXPECT_EQ(sequence.ProfilePopup()->backendEnable, ServerResponse::Success);
    EXPECT_TRUE(s.Record()->wasTriedPopupLogin.val);
    EXPECT_FALSE(s.manager.NeedsLoginChoice());
    EXPECT_EQ(s.games.IsAuthenticated(), false);  // no sign-in attempt
}

TEST(SignInSequence, AGamesServiceThatNeverAnswersHoldsTheStartUpOnlyUntilTheTimeOut) {
    Platform::FakeGamesService games;
    Platform::FakeGamesService::Outcome silent;
    silent.silent = true;
    games.Script(silent);
    Platform::FakeGameBackend backend;
    Platform::FakeCloudStore cloud;
    Platform::FakeReachability online;
    Platform::ScopedService<Platform::IGamesService> useGames(games);
    Platform::ScopedService<Platform::IGameBackend> useBackend(backend);
    Platform::ScopedService<Platform::ICloudKeyValueStore> useCloud(cloud);
    Platform::ScopedService<Platform::IReachability> useOnline(online);
    auto prefs = Runtime::PreferenceStore::OpenInMemory();
    Runtime::ScopedPreferenceStore usePrefs(*prefs);
    Runtime::Harness h;
    LogCapture log;
    DEZoveDaz::Data::GameDataManager2::ResetForTesting();
    DEZoveDaz::Data::GameDataManager2::PreInit(std::make_shared<Data::UserData>(),
                                               std::make_shared<Data::GameData>());
    Splash::SignInManager manager;
    Splash::SignInSequence sequence(manager);
    sequence.Begin();
    const auto start = Runtime::Time::FrameCount();
    ASSERT_TRUE(h.StepUntil(
        [&] {
            sequence.Update(h.FrameSeconds());
            if (sequence.CurrentStep() == Splash::SignInSequence::Step::LoginChoice) {
                manager.ChooseGuestLogin();  // the failed sign-in offers the choice at once
                sequence.LoginChoiceAnswered();
            }
            return sequence.CurrentStep() == Splash::SignInSequence::Step::ProfilePopup;
        },
        2000));
    const double waited = static_cast<double>(Runtime::Time::FrameCount() - start) * h.FrameSeconds();
    EXPECT_GE(waited, Splash::SignInSequence::kAnswerTimeoutSeconds);
    EXPECT_LT(waited, Splash::SignInSequence::kAnswerTimeoutSeconds + 1.0);
    EXPECT_EQ(log.Count("[RX] no answer while the platform signs in; taken as a failure"), 1);
    EXPECT_EQ(sequence.Result().platformSignIn, ServerResponse::Fail);
    EXPECT_EQ(backend.CallLog(), "Initialize() GuestLogin()");
    EXPECT_TRUE(DEZoveDaz::Data::GameDataManager2::GetData<Data::UserData>()->isPlayServiceFailed.val);
    DEZoveDaz::Data::GameDataManager2::ResetForTesting();
}

}  // namespace
