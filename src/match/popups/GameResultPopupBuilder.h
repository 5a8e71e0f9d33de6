#pragma once

#include "engine/Transform.h"
#include "engine/World.h"
#include "match/popups/GameResultPopup.h"

// The layout of the result popup (MatchPopupsBuilder.h): the band and word, the score box with the
// lightning row, the draw case, the continue and exit buttons, the winning ray, confetti and fireworks.
namespace Zanpo::UI::Popup {

GameResultPopup& BuildGameResultPopup(Runtime::World& world, Runtime::Transform& popupRoot);

}  // namespace Zanpo::UI::Popup
