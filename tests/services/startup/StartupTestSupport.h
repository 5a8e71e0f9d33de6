#pragma once

// One installation of the game for the start-up tests: its own preference store and device files,
// the machine's shared backend database and cloud folder, the real local stand-ins over them, and the
// process-wide managers reset as at a new process start.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/harness/Harness.h"
#include "engine/prefs/PreferenceStore.h"
#include "foundation/save/GameDataManager2.h"
#include "platform/analytics/LocalAnalytics.h"
#include "platform/backend/LocalGameBackend.h"
#include "platform/cloud/LocalCloudStore.h"
#include "platform/games/LocalGamesService.h"
#include "platform/notifications/FakeLocalNotifications.h"
#include "platform/reachability/IReachability.h"
#include "platform/remotesettings/IRemoteSettings.h"
#include "playerdata/UserData.h"
#include "services/signin/SignInManager.h"
#include "services/startup/StartupServices.h"

namespace StartupSupport {

// Player ids of the local games service, planted in its file.
inline constexpr const char* kPlayerA = "local-00000000000000aa";
inline constexpr const char* kPlayerB = "local-00000000000000bb";

// Writes the games-service file of a device: the platform account signed in there.
void PlantPlayer(const std::filesystem::path& device, const std::string& playerId);
// The cloud text of "UserData" for an account, written as another device would.
void PlantCloudText(const std::filesystem::path& shared, const std::string& playerId,
                    const std::string& text);
std::optional<std::string> CloudText(const std::filesystem::path& shared, const std::string& playerId);
// A record's save text with the given matches won and lost.
std::string RecordText(int wins, int losses, const std::string& name, int gems);

struct Start {
    Start(const std::filesystem::path& device, const std::filesystem::path& shared, bool online = true);
    ~Start();

    std::unique_ptr<Runtime::PreferenceStore> prefs;
    Runtime::ScopedPreferenceStore usePrefs;
    Platform::LocalGamesService games;
    Platform::LocalGameBackend backend;
    Platform::LocalCloudStore cloud;
    Platform::LocalRemoteSettings remote;
    Platform::FakeLocalNotifications notifications;
    Platform::FakeStoreReview review;
    Platform::FakeAnalytics analytics;
    std::unique_ptr<Platform::IReachability> reachability;
    Platform::ScopedService<Platform::IGamesService> useGames{games};
    Platform::ScopedService<Platform::IGameBackend> useBackend{backend};
    Platform::ScopedService<Platform::ICloudKeyValueStore> useCloud{cloud};
    Platform::ScopedService<Platform::IRemoteSettings> useRemote{remote};
    Platform::ScopedService<Platform::ILocalNotifications> useNotifications{notifications};
    Platform::ScopedService<Platform::IStoreReview> useReview{review};
    Platform::ScopedService<Platform::IAnalytics> useAnalytics{analytics};
    Platform::ScopedService<Platform::IReachability> useReachability;
    Runtime::Harness h;
    Splash::SignInManager manager;

    // The once-per-process set-up with the hub settings' defaults.
    void InitOnce();
    // The start-up's set-up and sign-in phase run to their end. The login choice, when offered, is
    // answered with the guest button; a profile popup asked for is answered as the popup does with
    // `nickname` (checked with the backend when the popup was told to).
    Splash::SignInSequence::Report Run(const std::string& nickname);
    std::shared_ptr<Data::UserData> Record() const;
    // Saves the held record (with the cloud copy) after `edit`.
    template <class F>
    void Edit(F edit) {
        edit(*Record());
        DEZoveDaz::Data::GameDataManager2::SaveData<Data::UserData>(true);
    }
    bool finished = false;
    bool loginChoiceShown = false;
};

}  // namespace StartupSupport
