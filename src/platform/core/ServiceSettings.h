#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace Platform {

// The settings of the outside services: where the local stand-ins keep their files, and the values that
// a real service would need (app keys, the remote-settings environment). None of those values lives in
// the repository: they come from the settings file, "$ZANPO_SERVICES_FILE" when set, else
// "$XDG_CONFIG_HOME/zanpo/services.json" (~/.config/zanpo/services.json). A missing file means the
// defaults; a file that cannot be read, or a key of the wrong kind, is an error line and the default.
//
//     { "dataFolder": "/tmp/zanpo", "adAppKeyAndroid": "...", "remoteEnvironmentId": "...",
//       "adFill": false, "adCappedPlacements": ["CoinEvent"] }
struct ServiceSettings {
    // Folder of the local stand-ins' files; the other paths default to files in it.
    std::filesystem::path dataFolder;

    // Hosted game backend: the local stand-in's database (the "server") and the device's own state
    // (the guest account's key).
    std::filesystem::path backendDatabase;
    std::filesystem::path backendDeviceFile;

    // Platform games service: whether the local sign-in succeeds, the shown name (empty: the login
    // name of the desktop user), the file that keeps the local player's id.
    bool gamesServiceSignsIn = true;
    std::string gamesServiceDisplayName;
    std::filesystem::path gamesServiceFile;

    // Cloud key-value store: its folder.
    std::filesystem::path cloudFolder;

    // Local notifications: the file of the scheduled and delivered notifications.
    std::filesystem::path notificationsFile;

    // Ad mediation: the app keys, seconds until an ad has loaded, how long each full-screen ad runs
    // before it can be closed, whether ads load at all, and the capped placements.
    std::string adAppKeyAndroid;
    std::string adAppKeyIos;
    double adLoadSeconds = 1.0;
    double interstitialSeconds = 5.0;
    double rewardedVideoSeconds = 10.0;
    bool adFill = true;
    std::vector<std::string> adCappedPlacements;

    // Remote settings: the environment id (36 characters), the file the values are read from, the cache
    // of the last values read.
    std::string remoteEnvironmentId;
    std::filesystem::path remoteSettingsFile;
    std::filesystem::path remoteSettingsCache;

    // Analytics: the JSON-lines file the events are appended to.
    std::filesystem::path analyticsFile;

    // Internet reachability: report no network whatever the machine has.
    bool forceOffline = false;

    // Every path in dataFolder (the remote values in configFolder).
    static ServiceSettings Defaults(const std::filesystem::path& dataFolder,
                                    const std::filesystem::path& configFolder);
    // The values of a settings object over `base`: keys of the wrong kind and unknown keys give error
    // lines and keep base's value. Paths given relative count from the settings file's folder.
    static ServiceSettings FromJson(const nlohmann::json& json, ServiceSettings base,
                                    const std::filesystem::path& relativeTo);
    // The settings file over the defaults (see above).
    static ServiceSettings Load();

    // The settings the services made by default use: loaded on first use unless some were installed.
    static const ServiceSettings& Current();
    // nullptr goes back to the loaded ones. The caller keeps the settings alive while installed.
    static void Install(const ServiceSettings* settings);
};

}  // namespace Platform
