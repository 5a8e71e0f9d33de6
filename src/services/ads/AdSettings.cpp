/*
 * Builds the ad settings from two sources: the on/off switches of a JSON resource and the app keys
 * of the service settings.
 */
#include "services/ads/AdSettings.h"

#include <nlohmann/json.hpp>

#include "base/Log.h"
#include "engine/Asset.h"
#include "engine/Resources.h"
#include "platform/core/ServiceSettings.h"

namespace PlumetPackage::Ads {

using DEZoveDaz::Util::Log;

// Refuses the whole text on an unknown key or a value that is not a boolean, so a misspelt switch
// is noticed and not silently left off. A switch that is absent stays false: {} is valid and turns
// everything off.
std::optional<AdSettings> AdSettings::FromJson(const std::string& text, std::string& error) {
    // With exceptions turned off, malformed text yields a discarded value, which is not an object
    // and so fails the check below.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    AdSettings s;
    for (const auto& [key, value] : j.items()) {
        bool* field = key == "IsAdDebug"       ? &s.IsAdDebug
                      : key == "IsUsingReward" ? &s.IsUsingReward
                      : key == "IsUsingInter"  ? &s.IsUsingInter
                      : key == "IsUsingBanner" ? &s.IsUsingBanner
                                               : nullptr;
        if (field == nullptr) {
            error = "unknown key \"" + key + "\"";
            return std::nullopt;
        }
        if (!value.is_boolean()) {
            error = "\"" + key + "\" must be true or false";
            return std::nullopt;
        }
        *field = value.get<bool>();
    }
    const Platform::ServiceSettings& settings = Platform::ServiceSettings::Current();
    s.IosKey = settings.adAppKeyIos;
    s.AndKey = settings.adAppKeyAndroid;
    return s;
}

std::optional<AdSettings> AdSettings::Load() {
    const auto asset = Runtime::Resources::Load<Runtime::TextAsset>("AdSettings");
    if (!asset) {
        return std::nullopt;
    }
    std::string error;
    // FromJson fills error on each path that returns none.
    std::optional<AdSettings> s = FromJson(asset->text(), error);
    if (!s) {
        Log::Error("AdSettings: " + error);
    }
    return s;
}

}  // namespace PlumetPackage::Ads
