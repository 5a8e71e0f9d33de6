#pragma once

#include <set>
#include <string>
#include <vector>

#include "platform/ads/IAdMediation.h"
#include "platform/core/MainThreadQueue.h"

namespace Platform {

// The ad mediation of the tests: its state is set by hand, every call is recorded ("Init(key,RV,IS)",
// "ShowRewardedVideo(CoinEvent)", ...), and the tests raise its events, each a number of frames later.
// A show of something not ready (or capped) fails on its own after 2 frames, as a service must
// report it; a show that can happen waits for the test to raise what follows.
class FakeAdMediation final : public IAdMediation {
public:
    void SetRewardedAvailable(bool available) { rewardedAvailable_ = available; }
    void SetInterstitialReady(bool ready) { interstitialReady_ = ready; }
    void SetCapped(const std::string& placement, bool capped);

    // Raise events (as the service would) after `frames` frames.
    void RaiseAvailability(bool available, int frames = 1);
    void RaiseRewarded(const std::string& placement, int frames = 1);
    void RaiseRewardedClosed(int frames = 1);
    void RaiseRewardedShowFailed(int frames = 1);
    void RaiseInterstitialOpened(int frames = 1);
    void RaiseInterstitialClosed(int frames = 1);
    void RaiseInterstitialShowFailed(int frames = 1);
    void RaiseBannerLoaded(int frames = 1);
    void RaiseConsentViewLoaded(const std::string& type, int frames = 1);

    const std::vector<std::string>& Calls() const { return calls_; }
    int Count(const std::string& call) const;
    void ClearCalls() { calls_.clear(); }
    bool BannerDisplayed() const { return bannerDisplayed_; }

    void Init(const std::string& appKey, const std::vector<AdUnit>& units) override;
    void ShouldTrackNetworkState(bool track) override;
    void ValidateIntegration() override { calls_.push_back("ValidateIntegration"); }
    void SetAdaptersDebug(bool enabled) override;
    void LoadBanner(BannerPosition position) override;
    void DisplayBanner() override;
    void HideBanner() override;
    void DestroyBanner() override;
    void LoadInterstitial() override { calls_.push_back("LoadInterstitial"); }
    bool IsInterstitialReady() const override { return interstitialReady_; }
    bool IsInterstitialPlacementCapped(const std::string& placement) const override;
    void ShowInterstitial(const std::string& placement) override;
    bool IsRewardedVideoAvailable() const override { return rewardedAvailable_; }
    bool IsRewardedVideoPlacementCapped(const std::string& placement) const override;
    void ShowRewardedVideo(const std::string& placement) override;
    void LoadConsentView(const std::string& type) override {
        calls_.push_back("LoadConsentView(" + type + ")");
    }
    void ShowConsentView(const std::string& type) override {
        calls_.push_back("ShowConsentView(" + type + ")");
    }
    void OnApplicationPause(bool paused) override;

private:
    bool rewardedAvailable_ = false;
    bool interstitialReady_ = false;
    bool bannerDisplayed_ = false;
    std::set<std::string> capped_;
    std::vector<std::string> calls_;
    AnswerPoster answers_;
};

}  // namespace Platform
