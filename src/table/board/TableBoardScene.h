#pragma once

#include <string_view>

#include "engine/Math.h"

namespace Runtime {
class GameObject;
class ResourceStore;
}  // namespace Runtime

namespace Zanpo::Ingame::Client {

class HwatooBoard;

// The table's scene objects for a 1920 x 1080 design: the felt, the twelve centre anchors around the
// deck, each seat's pile and hand anchors (the opponent at the top, the user at the bottom), the mini
// score boxes and bak warnings, the turn lines, the board cracks, the focus and clean-character
// animations, the auto-play button, the crack marks' root and the table's info-text pool with its
// banners. The right-hand quarter of each seat's band is left for the player panels.
namespace TableBoardScene {

inline constexpr std::string_view kCrackPrefabPath = "Prefabs/Table/HwatooCrack";

// Design positions (origin at the lower left of the 1920 x 1080 design).
inline constexpr Runtime::Vector2 kDeckPos{960.0f, 595.0f};
inline constexpr Runtime::Vector2 kFloorSlots[12] = {
    {810, 690}, {1110, 690}, {810, 500}, {1110, 500}, {660, 690}, {1260, 690},
    {660, 500}, {1260, 500}, {510, 690}, {1410, 690}, {510, 500}, {1410, 500},
};
// Pile starts per seat (KWANG, YEOL, TEE, PEE) and the hand rows.
inline constexpr float kPileStartX[4] = {70.0f, 250.0f, 470.0f, 710.0f};
inline constexpr float kPileY[2] = {262.0f, 890.0f};
inline constexpr float kHandCentreX = 900.0f;
inline constexpr float kHandY[2] = {100.0f, 1012.0f};
inline constexpr float kHandPitch[2] = {106.0f, 56.0f};
inline constexpr int kHandAnchorCount = 10;
inline constexpr Runtime::Vector2 kKwangEventPos[2] = {{960.0f, 400.0f}, {960.0f, 800.0f}};

// Registers the card view's and the crack mark's templates (once per world is enough; again is harmless).
void RegisterPrefabs(Runtime::ResourceStore& store);

// Builds the table under `table` (a UI object stretched over the design canvas), with the board on it,
// every scene field of the board set. The effect and banner templates are registered and the banners
// put into the table's info-text pool (prepared, ready to show): the word banners of TableEffects and the
// picture banners "Go", "ALERT_DECK" and "COONGJJAK". The presentation resources table must be registered
// first (the picture banners read it when the pool prepares them).
HwatooBoard& Build(Runtime::GameObject& table);

}  // namespace TableBoardScene

}  // namespace Zanpo::Ingame::Client
