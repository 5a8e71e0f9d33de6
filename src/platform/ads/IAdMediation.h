#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Service.h"
#include "platform/core/ServiceEvent.h"

namespace Platform {

enum class AdUnit { RewardedVideo, Interstitial, Banner };
enum class BannerPosition { Top, Bottom };

struct AdError {
    int code = 0;
    std::string description;
};

// The ad-mediation service: interstitials and rewarded videos shown by placement name, a banner of the
// standard size, and what it has loaded. Everything it reports comes through its events, on the main
// thread, a few frames after whatever caused it. A show that cannot happen is reported as a show
// failure, so whoever waits for the end of an ad always hears of it.
class IAdMediation {
public:
    struct Events {
        ServiceEvent<> bannerLoaded;
        ServiceEvent<const AdError&> bannerLoadFailed;
        ServiceEvent<> interstitialReady;
        ServiceEvent<const AdError&> interstitialLoadFailed;
        ServiceEvent<> interstitialOpened;
        ServiceEvent<> interstitialClosed;
        ServiceEvent<const AdError&> interstitialShowFailed;
        ServiceEvent<> rewardedVideoOpened;
        ServiceEvent<> rewardedVideoClosed;
        ServiceEvent<const std::string&> rewardedVideoRewarded;  // the placement
        ServiceEvent<const AdError&> rewardedVideoShowFailed;
        ServiceEvent<bool> rewardedVideoAvailabilityChanged;
        // The consent view, by its type ("pre").
        ServiceEvent<const std::string&> consentViewLoaded;
        ServiceEvent<const std::string&, const AdError&> consentViewFailedToLoad;
        ServiceEvent<const std::string&> consentViewShown;
        ServiceEvent<const std::string&, const AdError&> consentViewFailedToShow;
        ServiceEvent<const std::string&> consentViewAccepted;
        ServiceEvent<const std::string&> consentViewDismissed;
    };

    virtual ~IAdMediation() = default;

    virtual void Init(const std::string& appKey, const std::vector<AdUnit>& units) = 0;
    virtual void ShouldTrackNetworkState(bool track) = 0;
    virtual void ValidateIntegration() = 0;
    virtual void SetAdaptersDebug(bool enabled) = 0;

    virtual void LoadBanner(BannerPosition position) = 0;
    virtual void DisplayBanner() = 0;
    virtual void HideBanner() = 0;
    virtual void DestroyBanner() = 0;

    virtual void LoadInterstitial() = 0;
    virtual bool IsInterstitialReady() const = 0;
    virtual bool IsInterstitialPlacementCapped(const std::string& placement) const = 0;
    virtual void ShowInterstitial(const std::string& placement) = 0;

    virtual bool IsRewardedVideoAvailable() const = 0;
    virtual bool IsRewardedVideoPlacementCapped(const std::string& placement) const = 0;
    virtual void ShowRewardedVideo(const std::string& placement) = 0;

    virtual void LoadConsentView(const std::string& type) = 0;
    virtual void ShowConsentView(const std::string& type) = 0;

    virtual void OnApplicationPause(bool paused) = 0;

    Events& events() { return events_; }

protected:
    Events events_;
};

template <>
std::unique_ptr<IAdMediation> MakeDefaultService<IAdMediation>();

}  // namespace Platform
