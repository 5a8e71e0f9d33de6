#pragma once

#include <functional>

namespace Zanpo::UI::Popup {

// The way out of the card table: an interstitial when one is due, then the hub scene "VelkScene" when
// afterGoVelkScene. The result popup, the match screen's exit and the match controller leave through
// CheckInterAndShow.
//
// An interstitial is due when the player has played more than 10 matches in total (wins plus losses; from
// the first match with the developer switch VelkSetting.isDevTesting) and the games counted since the
// last one (UserData.checkGameCountForInter, counted up at the start of every game) have reached the
// interval. It is shown through the ad manager as "DefaultInterstitial"; once it was really shown the
// count goes back to 0 and the save is written. Whether or not it was shown, the hub scene then loads.
// Leaving never waits for an ad that is not ready. While an interstitial is on its way, a further call
// starts none: it only adds its request to go to the hub.
//
// Tests put their own gate in place with SetGate.
class InterstitialGate {
public:
    using Gate = std::function<void(bool afterGoVelkScene)>;

    static constexpr const char* kPlacement = "DefaultInterstitial";
    static constexpr const char* kVelkScene = "VelkScene";
    // Interstitials come only after more matches than this.
    static constexpr int kMatchesBeforeInterstitials = 10;

    static void CheckInterAndShow(bool afterGoVelkScene);
    // The games between two interstitials: the remote setting "ShowInterInterval" once the remote settings
    // run (Zanpo::RemoteConfigProvider, its default VelkSetting.showInterGameInterval until an answer is
    // applied), else VelkSetting.showInterGameInterval. 0 or less turns interstitials off; 0, with an
    // error line, when neither runs nor the hub settings are loaded.
    static int ShowInterInterval();
    // An empty gate puts the ad service's gate back.
    static void SetGate(Gate gate);

private:
    static Gate& Current();
    static void CheckAndShow(bool afterGoVelkScene);
    static void OnInterstitialEnd(bool shown);
};

}  // namespace Zanpo::UI::Popup
