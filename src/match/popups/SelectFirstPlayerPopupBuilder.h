#pragma once

#include "engine/Transform.h"
#include "engine/World.h"
#include "match/popups/SelectFirstPlayerPopup.h"

// The layout of the first-player draw (MatchPopupsBuilder.h): its own small table of three face-down
// cards, with the card view template "Prefabs/Table/Hwatoo" (registered here when missing).
namespace Zanpo::UI::Popup {

SelectFirstPlayerPopup& BuildSelectFirstPlayerPopup(Runtime::World& world, Runtime::Transform& popupRoot);

}  // namespace Zanpo::UI::Popup
