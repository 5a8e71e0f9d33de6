/*
 * Keeps the hub's animations as JSON text, which AddClips parses when a layout is built, so a
 * mistake in it shows up as a logged error at run time and not when compiling. A state names a
 * clip, a clip moves properties of objects along timed keys, and its events name functions to call
 * at set times. Where there is a "Reset" state it is the default and holds the pose from which the
 * entry clip starts. Change the first keys of an entry clip together with its "Reset" values, or
 * the start will jump.
 */
#include "hub/popups/HubPopupClips.h"

namespace Velk::Popup::Clips {

// "In_Ten" shrinks the reward to 0.66 and lifts it to y 225 to make room for "Popup/Ten". "Reset"
// does not touch the position, so "In" sets its own, y 10, and does not inherit the lifted one.
// "In" has no curve for "Popup/Ten" either: it is "Reset" that hides it. The button waits for the
// content: it fades in from 0.5 to 0.7 in "In", but from 1.3 to 1.5 in "In_Ten". OnEndTenAnimation
// comes at 1.55, just before the clip's end at 1.6, when the button is fully visible.
const char* const kRewardCoin = R"({
  "defaultState": "Reset",
  "states": [{"name": "Reset", "clip": "Reset"}, {"name": "In", "clip": "In"}, {"name": "In_Ten", "clip": "In_Ten"}],
  "clips": {
    "Reset": {"curves": [
      {"path": "Popup/Title", "property": "scale", "keys": [[0, 0]]},
      {"path": "Popup/Reward", "property": "scale", "keys": [[0, 0.3]]},
      {"path": "Popup/Reward", "property": "alpha", "keys": [[0, 0]]},
      {"path": "Popup/Ten", "property": "alpha", "keys": [[0, 0]]},
      {"path": "Popup/OkButton", "property": "alpha", "keys": [[0, 0]]}
    ]},
    "In": {"length": 0.8, "curves": [
      {"path": "Popup/Title", "property": "scale", "keys": [[0, 0], [0.2, 1.1, "OutQuad"], [0.3, 1, "InOutSine"]]},
      {"path": "Popup/Reward", "property": "anchoredPosition", "keys": [[0, [0, 10]]]},
      {"path": "Popup/Reward", "property": "scale", "keys": [[0, 0.3], [0.3, 1.12, "OutQuad"], [0.42, 1, "InOutSine"]]},
      {"path": "Popup/Reward", "property": "alpha", "keys": [[0, 0], [0.15, 1]]},
      {"path": "Popup/OkButton", "property": "alpha", "keys": [[0, 0], [0.5, 0], [0.7, 1]]}
    ], "events": [{"time": 0.2, "function": "OnStartRayRotation"}, {"time": 0.3, "function": "OnFireParticle"}]},
    "In_Ten": {"length": 1.6, "curves": [
      {"path": "Popup/Title", "property": "scale", "keys": [[0, 0], [0.2, 1.1, "OutQuad"], [0.3, 1, "InOutSine"]]},
      {"path": "Popup/Reward", "property": "anchoredPosition", "keys": [[0, [0, 225]]]},
      {"path": "Popup/Reward", "property": "scale", "keys": [[0, 0.3], [0.3, 0.74, "OutQuad"], [0.4, 0.66, "InOutSine"]]},
      {"path": "Popup/Reward", "property": "alpha", "keys": [[0, 0], [0.15, 1]]},
      {"path": "Popup/Ten", "property": "scale", "keys": [[0.35, 0.85], [0.7, 1, "OutQuad"]]},
      {"path": "Popup/Ten", "property": "alpha", "keys": [[0.35, 0], [0.6, 1]]},
      {"path": "Popup/OkButton", "property": "alpha", "keys": [[0, 0], [1.3, 0], [1.5, 1]]}
    ], "events": [
      {"time": 0.2, "function": "OnStartRayRotation"}, {"time": 0.5, "function": "OnStartTenRayRotation"},
      {"time": 0.6, "function": "OnFireTenParticles"}, {"time": 1.55, "function": "OnEndTenAnimation"}
    ]}
  }
})";

