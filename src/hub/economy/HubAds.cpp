/*
 * Keeps one program-wide ads pointer behind Install and Current, and falls back to an object
 * without videos while that pointer is null.
 */
#include "hub/economy/HubAds.h"

namespace Zanpo::Util {
namespace {

class NoVideos final : public RewardVideoAds {
public:
    bool IsRewardVideoReady(const std::string&) override { return false; }
    void ShowRewardVideo(const std::string& placement,
                         std::function<void(const std::string&, bool)> onEnd) override {
        // Runs the callback before ShowRewardVideo returns, so a caller's state must be ready by
        // then.
        if (onEnd)
            onEnd(placement, false);
    }
};

NoVideos& StandIn() {
    static NoVideos ads;
    return ads;
}

RewardVideoAds*& Installed() {
    static RewardVideoAds* ads = nullptr;
    return ads;
}

}  // namespace

RewardVideoAds& HubAds::Current() {
    return Installed() != nullptr ? *Installed() : StandIn();
}

void HubAds::Install(RewardVideoAds* ads) {
    Installed() = ads;
}

}  // namespace Zanpo::Util
