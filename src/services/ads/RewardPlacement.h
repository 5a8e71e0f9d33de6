#pragma once

#include <string>

// The rewarded-video placements and the interstitial placement of the game.
struct RewardPlacement {
    static inline const std::string FreeCapsule = "FreeCapsule";  // the free capsule for a broke player
    static inline const std::string CoinEvent = "CoinEvent";      // the watch-an-ad coin offer
    static inline const std::string EarnMultipleEvent = "EarnMultipleEvent";  // the rent multiplier offer
    static inline const std::string DefaultInterstitial = "DefaultInterstitial";
};
