/*
 * Carries ads between the game and the mediation service. Init reads the switches, subscribes to
 * the service's events and only then starts it. A show call keeps its caller's callback in a
 * member, and the service's later report takes it out and answers it, so one interstitial and one
 * video can be pending at a time. The start and end action lists are shared by both kinds.
 * Callbacks are copied or moved out before they run, because they may call back into the manager.
 */
#include "services/ads/AdManager.h"

#include <utility>

#include "base/Log.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "foundation/patterns/Singleton.h"
#include "platform/core/Service.h"

namespace PlumetPackage::Ads {

using DEZoveDaz::Util::Log;
using Platform::AdUnit;
using Platform::IAdMediation;

namespace {

// More than one manager in the scenes is an error line of its own; a found manager, like a made one,
// survives scene loads.
constexpr BV_Patterns::InstanceRules kInstanceRules{"[Plumet] Singleton more than 1...! It's wrong!", true};

// The function-local static is built on first use, so Instance() does not depend on the order in
// which static objects are initialized.
BV_Patterns::KeptInstance<AdManager>& Kept() {
    static BV_Patterns::KeptInstance<AdManager> kept;
    return kept;
}

}  // namespace

// A kept instance is returned without looking at the world; only finding or making one needs a
// running world.
AdManager* AdManager::Instance() {
    if (AdManager* kept = Kept().Get()) {
        return kept;
    }
    Runtime::World* world = Runtime::World::CurrentOrNull();
    return world != nullptr ? &Kept().FindOrMake(*world, kObjectName, kInstanceRules) : nullptr;
}

// After Init this stays with the service whose events were subscribed, even if another one becomes
// current, so calls and reports belong to the same service. Before Init it falls back to the
// current one.
IAdMediation& AdManager::Service() const {
    return _subscribed != nullptr ? *_subscribed : Platform::Service<IAdMediation>::Current();
}

// The settings are read again on each call, before the _isSettingDone check, so a later call can
// still change which switches the other methods see, though it does not restart the service and
// ignores isAdRemove. A failed load leaves _isSettingDone as it was, so a first Init that failed
// can be tried again.
AdManager* AdManager::Init(bool isAdRemove) {
    _adSettings = AdSettings::Load();
    if (!_adSettings) {
        Log::Error("AD SETTINGS IS NULL!");
        return this;
    }
    if (_isSettingDone) {
        return this;
    }
    const AdSettings& settings = *_adSettings;
    std::vector<AdUnit> units;
    if (settings.IsUsingReward) {
        units.push_back(AdUnit::RewardedVideo);
    }
    if (settings.IsUsingInter) {
        units.push_back(AdUnit::Interstitial);
    }
    if (settings.IsUsingBanner) {
        units.push_back(AdUnit::Banner);
    }
    IAdMediation& service = Platform::Service<IAdMediation>::Current();
    // Must be set before Subscribe, which reaches the events through this pointer.
    _subscribed = &service;
    // The handlers are in place before service.Init, so a report raised during the start is not
    // missed.
    Subscribe(settings);
    if (settings.AndKey.empty()) {
        Log::Warning("Ad mediation: no app key is set (adAppKeyAndroid of the service settings)");
    }
    service.Init(settings.AndKey, units);
    service.ShouldTrackNetworkState(true);
    if (settings.IsAdDebug) {
        service.ValidateIntegration();
        service.SetAdaptersDebug(true);
    }
    // With ads removed neither a banner nor an interstitial is requested in advance; rewarded
    // videos stay among the units passed to Init above.
    if (!isAdRemove) {
        if (settings.IsUsingBanner) {
            service.LoadBanner(Platform::BannerPosition::Bottom);
        }
        if (settings.IsUsingInter) {
            service.LoadInterstitial();
        }
    }
    // Set last, so a report that arrives inside the calls above still finds the manager not ready.
    _isSettingDone = true;
    _isRemovedAd = isAdRemove;
    // Availability callbacks joined before the first successful Init are dropped here; popups have
    // to join theirs after it.
    _rewardVideoAvailabilityActionDic.clear();
    return this;
}

// Adds handlers only for the ad kinds switched on, besides the consent ones. The handlers that
// need the manager hold a Ref and test it on every report, so a report that comes after the
// component is gone does nothing.
void AdManager::Subscribe(const AdSettings& settings) {
    IAdMediation::Events& e = _subscribed->events();
    Runtime::Ref<AdManager> self(this);
    // Pairs each subscription with a closure that removes it. The closure keeps a reference to the
    // event, so the service must still exist when Unsubscribe runs.
    auto add = [this](auto& event, auto handler) {
        const int id = event.Add(std::move(handler));
        _unsubscribe.push_back([&event, id] { event.Remove(id); });
    };
    // The consent view's events are only logged; a loaded view is shown as the "pre" one.
    add(e.consentViewLoaded, [self](const std::string& type) {
        Log::Info("Consent view loaded: " + type);
        if (AdManager* m = self.Get()) {
            m->Service().ShowConsentView("pre");
        }
    });
    add(e.consentViewFailedToLoad, [](const std::string& type, const Platform::AdError& error) {
        Log::Info("Consent view failed to load: " + type + " " + error.description);
    });
    add(e.consentViewShown, [](const std::string& type) { Log::Info("Consent view shown: " + type); });
    add(e.consentViewFailedToShow, [](const std::string& type, const Platform::AdError& error) {
        Log::Info("Consent view failed to show: " + type + " " + error.description);
    });
    add(e.consentViewAccepted, [](const std::string& type) { Log::Info("Consent view accepted: " + type); });
    add(e.consentViewDismissed,
        [](const std::string& type) { Log::Info("Consent view dismissed: " + type); });
    if (settings.IsUsingBanner) {
        add(e.bannerLoaded, [self] {
            if (AdManager* m = self.Get()) {
                m->OnBannerLoaded();
            }
        });
    }
    if (settings.IsUsingInter) {
        add(e.interstitialClosed, [self] {
            if (AdManager* m = self.Get()) {
                m->OnInterstitialClosed();
            }
        });
        add(e.interstitialOpened, [self] {
            if (AdManager* m = self.Get()) {
                m->OnInterstitialOpened();
            }
        });
        add(e.interstitialShowFailed, [self](const Platform::AdError& error) {
            if (AdManager* m = self.Get()) {
                m->OnInterstitialShowFailed(error);
            }
        });
    }
    if (settings.IsUsingReward) {
        add(e.rewardedVideoClosed, [self] {
            if (AdManager* m = self.Get()) {
                m->OnRewardedVideoClosed();
            }
        });
        add(e.rewardedVideoRewarded, [self](const std::string& placement) {
            if (AdManager* m = self.Get()) {
                m->OnRewarded(placement);
            }
        });
        add(e.rewardedVideoAvailabilityChanged, [self](bool available) {
            if (AdManager* m = self.Get()) {
                m->OnRewardedVideoAvailabilityChanged(available);
            }
        });
        add(e.rewardedVideoShowFailed, [self](const Platform::AdError& error) {
            if (AdManager* m = self.Get()) {
                m->OnRewardedVideoShowFailed(error);
            }
        });
    }
}

// Clearing the list afterwards makes a second call harmless, as no id is removed twice.
void AdManager::Unsubscribe() {
    for (auto& remove : _unsubscribe) {
        remove();
    }
    _unsubscribe.clear();
}

// Forget lets the next Instance() find or make another manager instead of returning this one.
void AdManager::OnDestroy() {
    Unsubscribe();
    Kept().Forget(this);
}

// Empty functions are not stored, since calling an empty std::function throws. The lists are kept
// from one ad to the next until RemoveAllAdAction or resetAll clears them.
AdManager* AdManager::AddAdAction(std::function<void()> adStartAction, std::function<void()> adEndAction,
                                  bool resetAll) {
    if (resetAll) {
        RemoveAllAdAction();
    }
    if (adStartAction) {
        _adStartAction.push_back(std::move(adStartAction));
    }
    if (adEndAction) {
        _adEndAction.push_back(std::move(adEndAction));
    }
    return this;
}

AdManager* AdManager::RemoveAllAdAction() {
    _adStartAction.clear();
    _adEndAction.clear();
    return this;
}

// An empty action is not stored, but the placement's earlier callbacks are still called with the
// current state. Before Init has finished that state is false.
AdManager* AdManager::AddAvailabilityAction(const std::string& placementName, AvailabilityAction action) {
    if (action) {
        _rewardVideoAvailabilityActionDic[placementName].push_back(std::move(action));
    }
    CallAvailability(placementName, IsRewardVideoReady(placementName));
    return this;
}

// The wrapper handed on is never empty itself, so an empty action is tested for inside it. Once
// the owner is gone the wrapper stays in the list and does nothing until the list is cleared.
AdManager* AdManager::AddAvailabilityAction(const std::string& placementName, Runtime::Component& owner,
                                            AvailabilityAction action) {
    Runtime::Ref<Runtime::Component> ref(&owner);
    return AddAvailabilityAction(placementName, [ref, action = std::move(action)](bool ready) {
        if (ref.Get() != nullptr && action) {
            action(ready);
        }
    });
}

AdManager* AdManager::RemoveAllAvailabilityActions() {
    _rewardVideoAvailabilityActionDic.clear();
    return this;
}

// Uses find, not operator[], so asking about an unknown placement does not add an empty entry to
// the map.
void AdManager::CallAvailability(const std::string& placement, bool ready) {
    auto it = _rewardVideoAvailabilityActionDic.find(placement);
    if (it == _rewardVideoAvailabilityActionDic.end()) {
        return;
    }
    const std::vector<AvailabilityAction> actions = it->second;  // a callback may add more
    for (const auto& a : actions) {
        a(ready);
    }
}

// The names are collected first because a callback may add or clear entries, which would upset a
// loop over the map itself. A placement cleared meanwhile is skipped by CallAvailability.
void AdManager::NotifyAllAvailability() {
    std::vector<std::string> placements;
    for (const auto& [placement, actions] : _rewardVideoAvailabilityActionDic) {
        placements.push_back(placement);
    }
    for (const std::string& placement : placements) {
        // Uses the last reported availability and the placement's own cap: with a video available,
        // a capped placement hears false while the others hear true.
        CallAvailability(placement,
                         Service().IsRewardedVideoPlacementCapped(placement) ? false : _isVideoAvailability);
    }
}

bool AdManager::IsRewardVideoReady(const std::string& rewardVideoPlacement) const {
    if (!_isSettingDone) {
        return false;
    }
    IAdMediation& s = Service();
    return s.IsRewardedVideoAvailable() && !s.IsRewardedVideoPlacementCapped(rewardVideoPlacement);
}

bool AdManager::IsLoadedReward() const {
    return _isSettingDone && Service().IsRewardedVideoAvailable();
}

bool AdManager::IsLoadedInter() const {
    return _isSettingDone && Service().IsInterstitialReady();
}

void AdManager::RunActions(const std::vector<std::function<void()>>& actions) {
    const std::vector<std::function<void()>> copy = actions;  // an action may change the list
    for (const auto& a : copy) {
        a();
    }
}

// The value is stored first because NotifyAllAvailability reads it.
void AdManager::OnRewardedVideoAvailabilityChanged(bool available) {
    _isVideoAvailability = available;
    NotifyAllAvailability();
}

// One video at a time: a call made while another is showing is ignored and its callback hears
// nothing. Otherwise the answer comes from OnRewarded, or from EndVideo after the close.
void AdManager::ShowRewardVideo(const std::string& rewardVideoPlacement, EndVideoAction onEndVideoAction) {
    if (_isShowingVideo) {
        return;
    }
    if (!_isSettingDone || !_adSettings || !_adSettings->IsUsingReward) {
        // Nothing would ever report the end of this video: tell the caller at once and show nothing.
        if (onEndVideoAction) {
            onEndVideoAction(rewardVideoPlacement, false);
        }
        return;
    }
    RunActions(_adStartAction);
    _rewardVideoCallback = std::move(onEndVideoAction);
    _currPlacement = rewardVideoPlacement;
    _isShowingVideo = true;
    _isRewarded = false;
    // Numbers this request, so that the delayed end of an earlier video can tell that a newer one
    // has begun.
    ++_videoRequest;
    IAdMediation& s = Service();
    // With no video ready the caller hears false at once, yet the show call below is still made:
    // only a close or failure report clears _isShowingVideo, and EndVideo then gives the last
    // answer.
    if (!s.IsRewardedVideoAvailable() || !IsRewardVideoReady(rewardVideoPlacement)) {
        if (_rewardVideoCallback) {
            const EndVideoAction callback = _rewardVideoCallback;  // stays kept
            callback(rewardVideoPlacement, false);
        }
    }
    s.ShowRewardedVideo(rewardVideoPlacement);
}

// Answers at once, whether the reward comes before the close or during the delay after it. The
// callback is taken out before the call, so EndVideo finds none and does not follow the true with
// a false.
void AdManager::OnRewarded(const std::string& placement) {
    if (placement != _currPlacement) {
        return;
    }
    _isRewarded = true;
    if (_rewardVideoCallback) {
        EndVideoAction callback = std::move(_rewardVideoCallback);
        _rewardVideoCallback = nullptr;
        callback(placement, true);
    }
}

// The flag is cleared before the delay, so a new video may start while the old one is still
// waiting for its end. An inactive object gets no routine and ends the video immediately.
void AdManager::OnRewardedVideoClosed() {
    _isShowingVideo = false;
    if (gameObject().activeInHierarchy()) {
        StartRoutine(EndVideoLater(_videoRequest));
    } else {
        EndVideo(_videoRequest);
    }
    // A showing can use up a placement's cap, so the callbacks are told again.
    NotifyAllAvailability();
}

// A failure takes the same way out as a close: the end actions run, and a callback still waiting
// hears false.
void AdManager::OnRewardedVideoShowFailed(const Platform::AdError& error) {
    Log::Warning("Rewarded video show failed: " + error.description);
    OnRewardedVideoClosed();
}

Runtime::Routine AdManager::EndVideoLater(std::uint64_t request) {
    co_await Runtime::WaitSecondsRealtime(kVideoEndDelay);
    EndVideo(request);
}

// Say request 1 closes and request 2 starts within the 0.2 s: EndVideo(1) finds _videoRequest at
// 2, so it runs the end actions but leaves the callback of 2. A callback still present here was
// not rewarded, because OnRewarded would have taken it.
void AdManager::EndVideo(std::uint64_t request) {
    RunActions(_adEndAction);
    // Only the request that closed gets its last answer; a newer request keeps its callback.
    if (request == _videoRequest && _rewardVideoCallback) {
        EndVideoAction callback = std::move(_rewardVideoCallback);
        _rewardVideoCallback = nullptr;
        callback(_currPlacement, _isRewarded);
    }
}

// The callback is stored before the checks because EndInterstitial answers it on refusal too. A
// refused show runs the end actions without the start actions having run, so end actions must
// tolerate that.
void AdManager::ShowInterstitial(const std::string& interPlacement, EndInterAction onEndInterAction) {
    _interCallback = std::move(onEndInterAction);
    IAdMediation& s = Service();
    if (_isRemovedAd || !_isSettingDone || s.IsInterstitialPlacementCapped(interPlacement) ||
        !s.IsInterstitialReady()) {
        EndInterstitial(false);
        return;
    }
    RunActions(_adStartAction);
    _interOpened = false;
    s.ShowInterstitial(interPlacement);
}

// Saves the time scale before stopping the game: at scale 2, 2 is saved, the scale becomes 0, and
// the close brings back 2.
void AdManager::OnInterstitialOpened() {
    _interOpened = true;
    _timeScaleBeforeInter = Runtime::Time::TimeScale();
    Runtime::Time::SetTimeScale(0);
}

void AdManager::OnInterstitialClosed() {
    if (_interOpened) {
        Runtime::Time::SetTimeScale(_timeScaleBeforeInter);
        _interOpened = false;
    } else {
        // No opening was reported, so there is no saved scale to restore, and normal speed is set.
        Runtime::Time::SetTimeScale(1);
    }
    EndInterstitial(true);
}

// Unlike a close, a failure without an opening leaves the time scale alone.
void AdManager::OnInterstitialShowFailed(const Platform::AdError& error) {
    Log::Warning("Interstitial show failed: " + error.description);
    if (_interOpened) {
        Runtime::Time::SetTimeScale(_timeScaleBeforeInter);
        _interOpened = false;
    }
    EndInterstitial(false);
}

// Common end of shown, failed and refused interstitials. The member is emptied before the call, so
// a callback that starts another interstitial does not lose its new one. The removal flag is read
// last, so a callback that sets it also stops the next load.
void AdManager::EndInterstitial(bool isShown) {
    EndInterAction callback = std::move(_interCallback);
    _interCallback = nullptr;
    if (callback) {
        callback(isShown);
    }
    RunActions(_adEndAction);
    if (!_isRemovedAd && _isSettingDone) {
        Service().LoadInterstitial();
    }
}

// Decides what happens to a banner when it arrives, which may be long after it was requested. If
// ads were removed meanwhile it is destroyed; if nobody asked to show it, it is hidden and barred
// until ShowBanner(true).
void AdManager::OnBannerLoaded() {
    IsLoadedBanner = true;
    if (_isRemovedAd || !_adSettings || !_adSettings->IsUsingBanner) {
        Service().DestroyBanner();
        IsLoadedBanner = false;
        _showingBanner = false;
        return;
    }
    if (_showingBanner) {
        Service().DisplayBanner();
    } else {
        Service().HideBanner();
        _isCannotShow = true;
    }
}

// With isAlwaysShow the bar set by HideBanner(true) or an unasked load is lifted; without it the
// bar is obeyed. If no banner is loaded, one is requested, and _showingBanner makes OnBannerLoaded
// display it on arrival.
void AdManager::ShowBanner(bool isAlwaysShow) {
    if (!_isSettingDone || _isRemovedAd || !_adSettings || !_adSettings->IsUsingBanner) {
        return;
    }
    if (!isAlwaysShow && _isCannotShow) {
        return;
    }
    if (isAlwaysShow) {
        _isCannotShow = false;
    }
    if (IsLoadedBanner) {
        Service().DisplayBanner();
    } else {
        Service().LoadBanner(Platform::BannerPosition::Bottom);
    }
    _showingBanner = true;
}

// Before a banner has loaded this only clears the wish to show it, so OnBannerLoaded will hide it
// when it comes.
void AdManager::HideBanner(bool isAlwaysHide) {
    if (!_isSettingDone) {
        return;
    }
    if (IsLoadedBanner) {
        Service().HideBanner();
    }
    _showingBanner = false;
    if (isAlwaysHide) {
        _isCannotShow = true;
    }
}

void AdManager::OnApplicationPause(bool paused) {
    if (!_isSettingDone) {
        return;
    }
    Service().OnApplicationPause(paused);
    if (!_adSettings || !_adSettings->IsUsingBanner) {
        return;
    }
    // Cancels a show still waiting from the last resume, so a quick second pause does not get a
    // banner while paused.
    StopRoutine(_bannerShowRoutine);
    _bannerShowRoutine = {};
    if (_isRemovedAd) {
        return;
    }
    if (paused) {
        if (IsLoadedBanner) {
            Service().HideBanner();
        }
    } else if (gameObject().activeInHierarchy()) {
        _bannerShowRoutine = StartRoutine(ShowBannerLater());
    }
}

// Passes false, so a banner barred by HideBanner(true) stays hidden after a resume.
Runtime::Routine AdManager::ShowBannerLater() {
    co_await Runtime::WaitSecondsRealtime(kBannerResumeDelay);
    ShowBanner(false);
}

}  // namespace PlumetPackage::Ads
