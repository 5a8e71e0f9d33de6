/*
 * Plays ads locally by keeping a small state machine and drawing its own canvases. A load waits on
 * a timer, asks CanFill() and sets a ready flag; a show uses up that flag, builds the overlay and
 * leaves the rest to the overlay's Update() and close button, which call back into the mediation.
 * Outcomes are posted through answers_, so listeners run after the call that caused them. Init()
 * has to come before loads of interstitials and banners, which are otherwise ignored. Overlay and
 * mediation can outlive each other, so one holds a weak token and the other a Ref that is checked
 * before use.
 */
#include "platform/ads/LocalAdMediation.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "base/Log.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Graphic.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "platform/core/OverlayUi.h"
#include "platform/core/ServiceSettings.h"
#include "platform/reachability/IReachability.h"

namespace Platform {

using DEZoveDaz::Util::Log;

// Drives the countdown of the overlay on unscaled time and reports back to its mediation while that
// still exists.
class LocalAdOverlay final : public Runtime::Component {
public:
    // A plain pointer, valid only while ownerAlive has not expired; check that first.
    LocalAdMediation* owner = nullptr;
    std::weak_ptr<char> ownerAlive;
    double remaining = 0;
    bool rewardedVideo = false;
    Runtime::Ref<Runtime::Text> countdown;
    Runtime::Ref<Runtime::GameObject> closeButton;

    std::string ToString() const override { return "LocalAdOverlay"; }