// Events meet the peaks of the motion: the rays start at 0.2, when the title reaches 1.1, and the
// particles fire at 0.3, when the reward reaches 1.12. The reward's position has no curve, so it
// stays where the layout put it.
const char* const kReward = R"({
  "defaultState": "Reset",
  "states": [{"name": "Reset", "clip": "Reset"}, {"name": "In", "clip": "In"}],
  "clips": {
    "Reset": {"curves": [
      {"path": "Popup/Title", "property": "scale", "keys": [[0, 0]]},
      {"path": "Popup/Reward", "property": "scale", "keys": [[0, 0.3]]},
      {"path": "Popup/Reward", "property": "alpha", "keys": [[0, 0]]},
      {"path": "Popup/OkButton", "property": "alpha", "keys": [[0, 0]]}
    ]},
    "In": {"length": 0.8, "curves": [
      {"path": "Popup/Title", "property": "scale", "keys": [[0, 0], [0.2, 1.1, "OutQuad"], [0.3, 1, "InOutSine"]]},
      {"path": "Popup/Reward", "property": "scale", "keys": [[0, 0.3], [0.3, 1.12, "OutQuad"], [0.42, 1, "InOutSine"]]},
      {"path": "Popup/Reward", "property": "alpha", "keys": [[0, 0], [0.15, 1]]},
      {"path": "Popup/OkButton", "property": "alpha", "keys": [[0, 0], [0.45, 0], [0.65, 1]]}
    ], "events": [{"time": 0.2, "function": "OnStartRayRotation"}, {"time": 0.3, "function": "OnFireParticle"}]}
  }
})";

// The scale key at 1.2 repeats the value 1 to hold the capsule's size while it shakes; without it
// the growth to 1.4 would begin at 0.42. The sound event also falls at 1.2, as the shaking ends
// and the bursting begins. "In" ends with the capsule at alpha 0, so "Reset" puts it back to 1 for
// the next showing.
const char* const kOpenCapsule = R"({
  "defaultState": "Reset",
  "states": [{"name": "Reset", "clip": "Reset"}, {"name": "In", "clip": "In"}],
  "clips": {
    "Reset": {"curves": [
      {"path": "Popup/Capsule", "property": "scale", "keys": [[0, 0]]},
      {"path": "Popup/Capsule", "property": "rotation", "keys": [[0, 0]]},
      {"path": "Popup/Capsule", "property": "alpha", "keys": [[0, 1]]},
      {"path": "Popup/SkipButton", "property": "alpha", "keys": [[0, 0]]}
    ]},
    "In": {"length": 1.7, "curves": [
      {"path": "Popup/Capsule", "property": "scale", "keys": [[0, 0], [0.3, 1.15, "OutQuad"], [0.42, 1, "InOutSine"],
                                                              [1.2, 1], [1.45, 1.4, "OutQuad"]]},
      {"path": "Popup/Capsule", "property": "rotation", "keys": [[0.5, 0], [0.6, -9], [0.7, 9], [0.8, -9], [0.9, 9],
                                                                 [1.0, -6], [1.1, 6], [1.2, 0]]},
      {"path": "Popup/Capsule", "property": "alpha", "keys": [[0, 1], [1.3, 1], [1.6, 0]]},
      {"path": "Popup/SkipButton", "property": "alpha", "keys": [[0, 0], [0.3, 1]]}
    ], "events": [{"time": 0.35, "function": "OnStartVipEffect"}, {"time": 1.2, "function": "OnStartOpenSound"}]}
  }
})";

// Each curve ends on the value it starts with, so the loop has no visible seam. The scale peaks at
// 0.8, just as the rocking passes upright between 5 and -5.
const char* const kCapsuleShow = R"({
  "defaultState": "Show",
  "states": [{"name": "Show", "clip": "Show"}],
  "clips": {
    "Show": {"length": 1.6, "loop": true, "curves": [
      {"path": "", "property": "rotation", "keys": [[0, 0], [0.4, 5, "InOutSine"], [1.2, -5, "InOutSine"], [1.6, 0, "InOutSine"]]},
      {"path": "", "property": "scale", "keys": [[0, 1], [0.8, 1.04, "InOutSine"], [1.6, 1, "InOutSine"]]}
    ]}
  }
})";

const char* const kBubble = R"({
  "defaultState": "Reset",
  "states": [{"name": "Reset", "clip": "Reset"}, {"name": "Show", "clip": "Show"}],
  "clips": {
    "Reset": {"curves": [{"path": "", "property": "scale", "keys": [[0, 0]]}]},
    "Show": {"length": 0.45, "curves": [
      {"path": "", "property": "scale", "keys": [[0, 0], [0.15, 0], [0.35, 1.12, "OutQuad"], [0.45, 1, "InOutSine"]]}
    ]}
  }
})";

}  // namespace Velk::Popup::Clips
