#pragma once

// The animator controllers of the hub popups, as controller JSON (docs/animation-and-sound.md). Paths are
// relative to the animator's object; the builders name the objects to match.
namespace Velk::Popup::Clips {

// RewardCoinPopup: "Reset", "In" (one amount; OnStartRayRotation, OnFireParticle) and "In_Ten" (several;
// also OnStartTenRayRotation, OnFireTenParticles, OnEndTenAnimation at its end). Objects "Popup/Title",
// "Popup/Reward", "Popup/Ten", "Popup/OkButton".
extern const char* const kRewardCoin;
// RewardGemPopup and RewardItemPopup: "Reset" and "In" over "Popup/Title", "Popup/Reward",
// "Popup/OkButton".
extern const char* const kReward;
// OpenCapsulePopup: "Reset" and "In" over "Popup/Capsule" (drops in, shakes, bursts open;
// OnStartVipEffect, OnStartOpenSound), "Popup/SkipButton".
extern const char* const kOpenCapsule;
// A capsule on show: "Show" rocks it gently without end (on the capsule's own object).
extern const char* const kCapsuleShow;
// The rent bubble: "Reset" (gone) and "Show" (pops up), on the bubble's own object.
extern const char* const kBubble;

}  // namespace Velk::Popup::Clips
