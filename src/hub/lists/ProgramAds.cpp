/*
 * Routes the hub's rewarded videos to the ad manager and starts that manager for a world.
 * InstallProgramAds checks the world, initialises the manager with the save's flag and only then
 * hands the adapter to the hub. The adapter keeps no manager of its own and asks for the instance
 * on each call.
 */
#include "hub/lists/ProgramAds.h"

#include <memory>
#include <utility>

#include "base/Log.h"
#include "engine/World.h"
#include "foundation/save/GameDataManager2.h"
#include "playerdata/UserData.h"
#include "services/ads/AdManager.h"

namespace Zanpo::Ads {

using DEZoveDaz::Util::Log;
using PlumetPackage::Ads::AdManager;

bool AdManagerRewardVideos::IsRewardVideoReady(const std::string& placement) {
    const AdManager* manager = AdManager::Instance();
    return manager != nullptr && manager->IsRewardVideoReady(placement);
}

void AdManagerRewardVideos::ShowRewardVideo(
    const std::string& placement, std::function<void(const std::string& placement, bool rewarded)> onEnd) {
    if (AdManager* manager = AdManager::Instance()) {
        manager->ShowRewardVideo(placement, std::move(onEnd));
        return;
    }
    // The callback still runs without a manager, so a caller waiting for the video to end gets its
    // answer.
    Log::Error("Program ads: no world runs; the video \"" + placement + "\" ends unrewarded");
    if (onEnd) {
        onEnd(placement, false);
    }
}

AdManager* InstallProgramAds(Runtime::World& world) {
    if (Runtime::World::CurrentOrNull() != &world) {
        Log::Error("Program ads: the world given is not the current one; no ads are installed");
        return nullptr;
    }
    AdManager* manager = AdManager::Instance();
    if (manager == nullptr) {
        Log::Error("Program ads: the ad manager could not be made; no ads are installed");
        return nullptr;
    }
    const auto user = DEZoveDaz::Data::GameDataManager2::GetData<Data::UserData>();
    if (!user) {
        Log::Warning("Program ads: no save record is loaded yet; the ads start as if none were removed");
    }
    manager->Init(user ? user->isRemovedAd.val : false);
    // Static, so that the address handed to HubAds stays valid after this function returns.
    static AdManagerRewardVideos videos;
    Zanpo::Util::HubAds::Install(&videos);
    return manager;
}

}  // namespace Zanpo::Ads
