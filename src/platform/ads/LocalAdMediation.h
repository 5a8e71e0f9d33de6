#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "platform/ads/IAdMediation.h"
#include "platform/core/MainThreadQueue.h"

namespace Platform {

// Ads of the desktop, drawn by our engine. A full-screen ad is an overlay above every canvas
// ("[Platform] AdOverlay": a dark screen, a panel with the kind of ad, the placement and a countdown,
// and "Panel/CloseButton"). An interstitial can be closed once its countdown is over; a rewarded video
// can be closed at any time and rewards only when its countdown ran out first. Countdowns run on
// unscaled time, so they go on while the game's time scale is 0. The banner is a bar at the bottom or
// top ("[Platform] AdBanner"). Ads load some time after they are asked for (or after the last one
// closed) while there is a fill and the network is reachable.
class LocalAdMediation final : public IAdMediation {
public:
    struct Options {
        double loadSeconds = 1.0;
        double interstitialSeconds = 5.0;
        double rewardedVideoSeconds = 10.0;
        bool fill = true;
        std::vector<std::string> cappedPlacements;
        std::function<bool()> online;  // empty: always online
        int answerFrames = 2;
    };
    explicit LocalAdMediation(Options options);
    ~LocalAdMediation() override;

    void Init(const std::string& appKey, const std::vector<AdUnit>& units) override;
    void ShouldTrackNetworkState(bool track) override { trackNetwork_ = track; }
    void ValidateIntegration() override;
    void SetAdaptersDebug(bool enabled) override;

    void LoadBanner(BannerPosition position) override;
    void DisplayBanner() override;
    void HideBanner() override;
    void DestroyBanner() override;

    void LoadInterstitial() override;
    bool IsInterstitialReady() const override { return interstitialReady_; }
    bool IsInterstitialPlacementCapped(const std::string& placement) const override;
    void ShowInterstitial(const std::string& placement) override;

    bool IsRewardedVideoAvailable() const override { return rewardedAvailable_; }
    bool IsRewardedVideoPlacementCapped(const std::string& placement) const override;
    void ShowRewardedVideo(const std::string& placement) override;

    void LoadConsentView(const std::string& type) override;
    void ShowConsentView(const std::string& type) override;

    void OnApplicationPause(bool paused) override;

    bool IsShowingAd() const;
    bool IsBannerShown() const;

    static constexpr const char* kOverlayName = "[Platform] AdOverlay";
    static constexpr const char* kBannerName = "[Platform] AdBanner";

private:
    friend class LocalAdOverlay;
    bool CanFill() const;
    // Why an ad cannot be shown now, or nullptr: another is showing, none is loaded (`notLoaded`), the
    // placement is capped, or no world runs to draw it.
    const char* WhyNoShow(bool loaded, bool capped, const char* notLoaded);
    void LoadRewardedVideoLater();
    void BuildOverlay(bool rewardedVideo, const std::string& placement);
    void OnCountdownOver();
    void OnClosePressed();

    Options options_;
    bool initialized_ = false;
    bool usesRewarded_ = false;
    bool usesInterstitial_ = false;
    bool usesBanner_ = false;
    bool trackNetwork_ = false;
    bool interstitialReady_ = false;
    bool interstitialLoading_ = false;
    bool rewardedAvailable_ = false;
    bool rewardedLoading_ = false;
    bool bannerLoaded_ = false;
    bool bannerDisplayed_ = false;
    BannerPosition bannerPosition_ = BannerPosition::Bottom;

    enum class Showing { None, Interstitial, RewardedVideo };
    Showing showing_ = Showing::None;
    std::string placement_;
    bool earned_ = false;
    Runtime::Ref<Runtime::GameObject> overlay_;
    Runtime::Ref<Runtime::GameObject> banner_;
    std::shared_ptr<char> alive_ = std::make_shared<char>(0);
    AnswerPoster answers_;
};

}  // namespace Platform
