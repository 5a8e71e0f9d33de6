#pragma once

#include <functional>
#include <string>

#include "hub/economy/HubAds.h"

namespace PlumetPackage::Ads {
class AdManager;
}
namespace Runtime {
class World;
}

namespace Zanpo::Ads {

// The hub's rewarded videos (Zanpo::Util::HubAds) over the ad manager: every call goes to
// AdManager::Instance(), so a manager made again later (another world) is the one asked.
class AdManagerRewardVideos final : public Zanpo::Util::RewardVideoAds {
public:
    bool IsRewardVideoReady(const std::string& placement) override;
    void ShowRewardVideo(const std::string& placement,
                         std::function<void(const std::string& placement, bool rewarded)> onEnd) override;
};

// The program's ads, in one call: the ad manager "[Plumet] AdManager" is made in the world (it survives
// scene loads), started on the ad mediation service (the local overlay drawn by the engine unless a
// service was installed) with the save's remove-ads flag, and the hub's ads seam is pointed at it. After
// it, rewarded videos and interstitials show in the window; the interstitial gate of the card table uses
// the same manager. Call it once, after the save store is loaded (GameDataManager2::PreInit) and while
// `world` is the current world; a second call changes nothing. nullptr (with an error line) when `world`
// is not the current one.
PlumetPackage::Ads::AdManager* InstallProgramAds(Runtime::World& world);

}  // namespace Zanpo::Ads
