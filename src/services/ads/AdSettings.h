#pragma once

#include <optional>
#include <string>

namespace PlumetPackage::Ads {

// Which ad kinds the game uses and the ad mediation's app keys. The switches come from the resource
// "AdSettings" (assets/AdSettings.json):
//     {"IsAdDebug": false, "IsUsingReward": true, "IsUsingInter": true, "IsUsingBanner": true}
// The app keys are not kept in the repository: they come from the service settings
// (adAppKeyIos, adAppKeyAndroid; Platform::ServiceSettings).
struct AdSettings {
    std::string IosKey;
    std::string AndKey;
    bool IsAdDebug = false;
    bool IsUsingReward = false;
    bool IsUsingInter = false;
    bool IsUsingBanner = false;

    // None (with an error line naming what is wrong) when the resource is missing or malformed.
    static std::optional<AdSettings> Load();
    static std::optional<AdSettings> FromJson(const std::string& text, std::string& error);
};

}  // namespace PlumetPackage::Ads
