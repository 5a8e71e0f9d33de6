#include "platform/ads/FakeAdMediation.h"

#include <algorithm>

namespace Platform {

namespace {
const char* UnitName(AdUnit u) {
    switch (u) {
        case AdUnit::RewardedVideo:
            return "RV";
        case AdUnit::Interstitial:
            return "IS";
        case AdUnit::Banner:
            return "BN";
    }
    return "?";
}
}  // namespace

// One set serves both interstitials and rewarded videos. Capping a name twice or lifting a cap
// that was never set changes nothing.
void FakeAdMediation::SetCapped(const std::string& placement, bool capped) {
    if (capped) {
        capped_.insert(placement);
    } else {
        capped_.erase(placement);
    }
}

void FakeAdMediation::RaiseAvailability(bool available, int frames) {
    // The flag changes together with the event, not at the call, so until the frames have passed
    // IsRewardedVideoAvailable() still gives the old value. It is set before the raise so that a
    // listener asking back sees the new state.
    answers_.AfterFrames(frames, [this, available] {
        rewardedAvailable_ = available;
        events_.rewardedVideoAvailabilityChanged.Raise(available);
    });
}

void FakeAdMediation::RaiseRewarded(const std::string& placement, int frames) {
    // The placement is captured by value because the caller's string may be gone when the answer
    // runs.
    answers_.AfterFrames(frames, [this, placement] { events_.rewardedVideoRewarded.Raise(placement); });
}

void FakeAdMediation::RaiseRewardedClosed(int frames) {
    answers_.AfterFrames(frames, [this] { events_.rewardedVideoClosed.Raise(); });
}

void FakeAdMediation::RaiseRewardedShowFailed(int frames) {
    answers_.AfterFrames(frames, [this] { events_.rewardedVideoShowFailed.Raise(AdError{520, "scripted"}); });
}

void FakeAdMediation::RaiseInterstitialOpened(int frames) {
    answers_.AfterFrames(frames, [this] { events_.interstitialOpened.Raise(); });
}

void FakeAdMediation::RaiseInterstitialClosed(int frames) {
    answers_.AfterFrames(frames, [this] { events_.interstitialClosed.Raise(); });
}

void FakeAdMediation::RaiseInterstitialShowFailed(int frames) {
    answers_.AfterFrames(frames, [this] { events_.interstitialShowFailed.Raise(AdError{520, "scripted"}); });
}

void FakeAdMediation::RaiseBannerLoaded(int frames) {
    answers_.AfterFrames(frames, [this] { events_.bannerLoaded.Raise(); });
}

void FakeAdMediation::RaiseConsentViewLoaded(const std::string& type, int frames) {
    answers_.AfterFrames(frames, [this, type] { events_.consentViewLoaded.Raise(type); });
}

int FakeAdMediation::Count(const std::string& call) const {
    // Compares whole entries, arguments included: after ShowRewardedVideo("CoinEvent"), counting
    // "ShowRewardedVideo" gives 0.
    return static_cast<int>(std::count(calls_.begin(), calls_.end(), call));
}

void FakeAdMediation::Init(const std::string& appKey, const std::vector<AdUnit>& units) {
    // Units follow in the order given; with none, the entry for key "k" is "Init(k)".
    std::string call = "Init(" + appKey;
    for (AdUnit u : units) {
        call += std::string(",") + UnitName(u);
    }
    calls_.push_back(call + ")");
}

void FakeAdMediation::ShouldTrackNetworkState(bool track) {
    calls_.push_back(std::string("ShouldTrackNetworkState(") + (track ? "true" : "false") + ")");
}

void FakeAdMediation::SetAdaptersDebug(bool enabled) {
    calls_.push_back(std::string("SetAdaptersDebug(") + (enabled ? "true" : "false") + ")");
}

void FakeAdMediation::LoadBanner(BannerPosition position) {
    calls_.push_back(position == BannerPosition::Bottom ? "LoadBanner(Bottom)" : "LoadBanner(Top)");
}

void FakeAdMediation::DisplayBanner() {
    calls_.push_back("DisplayBanner");
    bannerDisplayed_ = true;
}

void FakeAdMediation::HideBanner() {
    calls_.push_back("HideBanner");
    bannerDisplayed_ = false;
}

// Leaves the same state as HideBanner; only the recorded call tells them apart.
void FakeAdMediation::DestroyBanner() {
    calls_.push_back("DestroyBanner");
    bannerDisplayed_ = false;
}

bool FakeAdMediation::IsInterstitialPlacementCapped(const std::string& placement) const {
    return capped_.count(placement) > 0;
}

bool FakeAdMediation::IsRewardedVideoPlacementCapped(const std::string& placement) const {
    return capped_.count(placement) > 0;
}

void FakeAdMediation::ShowInterstitial(const std::string& placement) {
    // Recorded before the check, so refused shows are counted too.
    calls_.push_back("ShowInterstitial(" + placement + ")");
    if (!interstitialReady_ || IsInterstitialPlacementCapped(placement)) {
        RaiseInterstitialShowFailed(2);
        return;
    }
    // An accepted show uses up the interstitial, so a second one fails until
    // SetInterstitialReady(true). Rewarded availability, by contrast, is left as it was by a show.
    interstitialReady_ = false;
}

void FakeAdMediation::ShowRewardedVideo(const std::string& placement) {
    calls_.push_back("ShowRewardedVideo(" + placement + ")");
    if (!rewardedAvailable_ || IsRewardedVideoPlacementCapped(placement)) {
        RaiseRewardedShowFailed(2);
    }
}

void FakeAdMediation::OnApplicationPause(bool paused) {
    calls_.push_back(std::string("OnApplicationPause(") + (paused ? "true" : "false") + ")");
}

}  // namespace Platform
