#pragma once

#include <functional>
#include <string>

namespace Zanpo::Util {

// The rewarded placements the hub offers.
struct HubRewardPlacement {
    static constexpr const char* FreeCapsule = "FreeCapsule";
    static constexpr const char* CoinEvent = "CoinEvent";
    static constexpr const char* EarnMultipleEvent = "EarnMultipleEvent";
};

// The rewarded-video side of the ad manager that the hub's helpers use: whether a placement's video is
// ready, and showing it with an end callback (placement name, rewarded). Until the ad manager is wired in
// (HubAds::Install), no video is ever ready and a show ends at once without a reward.
class RewardVideoAds {
public:
    virtual ~RewardVideoAds() = default;
    virtual bool IsRewardVideoReady(const std::string& placement) = 0;
    virtual void ShowRewardVideo(const std::string& placement,
                                 std::function<void(const std::string& placement, bool rewarded)> onEnd) = 0;
};

class HubAds {
public:
    // The installed ads (a stand-in without videos when none is installed).
    static RewardVideoAds& Current();
    // Installs the ads the helpers use; nullptr restores the stand-in. The caller keeps the object alive
    // while it is installed.
    static void Install(RewardVideoAds* ads);
};

}  // namespace Zanpo::Util