    void Update() override {
        // Must stay ahead of all else: once the mediation is gone, owner dangles and nobody is
        // left to close this overlay, so it removes itself.
        if (ownerAlive.expired()) {
            Runtime::Destroy(gameObject());
            return;
        }
        // Makes the end of the countdown happen once, though Update() keeps running while the
        // overlay waits to be closed.
        if (over_) {
            return;
        }
        remaining -= Runtime::Time::UnscaledDeltaTime();
        if (remaining > 0) {
            // Rounded up so that 0 is never shown while time is left: 9.2 reads 10 and 0.3 reads
            // 1.
            const int seconds = static_cast<int>(std::ceil(remaining));
            countdown->SetText(rewardedVideo ? std::to_string(seconds) + "초 후 보상"
                                             : std::to_string(seconds));
            return;
        }
        over_ = true;
        countdown->SetText(rewardedVideo ? "보상 지급 완료" : "");
        // This is what lets an interstitial be closed; for a rewarded video the button is already
        // active.
        closeButton->SetActive(true);
        owner->OnCountdownOver();
    }

private:
    bool over_ = false;
};

namespace {

using OverlayUi::AddText;
constexpr auto UiChild = &OverlayUi::Child;

// The ads' overlays stay over a change of scene.
Runtime::GameObject& RootCanvas(Runtime::World& w, const char* name, int sortingOrder) {
    Runtime::GameObject& root = OverlayUi::RootCanvas(w, name, sortingOrder);
    w.DontDestroyOnLoad(root);
    return root;
}

}  // namespace

LocalAdMediation::LocalAdMediation(Options options) : options_(std::move(options)) {}

LocalAdMediation::~LocalAdMediation() {
    // Goes first, since the overlay's driver and the close button hold weak copies of this token.
    // Should either still run before its object is gone, it finds the token expired and does not
    // touch this object.
    alive_.reset();
    if (Runtime::GameObject* o = overlay_.Get()) {
        Runtime::Destroy(*o);
    }
    if (Runtime::GameObject* b = banner_.Get()) {
        Runtime::Destroy(*b);
    }
}

bool LocalAdMediation::CanFill() const {
    if (!options_.fill) {
        return false;
    }
    // The network matters only after ShouldTrackNetworkState(true) and with an online callback
    // set; otherwise the fill option alone decides.
    return !trackNetwork_ || !options_.online || options_.online();
}

void LocalAdMediation::Init(const std::string& /*appKey*/, const std::vector<AdUnit>& units) {
    // A repeated Init is ignored whole, including units that the first one did not name.
    if (initialized_) {
        return;
    }
    initialized_ = true;
    for (AdUnit u : units) {
        usesRewarded_ = usesRewarded_ || u == AdUnit::RewardedVideo;
        usesInterstitial_ = usesInterstitial_ || u == AdUnit::Interstitial;
        usesBanner_ = usesBanner_ || u == AdUnit::Banner;
    }
    // Rewarded videos start loading by themselves, while interstitials and banners wait for their
    // Load call.
    if (usesRewarded_) {
        LoadRewardedVideoLater();
    }
}

void LocalAdMediation::ValidateIntegration() {
    Log::Info("Ad mediation: integration check: the local ads need no adapters");
}

void LocalAdMediation::SetAdaptersDebug(bool enabled) {
    Log::Info(std::string("Ad mediation: adapter debugging ") + (enabled ? "on" : "off"));
}

void LocalAdMediation::LoadRewardedVideoLater() {
    // Keeps at most one video loaded or on its way, so callers may ask at any time.
    if (rewardedLoading_ || rewardedAvailable_) {
        return;
    }
    rewardedLoading_ = true;
    answers_.AfterSeconds(options_.loadSeconds, [this] {
        // Cleared before the fill check, or a load without fill would block all later ones.
        rewardedLoading_ = false;
        if (!CanFill()) {
            return;  // no fill: nothing changes, the next close or start asks again
        }
        // Set before the event so that a listener can show the video straight away.
        rewardedAvailable_ = true;
        events_.rewardedVideoAvailabilityChanged.Raise(true);
    });
}

void LocalAdMediation::LoadInterstitial() {
    // These requests are dropped without an event, so a caller that asks while one is ready or
    // loading hears nothing extra for the second request.
    if (!initialized_ || !usesInterstitial_ || interstitialReady_ || interstitialLoading_) {
        return;
    }
    interstitialLoading_ = true;
    answers_.AfterSeconds(options_.loadSeconds, [this] {
        // Cleared before either event is raised, so a listener of the failure can call
        // LoadInterstitial() again from its handler.
        interstitialLoading_ = false;
        if (!CanFill()) {
            events_.interstitialLoadFailed.Raise(AdError{509, "no fill"});
            return;
        }
        interstitialReady_ = true;
        events_.interstitialReady.Raise();
    });
}

bool LocalAdMediation::IsInterstitialPlacementCapped(const std::string& placement) const {
    // Names must match exactly, and an empty list caps nothing.
    return std::find(options_.cappedPlacements.begin(), options_.cappedPlacements.end(), placement) !=
           options_.cappedPlacements.end();
}

bool LocalAdMediation::IsRewardedVideoPlacementCapped(const std::string& placement) const {
    // Both kinds of ad share the one list of capped placements.
    return IsInterstitialPlacementCapped(placement);
}

bool LocalAdMediation::IsShowingAd() const {
    return showing_ != Showing::None;
}

// Needs a current world, which WhyNoShow() has checked for both callers. The overlay takes its
// wiring from the driver's fields, set at the end, before its first Update() can use them.
void LocalAdMediation::BuildOverlay(bool rewardedVideo, const std::string& placement) {
    Runtime::World& w = Runtime::World::Current();
    // Sorts above the banner's canvas, which uses 31000.
    Runtime::GameObject& root = RootCanvas(w, kOverlayName, 32000);

    Runtime::GameObject& background = w.CreateUiObject("Background", &root.transform());
    background.rectTransform()->StretchToParent();
    background.AddComponent<Runtime::Image>().SetColor({0.02f, 0.02f, 0.05f, 0.94f});

    Runtime::GameObject& panel = UiChild(w, "Panel", root.transform(), {1200, 680}, {0, 0});
    panel.AddComponent<Runtime::Image>().SetColor({0.16f, 0.17f, 0.22f, 1.0f});
    AddText(UiChild(w, "Title", panel.transform(), {1100, 120}, {0, 220}),
            rewardedVideo ? "보상형 광고" : "광고", 72);
    AddText(UiChild(w, "Placement", panel.transform(), {1100, 80}, {0, 90}), placement, 44);
    Runtime::Text& countdown =
        AddText(UiChild(w, "Countdown", panel.transform(), {1100, 160}, {0, -100}), "", 96);

    Runtime::GameObject& close = UiChild(w, "CloseButton", panel.transform(), {220, 110}, {440, 250});
    Runtime::Image& closeImage = close.AddComponent<Runtime::Image>();
    closeImage.SetColor({0.85f, 0.25f, 0.22f, 1.0f});
    Runtime::Button& button = close.AddComponent<Runtime::Button>();
    button.targetGraphic = Runtime::Ref<Runtime::Graphic>(&closeImage);
    // The click may come after the mediation is destroyed, so the listener tests its weak token
    // before using this.
    button.onClick.AddListener([this, alive = std::weak_ptr<char>(alive_)] {
        if (!alive.expired()) {
            OnClosePressed();
        }
    });
    AddText(UiChild(w, "Label", close.transform(), {220, 110}, {0, 0}), "닫기", 48);
    // A rewarded video can be left from the start, giving up the reward; an interstitial hides the
    // button until the countdown ends.
    close.SetActive(rewardedVideo);

    LocalAdOverlay& driver = root.AddComponent<LocalAdOverlay>();
    driver.owner = this;
    driver.ownerAlive = alive_;
    driver.rewardedVideo = rewardedVideo;
    // With a duration of 0 the first Update() already ends the countdown.
    driver.remaining = rewardedVideo ? options_.rewardedVideoSeconds : options_.interstitialSeconds;
    driver.countdown = Runtime::Ref<Runtime::Text>(&countdown);
    driver.closeButton = Runtime::Ref<Runtime::GameObject>(&close);
    overlay_ = Runtime::Ref<Runtime::GameObject>(&root);
}

// The callers keep the returned pointer in a delayed answer, so it must point to text that lasts,
// such as the string literals used here and passed as notLoaded.
const char* LocalAdMediation::WhyNoShow(bool loaded, bool capped, const char* notLoaded) {
    // Has to precede the test below: with a stale showing_ every later show would be refused, as
    // no close button is left to reset it.
    if (showing_ != Showing::None && overlay_.IsNone()) {
        showing_ = Showing::None;  // the overlay went with its world
    }
    if (showing_ != Showing::None || !loaded || capped || Runtime::World::CurrentOrNull() == nullptr) {
        // A running ad is named first. While a rewarded video plays, its ready flag is already
        // false, yet a second show reports "an ad is showing" rather than the notLoaded text.
        return showing_ != Showing::None ? "an ad is showing"
               : loaded                  ? "the placement is capped"
                                         : notLoaded;
    }
    return nullptr;
}

void LocalAdMediation::ShowInterstitial(const std::string& placement) {
    // A refusal changes no ready flag, so a loaded ad stays available for a later try.
    if (const char* why = WhyNoShow(interstitialReady_, IsInterstitialPlacementCapped(placement),
                                    "no interstitial is ready")) {
        answers_.AfterFrames(options_.answerFrames, [this, why] {
            events_.interstitialShowFailed.Raise(AdError{520, why});
        });
        return;
    }
    // Used up by the show. Closing does not load the next interstitial; the game has to call
    // LoadInterstitial() again.
    interstitialReady_ = false;
    showing_ = Showing::Interstitial;
    placement_ = placement;
    BuildOverlay(false, placement);
    answers_.AfterFrames(1, [this] { events_.interstitialOpened.Raise(); });
}

void LocalAdMediation::ShowRewardedVideo(const std::string& placement) {
    if (const char* why = WhyNoShow(rewardedAvailable_, IsRewardedVideoPlacementCapped(placement),
                                    "no rewarded video is available")) {
        answers_.AfterFrames(options_.answerFrames, [this, why] {
            events_.rewardedVideoShowFailed.Raise(AdError{520, why});
        });
        return;
    }
    // Drops at once, while listeners hear of it a frame later, after the opened event.
    rewardedAvailable_ = false;
    showing_ = Showing::RewardedVideo;
    placement_ = placement;
    // Cleared for each video so that an earlier reward does not suppress this one.
    earned_ = false;
    BuildOverlay(true, placement);
    answers_.AfterFrames(1, [this] {
        events_.rewardedVideoOpened.Raise();
        events_.rewardedVideoAvailabilityChanged.Raise(false);
    });
}

void LocalAdMediation::OnCountdownOver() {
    // An interstitial's countdown ends here too but earns nothing. The reward is posted now rather
    // than at the close, so it doesn't depend on when the player closes the overlay.
    if (showing_ == Showing::RewardedVideo && !earned_) {
        earned_ = true;
        answers_.AfterFrames(
            1, [this, placement = placement_] { events_.rewardedVideoRewarded.Raise(placement); });
    }
}

// Posts only the closed event; whether a reward came is settled by OnCountdownOver(). With a
// 10-second video, closing after 4 seconds gives closed alone, and closing after 12 gives rewarded
// and then closed.
void LocalAdMediation::OnClosePressed() {
    if (Runtime::GameObject* o = overlay_.Get()) {
        Runtime::Destroy(*o);
    }
    overlay_.Reset();
    const Showing was = showing_;
    // The state is free before the closed event goes out, so a listener may show the next ad from
    // its handler. The kind is saved above because the branches below still need it.
    showing_ = Showing::None;
    if (was == Showing::Interstitial) {
        answers_.AfterFrames(1, [this] { events_.interstitialClosed.Raise(); });
    } else if (was == Showing::RewardedVideo) {
        answers_.AfterFrames(1, [this] { events_.rewardedVideoClosed.Raise(); });
        LoadRewardedVideoLater();
    }
}

void LocalAdMediation::LoadBanner(BannerPosition position) {
    if (!initialized_ || !usesBanner_) {
        return;
    }
    // Only remembered here; DisplayBanner() reads it when it builds the bar.
    bannerPosition_ = position;
    answers_.AfterSeconds(options_.loadSeconds, [this] {
        if (!CanFill()) {
            events_.bannerLoadFailed.Raise(AdError{509, "no fill"});
            return;
        }
        bannerLoaded_ = true;
        // DisplayBanner() may have been called before the load finished. It then only noted the
        // wish, which is fulfilled here, before listeners hear that the banner is loaded.
        if (bannerDisplayed_) {
            DisplayBanner();
        }
        events_.bannerLoaded.Raise();
    });
}

void LocalAdMediation::DisplayBanner() {
    // Set even when nothing can be drawn yet, so that the end of a load knows the banner is
    // wanted.
    bannerDisplayed_ = true;
    if (!bannerLoaded_ || Runtime::World::CurrentOrNull() == nullptr) {
        return;
    }
    // The bar is built once and kept; later calls only switch it on again after HideBanner().
    if (banner_.IsNone()) {
        Runtime::World& w = Runtime::World::Current();
        Runtime::GameObject& root = RootCanvas(w, kBannerName, 31000);
        Runtime::GameObject& bar = w.CreateUiObject("Banner", &root.transform());
        Runtime::RectTransform& rt = *bar.rectTransform();
        const bool top = bannerPosition_ == BannerPosition::Top;
        // Anchors and pivot share the same edge, y = 1 for the top and 0 for the bottom, so at
        // offset 0 the bar lies flush with that edge and extends inwards.
        rt.SetAnchors({0.5f, top ? 1.0f : 0.0f}, {0.5f, top ? 1.0f : 0.0f});
        rt.SetPivot({0.5f, top ? 1.0f : 0.0f});
        rt.SetSizeDelta({960, 150});
        rt.SetAnchoredPosition({0, 0});
        bar.AddComponent<Runtime::Image>().SetColor({0.95f, 0.85f, 0.3f, 1.0f});
        Runtime::GameObject& label = w.CreateUiObject("Label", &bar.transform());
        label.rectTransform()->StretchToParent();
        AddText(label, "배너 광고", 48).SetColor({0.1f, 0.1f, 0.1f, 1.0f});
        banner_ = Runtime::Ref<Runtime::GameObject>(&root);
    }
    banner_->SetActive(true);
}

void LocalAdMediation::HideBanner() {
    // Also withdraws a wish made before the load finished, so the banner will not pop up when it
    // arrives.
    bannerDisplayed_ = false;
    if (Runtime::GameObject* b = banner_.Get()) {
        b->SetActive(false);
    }
}

void LocalAdMediation::DestroyBanner() {
    bannerDisplayed_ = false;
    // Unlike hiding, this discards the loaded ad: DisplayBanner() draws nothing until another
    // LoadBanner() has succeeded.
    bannerLoaded_ = false;
    if (Runtime::GameObject* b = banner_.Get()) {
        Runtime::Destroy(*b);
    }
    banner_.Reset();
}

// Tells whether the bar exists and is active, not whether it is wanted: false while a requested
// banner is still loading.
bool LocalAdMediation::IsBannerShown() const {
    const Runtime::GameObject* b = banner_.Get();
    return b != nullptr && b->activeSelf();
}

// Succeeds for every type, without asking for fill or network.
void LocalAdMediation::LoadConsentView(const std::string& type) {
    answers_.AfterFrames(options_.answerFrames, [this, type] { events_.consentViewLoaded.Raise(type); });
}

// No view is drawn: consent counts as given, with shown and accepted raised in that order in the
// same answer.
void LocalAdMediation::ShowConsentView(const std::string& type) {
    answers_.AfterFrames(options_.answerFrames, [this, type] {
        events_.consentViewShown.Raise(type);
        events_.consentViewAccepted.Raise(type);
    });
}

// Pausing changes no state here; a running countdown is left to the overlay's Update().
void LocalAdMediation::OnApplicationPause(bool /*paused*/) {}

// Copies the settings at creation, so later changes to them do not reach this object. answerFrames
// keeps its default of 2.
template <>
std::unique_ptr<IAdMediation> MakeDefaultService<IAdMediation>() {
    const ServiceSettings& s = ServiceSettings::Current();
    LocalAdMediation::Options options;
    options.loadSeconds = s.adLoadSeconds;
    options.interstitialSeconds = s.interstitialSeconds;
    options.rewardedVideoSeconds = s.rewardedVideoSeconds;
    options.fill = s.adFill;
    options.cappedPlacements = s.adCappedPlacements;
    // Looks up the reachability service at each check rather than once, so the answer reflects the
    // network at the moment a load finishes.
    options.online = [] { return Service<IReachability>::Current().IsReachable(); };
    return std::make_unique<LocalAdMediation>(std::move(options));
}

}  // namespace Platform
