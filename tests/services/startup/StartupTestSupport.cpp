/*
 * Builds and drives one simulated process start of an installation for the start-up tests. The
 * planting helpers write a device's signed-in account and a player's cloud text to disk; a Start
 * built on the same folders then opens the local services over those files. Run performs the
 * set-up, steps the sign-in sequence frame by frame and answers its login choice and profile
 * popup. The managers are process-wide statics, so they are reset when a Start is built and again
 * when it ends, and two Starts must not overlap.
 */
#include "StartupTestSupport.h"

#include <fstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "foundation/save/FastJson.h"
#include "foundation/save/GameDataManager2.h"
#include "foundation/staticdata/SdbManager.h"
#include "hub/staticdata/VelkSetting.h"
#include "playerdata/GameSetting.h"
#include "records/ZanpoGlobalValue.h"
#include "services/cloud/CloudServiceManager.h"
#include "services/notifications/NotificationManager.h"
#include "services/remotesettings/RemoteConfigProvider.h"

namespace StartupSupport {

namespace fs = std::filesystem;
using DEZoveDaz::Data::GameDataManager2;
using Splash::ServerResponse;

namespace {

// Puts back the statics that a real process start would find fresh; without it, a second Start in
// the same test would inherit the first one's managers, login type and nickname flag.
void ResetProcess() {
    GameDataManager2::ResetForTesting();
    ZIDer::Cloud::CloudServiceManager::ResetForTesting();
    Zanpo::RemoteConfigProvider::ResetForTesting();
    ZIDer::Notification::NotificationManager::ResetForTesting();
    Splash::StartupServices::ResetForTesting();
    Zanpo::ZanpoGlobalValue::isFirstAccess = true;
    Zanpo::ZanpoGlobalValue::isDoneNicknameChecking = false;
    Zanpo::ZanpoGlobalValue::loginType = Zanpo::LoginType::Guest;
}

// A separate store over the same cloud folder that Start uses, signed in as the given player
// whatever the device's account is.
Platform::LocalCloudStore CloudOf(const fs::path& shared, const std::string& playerId) {
    return Platform::LocalCloudStore({shared / "cloud", [playerId] { return playerId; }, 2});
}

std::unique_ptr<Platform::IReachability> Reachability(bool online) {
    if (online) {
        return std::make_unique<Platform::FakeReachability>();
    }
    return std::make_unique<Platform::LocalReachability>(/*forceOffline=*/true);
}

}  // namespace

// Opening the stream truncates the file, so planting again on the same device switches its account
// and leaves its preferences as they were.
void PlantPlayer(const fs::path& device, const std::string& playerId) {
    fs::create_directories(device);
    std::ofstream(device / "games-service.json") << nlohmann::json{{"playerId", playerId}}.dump();
}

// The assertion only leaves this function; a caller runs on after a failed write, with the test
// already marked as failed.
void PlantCloudText(const fs::path& shared, const std::string& playerId, const std::string& text) {
    ASSERT_TRUE(CloudOf(shared, playerId).SetString("UserData", text));
}

std::optional<std::string> CloudText(const fs::path& shared, const std::string& playerId) {
    return CloudOf(shared, playerId).GetString("UserData");
}

// The matches played are wins plus losses, so RecordText(12, 3, ...) counts 15 when it is compared
// with another record.
std::string RecordText(int wins, int losses, const std::string& name, int gems) {
    Data::UserData record;
    record.winLose->winCount = wins;
    record.winLose->loseCount = losses;
    record.userName.val = name;
    record.portraitIndex.val = 2;
    record.diamond.val = gems;
    record.gameMoney = std::make_shared<Data::Money>(Data::Money({2}, {wins}));  // wins 억
    return DEZoveDaz::Data::FastJson::Serialize(record);
}

Start::Start(const fs::path& device, const fs::path& shared, bool online)
    : prefs(Runtime::PreferenceStore::OpenFile(device / "prefs.sqlite3")),
      usePrefs(*prefs),
      games({device / "games-service.json", true, "Tester", 2}),
      backend({shared / "backend.sqlite3", device / "backend-device.json", 2, 1000}),
      cloud({shared / "cloud", [this] { return games.IsAuthenticated() ? games.PlayerId() : std::string(); },
             2}),
      remote({shared / "remote-settings.json", device / "remote-settings-cache.json", 2}),
      reachability(Reachability(online)),
      useReachability(*reachability) {
    ResetProcess();
    Zanpo::Sdb::GameSetting::RegisterSdbType();
    Velk::Sdb::VelkSetting::RegisterSdbType();
    DEZoveDaz::NewSdb::SdbManager::InitSdbManager({"Sdb/Common"});
}

// The body runs before the members are destroyed, so the managers are reset while the preference
// store and services are still installed.
Start::~Start() {
    ResetProcess();
    DEZoveDaz::NewSdb::SdbManager::ReleaseAllSdb();
}

std::shared_ptr<Data::UserData> Start::Record() const {
    return GameDataManager2::GetData<Data::UserData>();
}

void Start::InitOnce() {
    Zanpo::RemoteSettingDefaults defaults;
    // Without the hub settings the value-initialised defaults go to InitOnce.
    if (auto velk = DEZoveDaz::NewSdb::SdbManager::GetSdbOrNull<Velk::Sdb::VelkSetting>()) {
        defaults = {velk->showInterGameInterval, velk->coinEventInGameIntervalMinutesWhenAIExit};
    }
    Splash::StartupServices::InitOnce(defaults);
}

Splash::SignInSequence::Report Start::Run(const std::string& nickname) {
    InitOnce();
    Splash::SignInSequence sequence(manager);
    sequence.Begin();
    // The popup step can last many frames while the backend answers; this keeps the nickname from
    // being sent again on each of them.
    bool answered = false;
    loginChoiceShown = false;
    finished = h.StepUntil(
        [&] {
            sequence.Update(h.FrameSeconds());
            if (sequence.CurrentStep() == Splash::SignInSequence::Step::LoginChoice) {
                manager.ChooseGuestLogin();
                sequence.LoginChoiceAnswered();
                loginChoiceShown = true;
            }
            if (sequence.CurrentStep() == Splash::SignInSequence::Step::ProfilePopup && !answered) {
                answered = true;
                const Splash::ProfilePopupRequest popup = *sequence.ProfilePopup();
                // Captures the nickname by value because the backend may call back on a later
                // frame, after this step's lambda has returned.
                auto accept = [this, nickname] {
                    Edit([&](Data::UserData& r) {
                        r.userName.val = nickname;
                        r.portraitIndex.val = 1;
                    });
                    // Set after the record is saved, so whoever sees the flag finds the nickname
                    // already in the record.
                    Zanpo::ZanpoGlobalValue::isDoneNicknameChecking = true;
                };
                if (popup.backendEnable == ServerResponse::Success) {
                    backend.UpdateNickname(nickname, [accept](const Platform::BackendResult& r) {
                        // A refusal leaves the callback here, before accept, so neither the record
                        // nor the flag changes.
                        ASSERT_TRUE(r.IsSuccess()) << r.Describe();
                        accept();
                    });
                } else {
                    accept();
                }
            }
            // If the sequence is not done within 2000 steps, finished stays false, which the tests
            // assert on.
            return sequence.IsDone();
        },
        2000);
    h.Step(4);  // the cloud's and remote settings' answers still on their way
    return sequence.Result();
}

}  // namespace StartupSupport
