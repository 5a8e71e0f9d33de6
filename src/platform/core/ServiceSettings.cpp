/*
 * Builds the service settings in layers: paths worked out from two folders, then the values of a
 * JSON file laid over them, unless the caller has installed a set of its own. Load joins Defaults
 * and FromJson, and Current runs Load once, on the first call that finds nothing installed. A bad
 * value in the file costs only that value, and a text that is no JSON object costs the whole file;
 * both are logged.
 */
#include "platform/core/ServiceSettings.h"

#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <utility>

#include "base/Log.h"
#include "platform/core/LocalFiles.h"

namespace Platform {

namespace fs = std::filesystem;
using DEZoveDaz::Util::Log;

namespace {

const ServiceSettings* g_installed = nullptr;

// Only logs: the reader that calls it leaves its field untouched, and that is what keeps the
// default.
void KeyError(const std::string& key, const char* expected) {
    Log::Error("Service settings: \"" + key + "\" must be " + expected + "; the default is kept");
}

// An absolute text is taken as it is. With relativeTo /etc/zanpo, "data/cloud" gives
// /etc/zanpo/data/cloud; an empty relativeTo leaves it relative to the working directory.
fs::path Resolved(const std::string& text, const fs::path& relativeTo) {
    fs::path p(text);
    return p.is_relative() ? relativeTo / p : p;
}

}  // namespace

// Only puts paths together; no folder or file is made or looked for. The other fields keep the
// initial values of the struct.
ServiceSettings ServiceSettings::Defaults(const fs::path& dataFolder, const fs::path& configFolder) {
    ServiceSettings s;
    s.dataFolder = dataFolder;
    s.backendDatabase = dataFolder / "backend.sqlite3";
    s.backendDeviceFile = dataFolder / "backend-device.json";
    s.gamesServiceFile = dataFolder / "games-service.json";
    s.cloudFolder = dataFolder / "cloud";
    s.notificationsFile = dataFolder / "notifications.json";
    s.remoteSettingsFile = configFolder / "remote-settings.json";
    s.remoteSettingsCache = dataFolder / "remote-settings-cache.json";
    s.analyticsFile = dataFolder / "analytics.jsonl";
    return s;
}

// Changes and returns its own copy of the base. The data folder is settled before the other keys,
// so a path named in the file wins over one carried along with the folder.
ServiceSettings ServiceSettings::FromJson(const nlohmann::json& json, ServiceSettings s,
                                          const fs::path& relativeTo) {
    if (!json.is_object()) {
        Log::Error("Service settings: the settings are not a JSON object; the defaults are kept");
        return s;
    }
    // A new data folder carries along every path that still lies directly in the old one.
    if (auto it = json.find("dataFolder"); it != json.end()) {
        if (it->is_string() && !it->get<std::string>().empty()) {
            const fs::path old = s.dataFolder;
            const fs::path now = Resolved(it->get<std::string>(), relativeTo);
            // remoteSettingsFile is not listed because Defaults puts it in the config folder. A
            // move from /old to /tmp/zanpo turns /old/cloud into /tmp/zanpo/cloud, while
            // /old/sub/x has the parent /old/sub and stays.
            for (fs::path* p : {&s.backendDatabase, &s.backendDeviceFile, &s.gamesServiceFile, &s.cloudFolder,
                                &s.notificationsFile, &s.remoteSettingsCache, &s.analyticsFile}) {
                if (p->parent_path() == old) {
                    *p = now / p->filename();
                }
            }
            s.dataFolder = now;
        } else {
            KeyError("dataFolder", "a non-empty text");
        }
    }

    // One reader for each known key. The readers hold references to s and relativeTo, so the map
    // must not outlive this call.
    std::map<std::string, std::function<void(const nlohmann::json&)>> readers;
    auto path = [&](const char* key, fs::path& field) {
        readers[key] = [&field, key, &relativeTo](const nlohmann::json& v) {
            if (v.is_string() && !v.get<std::string>().empty()) {
                field = Resolved(v.get<std::string>(), relativeTo);
            } else {
                KeyError(key, "a non-empty text");
            }
        };
    };
    // Unlike a path, a text may be empty and then replaces the base value.
    auto text = [&](const char* key, std::string& field) {
        readers[key] = [&field, key](const nlohmann::json& v) {
            if (v.is_string()) {
                field = v.get<std::string>();
            } else {
                KeyError(key, "a text");
            }
        };
    };
    auto flag = [&](const char* key, bool& field) {
        readers[key] = [&field, key](const nlohmann::json& v) {
            if (v.is_boolean()) {
                field = v.get<bool>();
            } else {
                KeyError(key, "true or false");
            }
        };
    };
    auto seconds = [&](const char* key, double& field) {
        readers[key] = [&field, key](const nlohmann::json& v) {
            if (v.is_number() && v.get<double>() >= 0 && v.get<double>() <= 3600) {
                field = v.get<double>();
            } else {
                KeyError(key, "a number of seconds from 0 to 3600");
            }
        };
    };
    // Handled above; the empty reader keeps the loop below from reporting the key as unknown.
    readers["dataFolder"] = [](const nlohmann::json&) {};
    path("backendDatabase", s.backendDatabase);
    path("backendDeviceFile", s.backendDeviceFile);
    flag("gamesServiceSignsIn", s.gamesServiceSignsIn);
    text("gamesServiceDisplayName", s.gamesServiceDisplayName);
    path("gamesServiceFile", s.gamesServiceFile);
    path("cloudFolder", s.cloudFolder);
    path("notificationsFile", s.notificationsFile);
    text("adAppKeyAndroid", s.adAppKeyAndroid);
    text("adAppKeyIos", s.adAppKeyIos);
    seconds("adLoadSeconds", s.adLoadSeconds);
    seconds("interstitialSeconds", s.interstitialSeconds);
    seconds("rewardedVideoSeconds", s.rewardedVideoSeconds);
    flag("adFill", s.adFill);
    readers["adCappedPlacements"] = [&s](const nlohmann::json& v) {
        std::vector<std::string> list;
        if (v.is_array()) {
            for (const auto& e : v) {
                if (!e.is_string()) {
                    list.clear();
                    break;
                }
                list.push_back(e.get<std::string>());
            }
            // An entry that is not a text has emptied the list, so ["a", 3] compares 0 with 2 and
            // is refused as a whole. An empty array compares 0 with 0 and is taken.
            if (list.size() == v.size()) {
                s.adCappedPlacements = std::move(list);
                return;
            }
        }
        KeyError("adCappedPlacements", "a list of texts");
    };
    text("remoteEnvironmentId", s.remoteEnvironmentId);
    path("remoteSettingsFile", s.remoteSettingsFile);
    path("remoteSettingsCache", s.remoteSettingsCache);
    path("analyticsFile", s.analyticsFile);
    flag("forceOffline", s.forceOffline);

    for (const auto& [key, value] : json.items()) {
        auto reader = readers.find(key);
        if (reader == readers.end()) {
            Log::Error("Service settings: unknown key \"" + key + "\" is ignored");
            continue;
        }
        reader->second(value);
    }
    return s;
}

ServiceSettings ServiceSettings::Load() {
    ServiceSettings defaults = Defaults(LocalFiles::DataFolder(), LocalFiles::ConfigFolder());
    fs::path file = LocalFiles::ConfigFolder() / "services.json";
    if (const char* named = std::getenv("ZANPO_SERVICES_FILE"); named != nullptr && named[0] != '\0') {
        file = named;
    }
    std::string error;
    const std::optional<std::string> text = LocalFiles::ReadWhole(file, error, 1u << 20);
    if (!text) {
        // No text and no error text is taken as a missing file: the defaults apply without a log
        // line.
        if (!error.empty()) {
            Log::Error("Service settings: " + error + "; the defaults are used");
        }
        return defaults;
    }
    // The last argument turns exceptions off: bad JSON comes back as a discarded value, tested
    // next.
    nlohmann::json json = nlohmann::json::parse(*text, nullptr, false);
    if (json.is_discarded()) {
        Log::Error("Service settings: " + file.string() + " is not JSON; the defaults are used");
        return defaults;
    }
    return FromJson(json, std::move(defaults), file.parent_path());
}

const ServiceSettings& ServiceSettings::Current() {
    if (g_installed != nullptr) {
        return *g_installed;
    }
    // Loaded once and kept for the rest of the run, so later changes to the file or the variable
    // are not seen.
    static const ServiceSettings loaded = Load();
    return loaded;
}

void ServiceSettings::Install(const ServiceSettings* settings) {
    g_installed = settings;
}

}  // namespace Platform
