#pragma once

#include <functional>

namespace Zanpo::UI::Popup {

// The way out of the card table: the interstitial gate (an interstitial when one is due, then the hub
// scene "VelkScene" when afterGoVelkScene). The result popup leaves through CheckInterAndShow; the
// program installs the ad service's gate with SetGate. Until one is installed the gate shows no ad and
// loads "VelkScene" at once when asked to, which is what the ad service does when no interstitial is due.
class InterstitialGate {
public:
    using Gate = std::function<void(bool afterGoVelkScene)>;

    static void CheckInterAndShow(bool afterGoVelkScene);
    // An empty gate puts the default back.
    static void SetGate(Gate gate);

private:
    static Gate& Current();
};

}  // namespace Zanpo::UI::Popup
