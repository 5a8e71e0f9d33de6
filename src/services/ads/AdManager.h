#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "platform/ads/IAdMediation.h"
#include "services/ads/AdSettings.h"

namespace PlumetPackage::Ads {

// The process-wide front of the ad mediation: it starts the service once, shows interstitials and
// rewarded videos by placement, tells the popups that offer a video whether their placement has one,
// and runs the scene's start and end actions around every full-screen ad. Main thread only; the
// service's reports arrive on the main thread.
//
//     AdManager::Instance()->ShowRewardVideo(RewardPlacement::CoinEvent,
//         [](const std::string& placement, bool rewarded) { if (rewarded && placement == ...) ... });
//
// A rewarded callback may hear (placement, false) more than once for one request and hears
// (placement, true) at most once; a reward reported later than 0.2 s after the video closed is not
// passed on.
class AdManager : public Runtime::Component {
public:
    using EndVideoAction = std::function<void(const std::string& placement, bool rewarded)>;
    using EndInterAction = std::function<void(bool shown)>;
    using AvailabilityAction = std::function<void(bool ready)>;

    static constexpr const char* kObjectName = "[Plumet] AdManager";
    // The kept instance, else the scene's (more than one is an error line, and the first is taken),
    // else a new "[Plumet] AdManager"; it survives scene loads. Main thread only; nullptr when no world
    // runs.
    static AdManager* Instance();

    // Starts the service (once per process; later calls do nothing).
    AdManager* Init(bool isAdRemove);
    // Adds the actions run when any full-screen ad starts and ends; resetAll first drops the earlier ones.
    AdManager* AddAdAction(std::function<void()> adStartAction, std::function<void()> adEndAction,
                           bool resetAll);
    AdManager* RemoveAllAdAction();
    // Joins `action` to the placement's callbacks, then calls all of that placement's callbacks with
    // IsRewardVideoReady(placementName). They are called again on every change of availability.
    AdManager* AddAvailabilityAction(const std::string& placementName, AvailabilityAction action);
    // The same, for a callback of a component: it is left out once the component is gone (so a popup of
    // an unloaded scene is never called).
    AdManager* AddAvailabilityAction(const std::string& placementName, Runtime::Component& owner,
                                     AvailabilityAction action);
    AdManager* RemoveAllAvailabilityActions();

    // The service has a rewarded video and the placement is not capped.
    bool IsRewardVideoReady(const std::string& rewardVideoPlacement) const;
    bool IsLoadedReward() const;
    bool IsLoadedInter() const;
    bool IsLoadedBanner = false;
    bool IsRemovedAd() const { return _isRemovedAd; }
    // No interstitials or banners once set (the remove-ads purchase).
    void SetIsRemovedAd(bool removed) { _isRemovedAd = removed; }

    void ShowRewardVideo(const std::string& rewardVideoPlacement, EndVideoAction onEndVideoAction);
    void ShowInterstitial(const std::string& interPlacement, EndInterAction onEndInterAction);
    void ShowBanner(bool isAlwaysShow);
    void HideBanner(bool isAlwaysHide);

    // The service's reports.
    void OnBannerLoaded();
    void OnInterstitialOpened();
    void OnInterstitialClosed();
    void OnInterstitialShowFailed(const Platform::AdError& error);
    void OnRewardedVideoClosed();
    void OnRewarded(const std::string& placement);
    void OnRewardedVideoShowFailed(const Platform::AdError& error);
    void OnRewardedVideoAvailabilityChanged(bool available);
    void OnApplicationPause(bool paused) override;

    bool IsSettingDone() const { return _isSettingDone; }
    bool IsShowingVideo() const { return _isShowingVideo; }
    std::string ToString() const override { return "AdManager"; }

    // Seconds between a video's close and its end (the end actions and the last callback).
    static constexpr float kVideoEndDelay = 0.2f;
    // Seconds after a resume until the banner is shown again.
    static constexpr float kBannerResumeDelay = 0.5f;

protected:
    void OnDestroy() override;

private:
    Platform::IAdMediation& Service() const;
    void RunActions(const std::vector<std::function<void()>>& actions);
    void CallAvailability(const std::string& placement, bool ready);
    void NotifyAllAvailability();
    void EndInterstitial(bool isShown);
    void Subscribe(const AdSettings& settings);
    void Unsubscribe();
    Runtime::Routine EndVideoLater(std::uint64_t request);
    void EndVideo(std::uint64_t request);
    Runtime::Routine ShowBannerLater();

    std::optional<AdSettings> _adSettings;
    bool _isSettingDone = false;
    bool _isRemovedAd = false;
    std::vector<std::function<void()>> _adStartAction;
    std::vector<std::function<void()>> _adEndAction;
    std::map<std::string, std::vector<AvailabilityAction>> _rewardVideoAvailabilityActionDic;
    bool _showingBanner = false;
    bool _isCannotShow = false;
    EndInterAction _interCallback;
    bool _interOpened = false;
    float _timeScaleBeforeInter = 1.0f;
    EndVideoAction _rewardVideoCallback;
    bool _isShowingVideo = false;
    bool _isRewarded = false;
    std::string _currPlacement;
    bool _isVideoAvailability = false;
    std::uint64_t _videoRequest = 0;
    Runtime::RoutineHandle _bannerShowRoutine;

    Platform::IAdMediation* _subscribed = nullptr;
    std::vector<std::function<void()>> _unsubscribe;
};

}  // namespace PlumetPackage::Ads
