#pragma once

#include "engine/World.h"

namespace Zanpo {

// Registers the card-game scene "ZanpoScene" (1920 x 1080 design): the table with its board, the player
// panels, the mission boards, the turn timer, the auto-play overlay and the input blocker, the exit button
// and the stake label, the developer labels and the reasoning overlay, the match screen and the
// developer test screen, the match's popups above them, and the scene root that starts it all.
void RegisterZanpoScene(Runtime::World& world);

}  // namespace Zanpo
